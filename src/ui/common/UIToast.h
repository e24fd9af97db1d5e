#pragma once
// The one-line notice that every shortfall and refusal is reported through. It closes itself a
// second after it appeared; a notice asked for while one is showing is dropped by the window
// manager, so the text shown stays and still closes on time.

#include "engine/tasks/Task.h"
#include "shell/core/CoroutineManager.h"
#include "shell/windows/UIBoxBase.h"

namespace eng {
class Text;
}

namespace game {

class UIToast : public UIBoxBase {
public:
    static constexpr double ShowSeconds = 1.0;

    static const eng::BindTable<UIToast>& Bindings();

    eng::Text* Tips = nullptr;

    /// [text]
    void OnShow(const EventArg& datas) override;
    void Close() override;

private:
    static eng::Task<> ShowToast(eng::Handle<UIToast> toast);

    eng::Handle<CoroutineHandler> mHandler;
};

}  // namespace game
