#pragma once
// How the online services show the player a short notice (a display-text id): the window layer
// installs the toast window here. Until it does, a notice goes to the log.

#include "shell/core/Singleton.h"

#include <functional>

namespace game {

class ServiceToast : public Singleton<ServiceToast> {
public:
    using Shower = std::function<void(int textId)>;

    void SetShower(Shower shower) { mShower = std::move(shower); }
    void Show(int textId);

private:
    friend class Singleton<ServiceToast>;
    ServiceToast() = default;

    Shower mShower;
};

}  // namespace game
