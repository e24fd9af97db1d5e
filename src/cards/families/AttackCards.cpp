// Cards whose effect is a hit on the enemy: a record from the player to the enemy carrying an
// attack, resolved as a link of attack blocks would be.

#include "battle/BattleGame.h"
#include "battle/combatant/CharactorData.h"
#include "cards/families/CardHelpers.h"
#include "cards/families/Families.h"

namespace game {
namespace {

/// One hit of V0.
class AttackCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        co_await cards::Hit(GetValue(0)).ResolveDamage();
    }
};

/// A hit of V0 that also queues each of the row's buffs, entry i with V(i+1) stacks at buff
/// level 1, for the side the row's `Target` names.
class AttackAddBuffCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Hit(GetValue(0));
        const std::vector<std::string>& buffs = RefConfig()->Buffs;
        for (size_t i = 0; i < buffs.size(); ++i) cards::QueueForTarget(*RefConfig(), record, buffs[i], GetValue(int(i) + 1), 1);
        co_await record.ResolveDamage();
    }
};

/// Raises the enemy's attack by an amount: the play's first argument, and since no play route
/// gives one, V0.
class AttackAttrCard final : public CardBase {
    void Excute(const CardArgs& datas) override {
        mAmount = ArgOrValue(datas, 0);
        CardBase::Excute(datas);
    }
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (BattleGame* battle = BattleGame::Instance(); battle && battle->Enemy.Data())
            battle->Enemy.Data()->SetAttack(battle->Enemy.Data()->Attack() + mAmount);
        co_return;
    }
    int mAmount = 0;
};

}  // namespace

void RegisterAttackCards(CardRegistry& registry) {
    registry.Add<AttackCard>("Attack");
    registry.Add<AttackAddBuffCard>("AttackAddBuff");
    registry.Add<AttackAttrCard>("AttackAttr");
}

}  // namespace game
