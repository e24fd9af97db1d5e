#include "ui/battle/UIBattleStart.h"

#include "battle/BattleController.h"
#include "engine/animation/Animator.h"
#include "engine/tasks/Wait.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "shell/assets/SpriteManager.h"
#include "shell/config/ConfigManager.h"
#include "shell/save/GameDataManager.h"
#include "ui/common/CommonWidgets.h"

#include <fmt/format.h>

namespace game {

namespace {

/// The setting as the save holds it; on when there is no record, as a fresh save has it.
bool ShowsStartDesc() {
    const GameData* data = GameDataManager::Instance().gameData.get();
    return data ? data->showStartEnemyDesc : true;
}

}  // namespace

const eng::BindTable<UIBattleStart>& UIBattleStart::Bindings() {
    static const auto table = eng::BindTable<UIBattleStart>()
                                  .Field("txName", &UIBattleStart::txName)
                                  .Field("txDesc", &UIBattleStart::txDesc)
                                  .Field("imgPortrait", &UIBattleStart::imgPortrait)
                                  .Field("showToggle", &UIBattleStart::showToggle)
                                  .Field("objEnemyDesc", &UIBattleStart::objEnemyDesc)
                                  .Field("objStart", &UIBattleStart::objStart)
                                  .Handler("OnBtnClose_Clicked", &UIBattleStart::OnBtnClose_Clicked)
                                  .Handler("OnBtnShowDesc_Clicked", &UIBattleStart::OnBtnShowDesc_Clicked);
    return table;
}

void UIBattleStart::Awake() {
    if (objStart) animStart = objStart->GetComponentInChildren<eng::Animator>(true);
}

void UIBattleStart::OnShow(const EventArg& datas) {
    const int enemyId = datas.Get<int>(0);
    mBattleStart = datas.Get<bool>(1);
    // A fresh show starts afresh: no entry of an earlier show closes this one.
    Tasks().End();
    if (mBattleStart) {
        if (objStart) objStart->SetActive(true);
        if (objEnemyDesc) objEnemyDesc->SetActive(false);
        if (animStart) animStart->Rebind();
        BattleController::Instance().OnStartWindowShown();
        // Owned by the window's node: hiding the window ends it.
        Tasks().Start(ShowAnim(HandleAs<UIBattleStart>(), enemyId), "battle-start entry");
    } else {
        UpdateData(enemyId);
        if (objStart) objStart->SetActive(false);
        if (objEnemyDesc) objEnemyDesc->SetActive(true);
    }
    UIBoxBase::OnShow(datas);
}

eng::Task<> UIBattleStart::ShowAnim(eng::Handle<UIBattleStart> self, int enemyId) {
    co_await eng::Seconds(EntrySeconds);
    UIBattleStart* window = self.Get();
    if (!window) co_return;
    if (!BattleController::Instance().StartWindowShowsDescription()) {
        // The battle did not wait for this window, so there is nothing to resume or report.
        window->Close();
        co_return;
    }
    window->UpdateData(enemyId);
    if (window->objStart) window->objStart->SetActive(false);
    if (window->objEnemyDesc) window->objEnemyDesc->SetActive(true);
}

void UIBattleStart::UpdateData(int enemyId) {
    if (showToggle) showToggle->ToggleActive(ShowsStartDesc());
    const EnemyConfig* row = ConfigManager::Instance().Enemy.Find(enemyId);
    if (!row) return;
    if (txName) txName->SetText(row->Name());
    if (txDesc) txDesc->SetText(row->Desc());
    if (imgPortrait) SpriteManager::Instance().SetSprite(*imgPortrait, PortraitAtlas, fmt::format("Charactor{}", enemyId));
}

void UIBattleStart::OnBtnClose_Clicked() {
    Close();
    BattleController::Instance().OnStartWindowClosed(mBattleStart);
}

void UIBattleStart::OnBtnShowDesc_Clicked() {
    GameData* data = GameDataManager::Instance().gameData.get();
    if (!data) return;
    // Reaches the file with the run's next save; the next battle reads it.
    data->showStartEnemyDesc = !data->showStartEnemyDesc;
    if (showToggle) showToggle->ToggleActive(data->showStartEnemyDesc);
}

}  // namespace game
