// Curses, which act when they leave the hand unplayed, and the cards that change an attribute of
// the player. Played, a curse runs the play's steps and nothing else.

#include "battle/BattleGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/resolution/BattleHooks.h"
#include "cards/families/CardHelpers.h"
#include "cards/families/Families.h"

namespace game {
namespace {

/// Left in the hand at the turn's end, the player loses V0 health past his shield.
class HurtCard final : public CardBase {
    eng::Task<> OnDropAsync() override {
        DamageInfo& record = cards::Record();
        record.SelfDamage = GetValue(0);
        co_await record.ResolveDamage();
    }
};

/// The player's gold rises by an amount: the play's first argument, V0 when none is given (no
/// play route gives one).
class GoldCard final : public CardBase {
    void Excute(const CardArgs& datas) override {
        mAmount = ArgOrValue(datas, 0);
        CardBase::Excute(datas);
    }
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (BattleGame* battle = BattleGame::Instance(); battle && battle->Player.Data()) {
            CharactorData& hero = *battle->Player.Data();
            hero.SetGold(hero.Gold() + mAmount);
            BattleHooks::Instance().Particle(GoldParticleType, "GoldParticle.prefab", "Gold", {});
        }
        co_return;
    }
    static constexpr int GoldParticleType = 1;
    int mAmount = 0;
};

/// The player's maximum health changes by an amount (the play's first argument, else V0): a rise
/// heals by as much, a fall leaves the health no higher than the new maximum.
class MaxHpCard final : public CardBase {
    void Excute(const CardArgs& datas) override {
        mAmount = ArgOrValue(datas, 0);
        CardBase::Excute(datas);
    }
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (BattleGame* battle = BattleGame::Instance(); battle && battle->Player.Data()) {
            CharactorData& hero = *battle->Player.Data();
            hero.SetMaxHp(hero.MaxHp() + mAmount);
            if (mAmount > 0) hero.SetHp(hero.Hp() + mAmount);
            else if (hero.Hp() > hero.MaxHp()) hero.SetHp(hero.MaxHp());
        }
        co_return;
    }
    int mAmount = 0;
};

}  // namespace

void RegisterCurseAndAttributeCards(CardRegistry& registry) {
    registry.Add<HurtCard>("Hurt");
    registry.Add<GoldCard>("Gold");
    registry.Add<MaxHpCard>("MaxHp");
}

}  // namespace game
