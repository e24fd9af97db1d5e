#pragma once
// The first window: it waits for the platform's age verification, which leads on to the lobby
// by itself; the login button shows only when the verification or a login asks the player to act.
// Leaving it opens the lobby and frees the window, so a later visit builds it afresh.

#include "shell/windows/UIBoxBase.h"

namespace game {

class UILogin : public UIBoxBase {
public:
    static const eng::BindTable<UILogin>& Bindings();

    eng::Node* btnLogin = nullptr;

    void OnShow(const EventArg& datas) override;
    void OnHide() override;

    void OnAntiAddictionSuccess(const EventArg& arg);
    void OnLoginFail(const EventArg& arg);
    void OnBtnLogin_Clicked();
};

}  // namespace game
