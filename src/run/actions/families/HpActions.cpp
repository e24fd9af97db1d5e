#include "battle/combatant/CharactorData.h"
#include "battle/resolution/Percent.h"
#include "run/PlayerModel.h"
#include "run/actions/ActionHelpers.h"
#include "run/actions/MapActionBase.h"
#include "run/actions/families/Families.h"
#include "shell/core/Model.h"

#include <cstdlib>

namespace game {

namespace {

using namespace actions;

/// A percentage of the hero's maximum hit points, floored (a loss of 7.5 is 8).
int PercentOfMaxHp(int percent) {
    const CharactorData* hero = HeroData();
    return hero ? Percent::FloorIntPct(hero->MaxHp(), percent) : 0;
}

/// Changes the maximum by `amount` and counts it as the run's gain; a gain heals as much, a loss
/// cuts the hit points to the new maximum.
void ChangeMaxHp(int amount) {
    CharactorData* hero = HeroData();
    if (!hero) return;
    hero->SetMaxHp(hero->MaxHp() + amount);
    Model::Instance().Player().GainMaxHp += amount;
    if (amount > 0) hero->SetHp(hero->Hp() + amount);
    else if (hero->Hp() > hero->MaxHp()) hero->SetHp(hero->MaxHp());
}

/// A drawback names the size of its change, without its sign.
class SizedAction : public MapActionBase {
public:
    std::string GetDesc() const override { return IsFollowUp() ? DescWith({std::abs(Amount())}) : MapActionBase::GetDesc(); }

protected:
    virtual int Amount() const = 0;
};

/// Heals or hurts by a fixed amount.
class HpAction final : public SizedAction {
    int Amount() const override { return GetValue(0); }
    void Effect() override {
        if (CharactorData* hero = HeroData()) hero->SetHp(hero->Hp() + Amount());
    }
};

/// Heals or hurts by a percentage of the maximum.
class PercentHpAction final : public SizedAction {
    int Amount() const override { return PercentOfMaxHp(GetValue(0)); }
    void Effect() override {
        if (CharactorData* hero = HeroData()) hero->SetHp(hero->Hp() + Amount());
    }
};

/// Raises or lowers the maximum by a fixed amount.
class MaxHpAction final : public SizedAction {
    int Amount() const override { return GetValue(0); }
    void Effect() override { ChangeMaxHp(Amount()); }
};

/// Raises or lowers the maximum by a percentage of itself.
class PercentMaxHpAction final : public SizedAction {
    int Amount() const override { return PercentOfMaxHp(GetValue(0)); }
    void Effect() override { ChangeMaxHp(Amount()); }
};

}  // namespace

void RegisterHpActions(MapActionRegistry& registry) {
    registry.Add<HpAction>("Hp");
    registry.Add<PercentHpAction>("PercentHp");
    registry.Add<MaxHpAction>("MaxHp");
    registry.Add<PercentMaxHpAction>("PercentMaxHp");
}

}  // namespace game
