#pragma once
// The end of a lost run: the stair reached over the whole climb, the enemies, elites and bosses
// beaten, the damage dealt and the shield raised, and the way back to the lobby.

#include "shell/windows/UIBoxBase.h"

namespace eng {
class Text;
}

namespace game {

class UIBattleFail : public UIBoxBase {
public:
    static const eng::BindTable<UIBattleFail>& Bindings();

    eng::Text* txStair = nullptr;
    eng::Text* txEnemy = nullptr;
    eng::Text* txElite = nullptr;
    eng::Text* txBoss = nullptr;
    eng::Text* txDamage = nullptr;
    eng::Text* txShield = nullptr;

    /// The stair reached counted over every map climbed: each map before this one has its full
    /// height of stairs.
    static int StairReached(int mapID, int stairIndex);

    void OnShow(const EventArg& datas) override;
    void OnBtnExit_Clicked();
};

}  // namespace game
