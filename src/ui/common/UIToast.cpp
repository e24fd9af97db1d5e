/*
 * Shows one line of text and starts a coroutine that closes it after ShowSeconds, keeping the
 * coroutine's handle so that closing earlier can stop the timer.
 */
#include "ui/common/UIToast.h"

#include "engine/tasks/Wait.h"
#include "engine/widgets/Text.h"

namespace game {

const eng::BindTable<UIToast>& UIToast::Bindings() {
    static const auto table = eng::BindTable<UIToast>().Field("Tips", &UIToast::Tips);
    return table;
}

void UIToast::OnShow(const EventArg& datas) {
    if (Tips) Tips->SetText(datas.Get<std::string>(0));
    UIBoxBase::OnShow({});
    CoroutineManager& routines = CoroutineManager::Instance();
    // A timer left from an earlier showing would close this one too soon, so it is stopped before
    // the new one starts.
    routines.Stop(mHandler);
    mHandler = routines.Start(ShowToast(HandleAs<UIToast>()));
}

eng::Task<> UIToast::ShowToast(eng::Handle<UIToast> toast) {
    co_await eng::Seconds(ShowSeconds);
    if (UIToast* shown = toast.Get()) shown->Close();
}

void UIToast::Close() {
    UIBoxBase::Close();
    if (mHandler.Get()) {
        // Taken first: stopping may end the very routine that is closing the toast.
        eng::Handle<CoroutineHandler> handler = std::exchange(mHandler, {});
        CoroutineManager::Instance().Stop(handler);
    }
}

}  // namespace game
