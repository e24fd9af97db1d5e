/*
 * Starts the platform's age verification as soon as it is shown and brings up the login button
 * only when an event calls for it. OnShow binds the two events; OnHide unbinds them, opens the
 * lobby and destroys the window.
 */
#include "ui/lobby/UILogin.h"

#include "engine/tasks/Scope.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/services/PlatformManager.h"
#include "shell/windows/UIManager.h"

namespace game {

const eng::BindTable<UILogin>& UILogin::Bindings() {
    static const auto table = eng::BindTable<UILogin>()
                                  .Field("btnLogin", &UILogin::btnLogin)
                                  .Handler("OnBtnLogin_Clicked", &UILogin::OnBtnLogin_Clicked);
    return table;
}

void UILogin::OnShow(const EventArg& datas) {
    UIBoxBase::OnShow(datas);
    if (btnLogin) btnLogin->SetActive(false);
    EventManager& events = EventManager::Instance();
    // Both events are bound before the verification starts, so an answer that comes at once is not
    // missed.
    events.Binding(EventName::OnAntiAddictionSuccess, this, &UILogin::OnAntiAddictionSuccess);
    events.Binding(EventName::OnLoginFail, this, &UILogin::OnLoginFail);
    PlatformManager::Instance().AntiAddiction();
}

void UILogin::OnAntiAddictionSuccess(const EventArg&) {
    if (btnLogin) btnLogin->SetActive(true);
}

void UILogin::OnLoginFail(const EventArg&) {
    if (btnLogin) btnLogin->SetActive(true);
}

void UILogin::OnBtnLogin_Clicked() {
    // Hidden while the login runs, so a second click cannot start another; a failure brings it
    // back through OnLoginFail.
    if (btnLogin) btnLogin->SetActive(false);
    eng::Spawn(PlatformManager::Instance().Login(), "platform login");
}

void UILogin::OnHide() {
    EventManager& events = EventManager::Instance();
    events.Unbinding(EventName::OnAntiAddictionSuccess, this, &UILogin::OnAntiAddictionSuccess);
    events.Unbinding(EventName::OnLoginFail, this, &UILogin::OnLoginFail);
    UIBoxBase::OnHide();
    UIManager::Instance().Open(WinName::Lobby);
    DestroyUI();
}

}  // namespace game
