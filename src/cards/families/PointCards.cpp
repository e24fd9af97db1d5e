// Cards that give link energy, the currency of links and draws.

#include "battle/resolution/BattleHooks.h"
#include "cards/families/CardHelpers.h"
#include "cards/families/Families.h"
#include "engine/tasks/Wait.h"

namespace game {
namespace {

/// Link energy + V0 (refused while gains are switched off), then a frame.
class PointCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs datas) override {
        BattleHooks::Instance().AddLinkEnergy(GetValue(0));
        co_await eng::EndOfFrame();
        co_await CardBase::ExcuteAsync(std::move(datas));
    }
};

/// Link energy + V0, paid for with V1 of the player's health past his shield.
class PointHpCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs datas) override {
        DamageInfo& record = cards::Record();
        BattleHooks::Instance().AddLinkEnergy(GetValue(0));
        record.SelfDamage = GetValue(1);
        co_await record.ResolveDamage();
        co_await CardBase::ExcuteAsync(std::move(datas));
    }
};

}  // namespace

void RegisterPointCards(CardRegistry& registry) {
    registry.Add<PointCard>("Point");
    registry.Add<PointHpCard>("PointHp");
}

}  // namespace game
