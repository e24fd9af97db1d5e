#include "battle/combatant/CharactorData.h"
#include "run/actions/ActionHelpers.h"
#include "run/actions/MapActionBase.h"
#include "run/actions/families/Families.h"
#include "shell/config/ConfigRows.h"

namespace game {

namespace {

using namespace actions;

/// Gives or takes a fixed amount of gold, or all of it.
class GoldAction final : public MapActionBase {
public:
    /// The parameter that takes every coin.
    static constexpr int AllGold = -1;

    std::string GetDesc() const override {
        if (ID() >= 1) return MapActionBase::GetDesc();
        // As a drawback it names what it takes: all the gold there is now, or the amount.
        if (GetValue(0) == AllGold) {
            const CharactorData* hero = HeroData();
            return DescWith({hero ? hero->Gold() : 0});
        }
        return DescWith({-GetValue(0)});
    }

private:
    void Effect() override {
        CharactorData* hero = HeroData();
        if (!hero) return;
        const int amount = GetValue(0);
        if (amount == AllGold) {
            hero->SetGold(0);
            return;
        }
        hero->SetGold(hero->Gold() + amount);
        if (amount > 0) PlayGoldParticle();
    }
};

/// Gives a random amount of gold from the first parameter up to below the second.
class RandomGoldAction final : public MapActionBase {
    void Effect() override {
        CharactorData* hero = HeroData();
        if (!hero) return;
        const int amount = Range(GetValue(0), GetValue(1));
        hero->SetGold(hero->Gold() + amount);
        if (amount > 0) PlayGoldParticle();
    }
};

/// Stakes gold on a chance: a win pays the prize less the stake, a loss costs the stake.
class GambleAction final : public MapActionBase {
    void Effect() override {
        CharactorData* hero = HeroData();
        if (!hero) return;
        const int stake = GetValue(0);
        if (Range(0, 100) < GetValue(1)) {
            hero->SetGold(hero->Gold() + GetValue(2) - stake);
            PlayGoldParticle();
        } else {
            hero->SetGold(hero->Gold() - stake);
        }
    }
};

}  // namespace

void RegisterGoldActions(MapActionRegistry& registry) {
    registry.Add<GoldAction>("Gold");
    registry.Add<RandomGoldAction>("RandomGold");
    registry.Add<GambleAction>("Gamble");
}

}  // namespace game
