// Cards that give link energy, the currency of links and draws.

#include "battle/resolution/BattleHooks.h"
#include "cards/CardRowRules.h"
#include "cards/families/CardHelpers.h"
#include "cards/families/Families.h"
#include "engine/tasks/Wait.h"

namespace game {
namespace {

/// Link energy + V0 (refused while gains are switched off), then a frame.
class PointCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        BattleHooks::Instance().AddLinkEnergy(GetValue(0));
        co_await eng::EndOfFrame();
    }
};

/// Link energy + V0, paid for with V1 of the player's health past his shield.
class PointHpCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Record();
        BattleHooks::Instance().AddLinkEnergy(GetValue(0));
        record.SelfDamage = GetValue(1);
        co_await record.ResolveDamage();
    }
};

}  // namespace

void RegisterPointCards(CardRegistry& registry) {
    registry.Add<PointCard>("Point");
    registry.Add<PointHpCard>("PointHp");

    CardRowRules::Declare("Point", Reads(1));
    CardRowRules::Declare("PointHp", Reads(2));
}

}  // namespace game
