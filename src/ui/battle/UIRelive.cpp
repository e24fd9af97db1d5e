/*
 * Puts the price, the player's diamonds and the state of the video choice on the window, and hands
 * each decision to the battle controller. No button handler here closes the window or spends
 * diamonds itself. The video choice is judged on show and again at the press, while the diamond
 * count is read on show and again when the ads window closes.
 */
#include "ui/battle/UIRelive.h"

#include "battle/BattleController.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "run/PlayerModel.h"
#include "shell/config/GameConst.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/WinName.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/services/AdsManager.h"
#include "shell/services/AdsModel.h"

#include <string>

namespace game {

namespace {

constexpr int OwnedTextId = 674;
constexpr eng::Color OwnedColour{0.98f, 0.90f, 0.62f, 1};
constexpr eng::Color ShortColour{1.0f, 0.42f, 0.38f, 1};

}  // namespace

const eng::BindTable<UIRelive>& UIRelive::Bindings() {
    static const auto table = eng::BindTable<UIRelive>()
                                  .Field("txDiamond", &UIRelive::txDiamond)
                                  .Field("txOwned", &UIRelive::txOwned)
                                  .Field("btnAds", &UIRelive::btnAds)
                                  .Field("objAdsUnavailable", &UIRelive::objAdsUnavailable)
                                  .Handler("OnBtnClose_Clicked", &UIRelive::OnBtnClose_Clicked)
                                  .Handler("OnBtnRelive_Clicked", &UIRelive::OnBtnRelive_Clicked)
                                  .Handler("OnBtnDiamondRelive_Clicked", &UIRelive::OnBtnDiamondRelive_Clicked);
    return table;
}

// A missing service counts the same as one with no video loaded, so callers need no null check of
// their own.
bool UIRelive::AdsReady() {
    const AdsManager* service = AdsManager::Instance();
    return service && service->IsRewardReady();
}

// Readiness is sampled once per show: a video that becomes ready while the window is open does not
// enable the button until the next show.
void UIRelive::OnShow(const EventArg& datas) {
    if (txDiamond) txDiamond->SetText(std::to_string(GameConst::ReliveDiamondCost));
    const bool ready = AdsReady();
    if (btnAds) btnAds->SetInteractable(ready);
    if (objAdsUnavailable) objAdsUnavailable->SetActive(!ready);
    UpdateOwned();
    UIBoxBase::OnShow(datas);
}

void UIRelive::AddListener() { EventManager::Instance().Binding(EventName::OnWinClose, this, &UIRelive::OnWinClose); }

void UIRelive::RemoveListener() { EventManager::Instance().Unbinding(EventName::OnWinClose, this, &UIRelive::OnWinClose); }

void UIRelive::OnWinClose(const EventArg& arg) {
    // The event carries the name of the window that closed, and closings of other windows are
    // ignored.
    if (arg.Get<std::string>(0) == WinName::Ads) UpdateOwned();
}

void UIRelive::UpdateOwned() {
    if (!txOwned) return;
    const int owned = Model::Instance().Player().Diamond();
    txOwned->SetText(LanguageModel::GetLanguage(OwnedTextId, owned));
    // The comparison is strict, so holding exactly the price keeps the normal colour and one
    // diamond less turns the count red.
    txOwned->SetColor(owned < GameConst::ReliveDiamondCost ? ShortColour : OwnedColour);
}

void UIRelive::OnBtnClose_Clicked() { BattleController::Instance().DeclineRelive(); }

void UIRelive::OnBtnRelive_Clicked() {
    // Asked again because the button's state dates from the show, and the video may have gone
    // since.
    if (!AdsReady()) return;
    // The callback keeps a handle instead of this, since the window may be destroyed while the
    // video plays; Get then gives null and nothing is called.
    auto self = HandleAs<UIRelive>();
    // The relive is settled by the reward alone; a skipped video leaves the window as it is.
    Model::Instance().Ads().PlayRewardAds([self] {
        if (UIRelive* window = self.Get()) window->OnAdsBack();
    });
}

void UIRelive::OnBtnDiamondRelive_Clicked() {
    // Short of the price, the controller opens the offer of diamonds and the window stays.
    BattleController::Instance().ReliveWithDiamonds();
}

void UIRelive::OnAdsBack() { BattleController::Instance().ReliveAfterAd(); }

}  // namespace game
