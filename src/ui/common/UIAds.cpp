/*
 * Pays diamonds for a watched video, or at once when the ad service is present but switched off. A
 * click on the offer and the video's callback both end in GrantDiamonds, which raises the balance,
 * plays the effect and then saves. The callback can run after the window is gone, so it reaches it
 * through a handle and pays the same amount either way.
 */
#include "ui/common/UIAds.h"

#include "engine/animation/ParticlePool.h"
#include "engine/widgets/Text.h"
#include "run/PlayerModel.h"
#include "shell/config/GameConst.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/Model.h"
#include "shell/services/AdsManager.h"
#include "shell/services/AdsModel.h"
#include "shell/services/GiftCodeManager.h"

#include <string>

namespace game {
namespace {

/// Diamonds paid out by the window: counted without wrapping, saved, and shown with their effect.
void GrantDiamonds(int amount) {
    PlayerModel& player = Model::Instance().Player();
    // SaturatingAdd stops at the purse's limit, so a large grant on a nearly full balance cannot
    // wrap round to a small one.
    player.SetDiamond(DiamondPurse::SaturatingAdd(player.Diamond(), amount));
    eng::ParticlePool::Instance().Play(std::string(GiftCodeManager::DiamondParticle), {0, 0, 0},
                                       std::string(GiftCodeManager::DiamondSound));
    player.SavePlayerDiamond();
}

}  // namespace

const eng::BindTable<UIAds>& UIAds::Bindings() {
    static const auto table = eng::BindTable<UIAds>()
                                  .Field("txDiamond", &UIAds::txDiamond)
                                  .Handler("OnBtnAds_Clicked", &UIAds::OnBtnAds_Clicked)
                                  .Handler("Close", &UIAds::Close);
    return table;
}

void UIAds::OnShow(const EventArg& datas) {
    if (txDiamond) txDiamond->SetText(LanguageModel::GetLanguage(OfferTextId, GameConst::AdsDiamond));
    UIBoxBase::OnShow(datas);
}

void UIAds::OnBtnAds_Clicked() {
    const AdsManager* service = AdsManager::Instance();
    // Only a service that exists and is switched off takes this shortcut; with no service at all
    // the click still goes on to the video request.
    if (service && !service->AdsEnable) {
        GrantDiamonds(NoAdsDiamond);
        return;
    }
    auto self = HandleAs<UIAds>();
    // A video watched to its end pays out even when the window is gone by its close.
    Model::Instance().Ads().PlayRewardAds([self] {
        if (UIAds* window = self.Get()) window->OnAdsBack();
        else GrantDiamonds(GameConst::AdsDiamond);
    });
}

void UIAds::OnAdsBack() { GrantDiamonds(GameConst::AdsDiamond); }

}  // namespace game
