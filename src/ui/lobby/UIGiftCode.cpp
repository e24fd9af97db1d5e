/*
 * Sends the typed code to the gift-code service and turns each refusal into a toast. Sending and
 * being paid are separate steps: once a request has started the click's work is done, and the
 * diamond count is redrawn later, when an attribute event names the player's diamonds. AddListener
 * and RemoveListener must name the same event, object and method, or the binding would outlast its
 * removal.
 */
#include "ui/lobby/UIGiftCode.h"

#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextInput.h"
#include "run/PlayerModel.h"
#include "shell/config/Deployment.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/Enums.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/services/GiftCodeManager.h"
#include "shell/windows/UIManager.h"
#include "ui/GameWindows.h"

#include <string>

namespace game {

const eng::BindTable<UIGiftCode>& UIGiftCode::Bindings() {
    static const auto table = eng::BindTable<UIGiftCode>()
                                  .Field("inputCode", &UIGiftCode::inputCode)
                                  .Field("txDiamond", &UIGiftCode::txDiamond)
                                  .Handler("OnBtnSubmit_Clicked", &UIGiftCode::OnBtnSubmit_Clicked)
                                  .Handler("OnBtnSponsor_Clicked", &UIGiftCode::OnBtnSponsor_Clicked)
                                  .Handler("Close", &UIGiftCode::Close);
    return table;
}

void UIGiftCode::OnShow(const EventArg& datas) {
    UIBoxBase::OnShow(datas);
    if (inputCode) {
        // The service's limit, so the field never holds a code that would be refused for its length.
        inputCode->SetMaxLength(GiftCodeManager::MaxCodeLength);
        inputCode->Clear();
    }
    // Drawn once here because the events report only later changes.
    ShowDiamond();
}

void UIGiftCode::AddListener() { EventManager::Instance().Binding(EventName::AttrChange, this, &UIGiftCode::OnAttrChange); }

void UIGiftCode::RemoveListener() {
    EventManager::Instance().Unbinding(EventName::AttrChange, this, &UIGiftCode::OnAttrChange);
}

void UIGiftCode::OnBtnSubmit_Clicked() {
    // An unbound input field reads as an empty code and gets the same toast.
    const std::string code = inputCode ? inputCode->Value() : std::string();
    if (code.empty()) {
        ShowToast(EmptyCodeTextId);
        return;
    }
    GiftCodeManager* manager = GiftCodeManager::Instance();
    // The player sees the same text as for a deployment without a redemption service; the log
    // entry tells the two cases apart.
    if (!manager) {
        eng::Log::Error("the gift-code window has no gift-code service in the scene");
        ShowToast(NotConfiguredTextId);
        return;
    }
    switch (manager->SubmitGiftCode(code)) {
    case GiftCodeManager::SubmitResult::Started: break;
    case GiftCodeManager::SubmitResult::NotConfigured:
        ShowToast(NotConfiguredTextId);
        break;
    case GiftCodeManager::SubmitResult::InvalidCode:
        // This text is a format that needs the length limit filled in, so the toast is opened
        // directly with the finished string.
        UIManager::Instance().OpenFix(WinName::Toast, {},
                                      LanguageModel::GetLanguage(InvalidCodeTextId, int(GiftCodeManager::MaxCodeLength)));
        break;
    }
}

void UIGiftCode::OnBtnSponsor_Clicked() {
    const std::string url = Deployment::Instance().Get(Deployment::SponsorUrlKey);
    // An empty address gets only the toast; one that is filled in but is not a web address is
    // logged as well.
    if (url.empty() || !IsWebAddress(url)) {
        if (!url.empty()) eng::Log::Error("the sponsor address is not a web address and was not opened");
        ShowToast(NoSponsorTextId);
        return;
    }
    eng::Engine::Instance().GetHost().OpenUrl(url);
}

void UIGiftCode::OnAttrChange(const EventArg& arg) {
    // Argument 0 is whose attribute changed and argument 1 is which one; a change to another of
    // the player's attributes leaves the count alone.
    if (arg.Get<ECharactorType>(0) == ECharactorType::Player && arg.Get<EAttrType>(1) == EAttrType::Diamond) ShowDiamond();
}

void UIGiftCode::ShowDiamond() {
    if (txDiamond) txDiamond->SetText(std::to_string(Model::Instance().Player().Diamond()));
}

}  // namespace game
