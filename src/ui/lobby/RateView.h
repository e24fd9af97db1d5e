#pragma once
// The panel that asks the player to rate the game: its rate button opens the store's page in the
// browser, and either button puts the panel away. It has no opener of its own; whoever wants it
// opens it by its name.

#include "shell/windows/UIBoxBase.h"

#include <string_view>

namespace game {

class RateView : public UIBoxBase {
public:
    static constexpr std::string_view Name = "RateView";

    static const eng::BindTable<RateView>& Bindings();

    void OnBtnClose_Clicked() { Close(); }
    void OnBtnRate_Clicked();
};

}  // namespace game
