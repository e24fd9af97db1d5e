#include "shell/windows/UIBoxBase.h"

#include "shell/windows/UIManager.h"

namespace game {

const eng::BindTable<UIBoxBase>& UIBoxBase::Bindings() {
    static const eng::BindTable<UIBoxBase> table;
    return table;
}

void UIBoxBase::Open(std::string_view rWinName, const EventArg& datas) {
    mWinName = std::string(rWinName);
    eng::Node& node = GetNode();
    node.SetLocalPosition({0, 0, 0});
    // Within a layer the window shown last is drawn on top and takes the pointer first.
    node.SetAsLastSibling();
    node.SetActive(true);
    OnShow(datas);
}

void UIBoxBase::Close() { UIManager::Instance().Close(mWinName); }

void UIBoxBase::DestroyUI() { UIManager::Instance().DestroyUI(mWinName); }

void UIBoxBase::Hide() {
    if (!GetNode().ActiveSelf()) return;
    GetNode().SetActive(false);
    OnHide();
    // Taken before the reopen, so a window that the reopen touches again finds no order left.
    if (BackOrder back = std::exchange(mBackOreder, nullptr)) UIManager::Instance().OpenOn(back->openType, back->winName);
}

}  // namespace game
