#pragma once
// The rules fixed in code rather than in the tables: board geometry and timings, combat limits,
// rewards, shop counts and prices, slot-machine values, the run-start choices, difficulty factors,
// text-id lists and diamond prices. Fractions are single precision, as the rules compute with
// them: multiply in float, then floor (`FloorTimes`).
//
// Every value is fixed but the three start-choice lists, which the run start shuffles in place;
// their order carries over to the next run of the process.

#include "engine/scene/Math.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace game {

/// One link step: the previous block's cell minus the new block's cell, and how the link segment
/// between them is placed.
struct LinkStep {
    eng::Vec2Int Direction;
    eng::Vec3 Position;
    eng::Vec3 Scale;
    eng::Vec3 Rotation;
};

struct GameConst {
    static constexpr int OriginMaxEnergy = 2;
    static constexpr int PickPoint = 2;
    static constexpr int BlockGridX = 6;
    static constexpr int BlockGridY = 6;
    static constexpr int LinkBlockGridCount = 35;
    static constexpr int MaxEscapeValue = 100;
    static constexpr int AttackReduceEscapeValue = 5;
    static constexpr float GridDistance = 1.4f;
    static constexpr float BlockSpawnTime = 0.2f;
    static constexpr float BlockMoveTime = 0.2f;
    static constexpr eng::Vec3 BlockScale = {1.2f, 1.2f, 1};
    static constexpr eng::Vec3 BlockMoveScale = {1.3f, 1.5f, 1};
    static constexpr eng::Vec3 BlockLinkScale = {1.3f, 1.3f, 1};

    /// A link's line is a piece per step: a bar of this width (world units) joining the centre of
    /// the newly linked block to the previous block's.
    static constexpr float LinkLineWidth = 0.2f;
    static constexpr float LinkStepStraight = GridDistance;
    static constexpr float LinkStepDiagonal = GridDistance * 1.41421356f;

