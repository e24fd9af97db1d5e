/*
 * Shows and flips the settings for music, sound and the enemy description, and holds a running
 * battle still while the window is up. The settings live outside the window: music and sound in
 * the shared game model, the enemy switch in the loaded game data. Each handler writes the new
 * value there and then moves its toggle to match. SetCell stands apart from this and only colours
 * the parts of a settings row.
 */
#include "ui/lobby/UISet.h"

#include "battle/BattleGame.h"
#include "engine/audio/Audio.h"
#include "engine/host/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "shell/config/GameConst.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/GameModel.h"
#include "shell/core/Model.h"
#include "shell/flow/GameManager.h"
#include "shell/save/GameDataManager.h"
#include "shell/windows/UIManager.h"
#include "ui/common/CommonWidgets.h"

namespace game {

namespace {

// Null both when there is no battle and when one exists but is not enabled, so callers need a
// single test before pausing or resuming.
BattleGame* RunningBattle() {
    BattleGame* battle = BattleGame::Instance();
    return battle && battle->BattleEnable() ? battle : nullptr;
}

}  // namespace

const eng::BindTable<UISet>& UISet::Bindings() {
    static const auto table = eng::BindTable<UISet>()
                                  .Field("toggleMusic", &UISet::toggleMusic)
                                  .Field("toggleSound", &UISet::toggleSound)
                                  .Field("toggleEnemy", &UISet::toggleEnemy)
                                  .Field("txChatGroup", &UISet::txChatGroup)
                                  .Field("objExitGame", &UISet::objExitGame)
                                  .Handler("Close", &UISet::Close)
                                  .Handler("OnBtnMusic_Clicked", &UISet::OnBtnMusic_Clicked)
                                  .Handler("OnBtnSound_Clicked", &UISet::OnBtnSound_Clicked)
                                  .Handler("OnBtnEnemy_Clicked", &UISet::OnBtnEnemy_Clicked)
                                  .Handler("OnBtnCopyChatGroup_Clicked", &UISet::OnBtnCopyChatGroup_Clicked)
                                  .Handler("OnBtnGift_Clicked", &UISet::OnBtnGift_Clicked)
                                  .Handler("OnBtnExitGame_Clicked", &UISet::OnBtnExitGame_Clicked);
    return table;
}

void UISet::OnShow(const EventArg& datas) {
    UpdateToggle();
    // With the lobby open there is no run to leave, so the exit button is hidden.
    if (objExitGame) objExitGame->SetActive(!UIManager::Instance().IsOpen(WinName::Lobby));
    UIBoxBase::OnShow(datas);
}

void UISet::UpdateToggle() {
    const GameModel& settings = Model::Instance().Game();
    if (toggleMusic) toggleMusic->ToggleActive(settings.MusicEnable());
    if (toggleSound) toggleSound->ToggleActive(settings.SoundEnable());
    const GameData* data = GameDataManager::Instance().gameData.get();
    // Without loaded game data the switch shows as on, and OnBtnEnemy_Clicked then leaves it
    // unchanged.
    if (toggleEnemy) toggleEnemy->ToggleActive(data ? data->showStartEnemyDesc : true);
    // Refreshing the toggles also pauses the battle, and the matching resume is in OnHide; a call
    // made while the window is not shown would leave the battle paused.
    if (BattleGame* battle = RunningBattle()) battle->PauseGame();
    if (txChatGroup) txChatGroup->SetText(LanguageModel::GetLanguage(ChatGroupText) + GameConst::ChatGroup());
}

void UISet::OnHide() {
    UIBoxBase::OnHide();
    // Whoever paused the battle before, it goes on once the settings are put away.
    if (BattleGame* battle = RunningBattle()) battle->ResumeGame();
}

void UISet::OnBtnMusic_Clicked() {
    GameModel& settings = Model::Instance().Game();
    // The new value is worked out once and passed on, so the model, the toggle and the audio
    // engine agree. With music on, value is false: the model stores off, the toggle shows its off
    // object and the engine stops playing music.
    const bool value = !settings.MusicEnable();
    settings.SetMusicEnable(value);
    if (toggleMusic) toggleMusic->ToggleActive(value);
    eng::Audio::Instance().SetMusicEnabled(value);
}

void UISet::OnBtnSound_Clicked() {
    GameModel& settings = Model::Instance().Game();
    // Follows the same steps as the music button, on the sound setting alone.
    const bool value = !settings.SoundEnable();
    settings.SetSoundEnable(value);
    if (toggleSound) toggleSound->ToggleActive(value);
    eng::Audio::Instance().SetSoundEnabled(value);
}

void UISet::OnBtnEnemy_Clicked() {
    GameData* data = GameDataManager::Instance().gameData.get();
    if (!data) return;
    // Reaches the file with the run's next save.
    data->showStartEnemyDesc = !data->showStartEnemyDesc;
    if (toggleEnemy) toggleEnemy->ToggleActive(data->showStartEnemyDesc);
}

void UISet::OnBtnCopyChatGroup_Clicked() {
    // Copies only the group's own text, without the translated label that UpdateToggle puts in
    // front of it.
    eng::Engine::Instance().GetHost().SetClipboardText(GameConst::ChatGroup());
    UIManager::Instance().OpenFix(WinName::Toast, {}, LanguageModel::GetLanguage(CopiedText));
}

void UISet::OnBtnGift_Clicked() {
    // The settings are closed first, so the gift-code window replaces them instead of lying on
    // top.
    Close();
    UIManager::Instance().OpenPop(WinName::GiftCode);
}

// The game manager carries out the whole exit; this handler does not close the window itself.
void UISet::OnBtnExitGame_Clicked() { GameManager::Instance().ExitGame(); }

// ---- the settings row's look ----

const eng::BindTable<SetCell>& SetCell::Bindings() {
    static const auto table = eng::BindTable<SetCell>()
                                  .Field("ImgBg", &SetCell::ImgBg)
                                  .Field("ImgIcon", &SetCell::ImgIcon)
                                  .Field("TxSet", &SetCell::TxSet);
    return table;
}

// Gives the background, icon and text one colour in a single call; a part the template leaves
// unbound is skipped.
void SetCell::Tint(eng::Color color) {
    if (ImgBg) ImgBg->SetColor(color);
    if (ImgIcon) ImgIcon->SetColor(color);
    if (TxSet) TxSet->SetColor(color);
}

}  // namespace game
