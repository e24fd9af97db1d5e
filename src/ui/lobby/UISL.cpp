/*
 * Resumes the saved run once the player has paid with a video or with diamonds. Both buttons first
 * check that there is a run, so nothing is charged for one that does not exist. The diamond button
 * charges, saves and resumes in one go, while the video's callback comes later and resumes through
 * ContinueGame.
 */
#include "ui/lobby/UISL.h"

#include "engine/core/Log.h"
#include "engine/widgets/Text.h"
#include "run/PlayerModel.h"
#include "shell/config/GameConst.h"
#include "shell/core/Model.h"
#include "shell/flow/GameManager.h"
#include "shell/save/GameDataManager.h"
#include "shell/services/AdsModel.h"
#include "shell/windows/UIManager.h"

#include <string>

namespace game {
namespace {

/// Only a saved run can be resumed; asked without one, the offer takes nothing and resumes nothing.
bool HasSavedRun() {
    const auto& data = GameDataManager::Instance().gameData;
    if (data && data->hasGame) return true;
    eng::Log::Error("the resume offer was used without a saved run; nothing was charged");
    return false;
}

}  // namespace

const eng::BindTable<UISL>& UISL::Bindings() {
    static const auto table = eng::BindTable<UISL>()
                                  .Field("txCost", &UISL::txCost)
                                  .Handler("OnBtnAds_Clicked", &UISL::OnBtnAds_Clicked)
                                  .Handler("OnBtnDiamond_Clicked", &UISL::OnBtnDiamond_Clicked)
                                  .Handler("Close", &UISL::Close);
    return table;
}

void UISL::OnShow(const EventArg& datas) {
    UIBoxBase::OnShow(datas);
    // The label shows the same constant that OnBtnDiamond_Clicked subtracts, so the price shown
    // and the price charged stay equal.
    if (txCost) txCost->SetText(std::to_string(GameConst::SLDiamond));
}

void UISL::OnBtnAds_Clicked() {
    if (!HasSavedRun()) return;
    // The video ends long after this call returns, so the callback holds a handle, which gives
    // null once the window is destroyed.
    auto self = HandleAs<UISL>();
    Model::Instance().Ads().PlayRewardAds([self] {
        if (UISL* window = self.Get()) window->ContinueGame();
    });
}

void UISL::OnBtnDiamond_Clicked() {
    if (!HasSavedRun()) return;
    PlayerModel& player = Model::Instance().Player();
    if (player.Diamond() > GameConst::SLDiamond) {
        Close();
        // The branch is entered only with more than the price in hand, so the balance stays above
        // zero.
        player.SetDiamond(player.Diamond() - GameConst::SLDiamond);
        player.SavePlayerDiamond();
        UIManager::Instance().Close(WinName::Lobby);
        GameManager::Instance().ContinueGame();
    } else {
        UIManager::Instance().OpenPop(WinName::Ads);
    }
}

void UISL::ContinueGame() {
    Close();
    UIManager::Instance().Close(WinName::Lobby);
    GameManager::Instance().ContinueGame();
}

}  // namespace game
