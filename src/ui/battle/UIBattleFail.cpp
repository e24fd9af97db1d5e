/*
 * Shows the totals of a lost run and leads back to the lobby. The figures are read from the shared
 * models once per show, so later changes to the models do not reach an open window.
 */
#include "ui/battle/UIBattleFail.h"

#include "engine/widgets/Text.h"
#include "run/PlayerModel.h"
#include "run/map/MapModel.h"
#include "shell/config/GameConst.h"
#include "shell/core/Model.h"
#include "shell/windows/UIManager.h"

#include <string>

namespace game {

const eng::BindTable<UIBattleFail>& UIBattleFail::Bindings() {
    static const auto table = eng::BindTable<UIBattleFail>()
                                  .Field("txStair", &UIBattleFail::txStair)
                                  .Field("txEnemy", &UIBattleFail::txEnemy)
                                  .Field("txElite", &UIBattleFail::txElite)
                                  .Field("txBoss", &UIBattleFail::txBoss)
                                  .Field("txDamage", &UIBattleFail::txDamage)
                                  .Field("txShield", &UIBattleFail::txShield)
                                  .Handler("OnBtnExit_Clicked", &UIBattleFail::OnBtnExit_Clicked);
    return table;
}

// `mapID` counts from 1, so the first map adds nothing. With H stairs to a map, stair 4 of map 3
// gives 4 + 2H.
int UIBattleFail::StairReached(int mapID, int stairIndex) { return stairIndex + GameConst::MaxStairIndex * (mapID - 1); }

void UIBattleFail::OnShow(const EventArg& datas) {
    const Model& models = Model::Instance();
    const MapModel& map = models.Map();
    const PlayerModel& player = models.Player();
    // A label that is not bound is skipped, and the others still get their figures.
    const auto show = [](eng::Text* text, int value) {
        if (text) text->SetText(std::to_string(value));
    };
    show(txStair, StairReached(map.mapID, map.stairIndex));
    show(txEnemy, player.EnemyCount);
    show(txElite, player.EliteCount);
    show(txBoss, player.BossCount);
    show(txDamage, player.TotalDamage);
    show(txShield, player.TotalShield);
    UIBoxBase::OnShow(datas);
}

// The lobby opens last, because closing all windows after that would take the lobby down too.
void UIBattleFail::OnBtnExit_Clicked() {
    Close();
    UIManager& windows = UIManager::Instance();
    windows.CloseAll();
    windows.Open(WinName::Lobby);
}

}  // namespace game
