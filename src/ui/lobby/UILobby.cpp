/*
 * Turns the lobby's buttons into a game mode and a next step, or into a pop-up. The buttons that
 * lead to a run set the mode on the shared player model and close the lobby, after which the
 * story, the hero choice or the game manager takes over. That mode outlives the lobby, so each of
 * these buttons sets it anew. The albums and the settings open as pop-ups without closing the
 * lobby.
 */
#include "ui/lobby/UILobby.h"

#include "run/PlayerModel.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/core/Model.h"
#include "shell/flow/GameManager.h"
#include "shell/save/GameDataManager.h"
#include "shell/services/PlatformManager.h"
#include "shell/windows/UIManager.h"

namespace game {

namespace {

// False both when no game data is loaded and when the data holds no run, so the continue button is
// hidden in either case.
bool HasSavedRun() {
    const GameData* data = GameDataManager::Instance().gameData.get();
    return data && data->hasGame;
}

/// An explanation with the default title and all three buttons, which only close it.
void ShowTip(int textId) {
    Model::Instance().MessageBox().ShowMessageBox(LanguageModel::GetLanguage(textId), true, true, true);
}

}  // namespace

// The static local builds the table on the first call and shares it from then on. The strings are
// the names templates refer to, so renaming one here means changing the templates too.
const eng::BindTable<UILobby>& UILobby::Bindings() {
    static const auto table = eng::BindTable<UILobby>()
                                  .Field("objContinueGame", &UILobby::objContinueGame)
                                  .Handler("OnBtnNewGame_Clicked", &UILobby::OnBtnNewGame_Clicked)
                                  .Handler("OnContinueGame_Clicked", &UILobby::OnContinueGame_Clicked)
                                  .Handler("OnBtnChallenge_Clicked", &UILobby::OnBtnChallenge_Clicked)
                                  .Handler("OnBtnChallengeTip_Clicked", &UILobby::OnBtnChallengeTip_Clicked)
                                  .Handler("OnBtnEdit_Clicked", &UILobby::OnBtnEdit_Clicked)
                                  .Handler("OnBtnEditTip_Clicked", &UILobby::OnBtnEditTip_Clicked)
                                  .Handler("OnBtnEquip_Clicked", &UILobby::OnBtnEquip_Clicked)
                                  .Handler("OnBtnCard_Clicked", &UILobby::OnBtnCard_Clicked)
                                  .Handler("OnBtnAchievement_Clicked", &UILobby::OnBtnAchievement_Clicked)
                                  .Handler("OnBtnSet_Clicked", &UILobby::OnBtnSet_Clicked)
                                  .Handler("OnBtnUpdate_Clicked", &UILobby::OnBtnUpdate_Clicked);
    return table;
}

void UILobby::OnShow(const EventArg& datas) {
    UIBoxBase::OnShow(datas);
    // Decided afresh at each showing, so a run saved or ended since the last visit is taken into
    // account.
    if (objContinueGame) objContinueGame->SetActive(HasSavedRun());
    UIManager::Instance().Close(WinName::Equip);
}

void UILobby::OnBtnNewGame_Clicked() {
    PlayerModel& player = Model::Instance().Player();
    // Set explicitly because the player model may still hold Challenge or Edit from an earlier
    // choice.
    player.GameMode = EGameMode::Normal;
    Close();
    UIManager::Instance().Open(player.FirstGame() ? WinName::Story : WinName::HeroChoose);
}

void UILobby::OnContinueGame_Clicked() {
    // A continued run is entered as a normal one, whatever mode was picked last.
    Model::Instance().Player().GameMode = EGameMode::Normal;
    Close();
    GameManager::Instance().ContinueGame();
}

void UILobby::OnBtnChallenge_Clicked() {
    Close();
    // The mode is in place before the hero choice opens, so that window can already rely on it;
    // the edit button keeps the same order.
    Model::Instance().Player().GameMode = EGameMode::Challenge;
    UIManager::Instance().Open(WinName::HeroChoose);
}

void UILobby::OnBtnChallengeTip_Clicked() { ShowTip(ChallengeTipText); }

void UILobby::OnBtnEdit_Clicked() {
    Close();
    Model::Instance().Player().GameMode = EGameMode::Edit;
    UIManager::Instance().Open(WinName::HeroChoose);
}

void UILobby::OnBtnEditTip_Clicked() { ShowTip(EditTipText); }

void UILobby::OnBtnEquip_Clicked() { UIManager::Instance().OpenPop(WinName::EquipAll); }
void UILobby::OnBtnCard_Clicked() { UIManager::Instance().OpenPop(WinName::CardAll); }
void UILobby::OnBtnAchievement_Clicked() { UIManager::Instance().OpenPop(WinName::AchievementAll); }
void UILobby::OnBtnSet_Clicked() { UIManager::Instance().OpenPop(WinName::Setting); }
// The platform manager handles the whole update request; the lobby stays open and waits for no
// result.
void UILobby::OnBtnUpdate_Clicked() { PlatformManager::Instance().UpdateGame(); }

}  // namespace game