    /// The link steps accepted, the eight neighbours and the first block of a link (0, 0), with the
    /// place of the step's piece: position, scale and rotation (degrees about the view axis, in z)
    /// in the board field's units, measured from the new block's centre. The piece is a unit
    /// square stretched along x (y for the vertical steps) to the distance between the two
    /// centres and across to the line's width; standing halfway, it runs from one centre to the
    /// other. The first block shows no piece.
    static constexpr std::array<LinkStep, 9> LinkSteps = {{
        {{0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{-1, 0}, {-GridDistance / 2, 0, 0}, {LinkStepStraight, LinkLineWidth, 1}, {0, 0, 0}},
        {{1, 0}, {GridDistance / 2, 0, 0}, {LinkStepStraight, LinkLineWidth, 1}, {0, 0, 0}},
        {{0, 1}, {0, GridDistance / 2, 0}, {LinkLineWidth, LinkStepStraight, 1}, {0, 0, 0}},
        {{0, -1}, {0, -GridDistance / 2, 0}, {LinkLineWidth, LinkStepStraight, 1}, {0, 0, 0}},
        {{1, 1}, {GridDistance / 2, GridDistance / 2, 0}, {LinkStepDiagonal, LinkLineWidth, 1}, {0, 0, 45}},
        {{1, -1}, {GridDistance / 2, -GridDistance / 2, 0}, {LinkStepDiagonal, LinkLineWidth, 1}, {0, 0, -45}},
        {{-1, 1}, {-GridDistance / 2, GridDistance / 2, 0}, {LinkStepDiagonal, LinkLineWidth, 1}, {0, 0, -45}},
        {{-1, -1}, {-GridDistance / 2, -GridDistance / 2, 0}, {LinkStepDiagonal, LinkLineWidth, 1}, {0, 0, 45}},
    }};
    /// The step of a direction, or none when a link may not take it.
    static constexpr const LinkStep* FindLinkStep(eng::Vec2Int direction) {
        for (const LinkStep& step : LinkSteps)
            if (step.Direction == direction) return &step;
        return nullptr;
    }

    static constexpr int MaxCharactorSpeed = 1000;
    static constexpr int MaxCharactorMissRate = 60;
    static constexpr int MaxBuffPriority = 10;
    static constexpr int PlayerMaxEnergy = 30;
    static constexpr int HurtBombValue = 10;
    static constexpr int NormalStairHp = 1;
    static constexpr int EliteStairHp = 2;
    static constexpr int MaxStairIndex = 13;
    static constexpr int NormalEnemyGold = 20;
    static constexpr int EliteEnemyGold = 30;
    static constexpr int BossEnemyGold = 50;
    static constexpr int BossEnemyDiamond = 10;
    static constexpr int SmallBoxGold = 25;
    static constexpr int BigBoxGold = 50;
    static constexpr int BossEquipCount = 3;
    static constexpr int CommonEquipProbility = 50;
    static constexpr int UncommonEquipProbility = 33;
    static constexpr int RareEquipProbility = 17;
    static constexpr int NormalEnemyExp = 5;
    static constexpr int ElitEnemyExp = 10;
    static constexpr int BossEnemyExp = 20;
    static constexpr int BuildPickCount = 3;
    static constexpr int BattlePickCount = 3;
    static constexpr int StoreAttackCardCount = 2;
    static constexpr int StoreSkillCardCount = 2;
    static constexpr int StoreAbilityCardCount = 2;
    static constexpr int StoreNormalEquipCount = 2;
    static constexpr int StoreShopEquipCount = 2;
    static constexpr int StoreDeleteCost = 75;
    static constexpr int StoreDeleteNextCost = 25;
    static constexpr int ShopEquipCostMin = 143;
    static constexpr int ShopEquipCostMax = 157;
    static constexpr int CommonEquipCostMin = 143;
    static constexpr int CommonEquipCostMax = 157;
    static constexpr int UncommonEquipCostMin = 238;
    static constexpr int UncommonEquipCostMax = 262;
    static constexpr int RareEquipCostMin = 285;
    static constexpr int RareEquipCostMax = 315;
    static constexpr int CommonCardCostMin = 45;
    static constexpr int CommonCardCostMax = 55;
    static constexpr int UncommonCardCostMin = 68;
    static constexpr int UncommonCardCostMax = 82;
    static constexpr int RareCardCostMin = 135;
    static constexpr int RareCardCostMax = 165;
    static constexpr float RestPercent = 0.4f;
    static constexpr int SlotGold = 50;
    static constexpr int SlotDiamond = 5;
    static constexpr int SlotGoldReward = 100;
    static constexpr int SlotDiamondReward = 10;
    static constexpr int SlotHealReward = 10;
    static constexpr int SlotEnergyReward = 5;
    static constexpr int StartGold = 99;
    static constexpr int StartEventDiamondCost = 20;

    // Map-action ids of the run-start options; the run start shuffles the first, second and fourth
    // in place.
    static inline std::vector<int> StartNormalChoose = {1001, 1002, 1003, 1004, 1005, 1006, 1007};
    static inline std::vector<int> StartBadChoose = {1008, 1009, 1010, 1011, 1012};
    static inline const std::vector<int> StartDiamondChoose = {1013, 1014};
    static inline std::vector<int> StartFailChoose = {1001};

    static constexpr int MapIDEventProbility = 80;
    static constexpr float MapFinishCure = 1;
    /// Text ids of the run-start talk and of its leave button.
    static constexpr std::array<int, 4> MapStartTalk = {50, 51, 52, 53};
    static constexpr std::array<int, 4> MapStartExitText = {54, 55, 56, 57};
    /// Text ids of the difficulty descriptions; index = difficulty - 1.
    static constexpr std::array<int, 11> HardLevelDesc = {179, 58, 59, 60, 61, 62, 63, 64, 65, 66, 188};
    static constexpr int MaxHardLevel = 11;
    static constexpr float HardEnemyMaxHp = 1.3f;
    static constexpr float HardBossCure = 0.6f;
    static constexpr int HardStartHarm = 10;
    static constexpr float HardSpringCure = 0.3f;
    static constexpr int HardStartMaxHp = 30;
    static constexpr float HardRewardGoldPercent = 0.75f;
    static constexpr float HardStorePrice = 1.1f;
    static constexpr int HardEnemyAttack = 1;
    static constexpr int LevelUpMaxEnergy = 3;
    /// Text ids of the equipment album's rarity rows 0 to 6.
    static constexpr std::array<int, 7> EquipTitle = {67, 68, 69, 70, 71, 72, 73};
    /// The community chat-group number shown in the settings; deployment configuration.
    static std::string ChatGroup();
    static constexpr int AdsDiamond = 20;
    static constexpr int SLDiamond = 10;
    static constexpr int RandmEquipDiamond = 20;
    static constexpr int UnlockCharactorCost = 500;
    static constexpr int FreeSLCount = 5;
    static constexpr int ReliveDiamondCost = 30;

    /// floor(factor × value), the product taken in single precision as the rules take it.
    static int FloorTimes(float factor, int value) { return int(std::floor(factor * float(value))); }
    /// ceil(factor × value), the product taken in single precision.
    static int CeilTimes(float factor, int value) { return int(std::ceil(factor * float(value))); }
};

}  // namespace game
