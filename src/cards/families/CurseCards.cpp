// Curses, which act when they leave the hand unplayed, and the cards that change an attribute of
// the player. Played, a curse runs the play's steps and nothing else.

#include "battle/BattleGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/resolution/BattleHooks.h"
#include "cards/CardRowRules.h"
#include "cards/families/CardHelpers.h"
#include "cards/families/Families.h"

namespace game {
namespace {

/// Left in the hand at the turn's end, it turns up to V0 blocks of the board to burning dirt.
class BurnCard final : public CardBase {
    eng::Task<> OnDropAsync() override {
        cards::Pollute(GetValue(0), EBlockType::Burn);
        co_return;
    }
};

/// Left in the hand at the turn's end, it turns up to V0 blocks of the board to wounds.
class WoundCard final : public CardBase {
    eng::Task<> OnDropAsync() override {
        cards::Pollute(GetValue(0), EBlockType::Wound);
        co_return;
    }
};

/// Left in the hand at the turn's end, the player loses V0 health past his shield.
class HurtCard final : public CardBase {
    eng::Task<> OnDropAsync() override {
        DamageInfo& record = cards::Record();
        record.SelfDamage = GetValue(0);
        co_await record.ResolveDamage();
    }
};

/// Left in the hand at the turn's end, the player takes V0 stacks of "Weak".
class WeakCard final : public CardBase {
    eng::Task<> OnDropAsync() override { co_await cards::GiveSelf(std::string(WeakStem), GetValue(0)); }
    static constexpr std::string_view WeakStem = "Weak";
};

/// Left in the hand at the turn's end, the player takes V0 stacks of "Fragile".
class ShameCard final : public CardBase {
    eng::Task<> OnDropAsync() override { co_await cards::GiveSelf(std::string(FragileStem), GetValue(0)); }
    static constexpr std::string_view FragileStem = "Fragile";
};

/// Does nothing, played or dropped: it only takes a place in the hand.
class SlimeCard final : public CardBase {};

/// Does nothing and cannot be chosen in the choose window.
class EmptyCard final : public CardBase {
    bool Enable() const override { return false; }
};

/// Does nothing and cannot be chosen in the choose window.
class NothingCard final : public CardBase {
    bool Enable() const override { return false; }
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
            BattleHooks::Instance().Particle(GoldParticleType, GoldParticle, GoldSound, {});
        }
        co_return;
    }
    static constexpr int GoldParticleType = 1;
    static constexpr const char* GoldParticle = "GoldParticle";
    static constexpr const char* GoldSound = "Gold";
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
    registry.Add<BurnCard>("Burn");
    registry.Add<WoundCard>("Wound");
    registry.Add<HurtCard>("Hurt");
    registry.Add<WeakCard>("Weak");
    registry.Add<ShameCard>("Shame");
    registry.Add<SlimeCard>("Slime");
    registry.Add<EmptyCard>("Empty");
    registry.Add<NothingCard>("Nothing");
    registry.Add<GoldCard>("Gold");
    registry.Add<MaxHpCard>("MaxHp");

    for (const char* stem : {"Burn", "Wound", "Hurt", "Weak", "Shame", "Gold", "MaxHp"}) CardRowRules::Declare(stem, Reads(1));
    for (const char* stem : {"Slime", "Empty", "Nothing"}) CardRowRules::Declare(stem, Reads(0));
}

}  // namespace game
