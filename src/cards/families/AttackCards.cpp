// Cards whose effect is a hit on the enemy: a record from the player to the enemy carrying an
// attack, resolved as a link of attack blocks would be. They differ in what the hit comes to, what
// happens before it, and what else the record carries.

#include "battle/BattleGame.h"
#include "battle/combatant/CharactorData.h"
#include "cards/CardRowRules.h"
#include "cards/families/CardHelpers.h"
#include "cards/families/Families.h"
#include "shell/config/WinName.h"
#include "shell/core/Utility.h"
#include "shell/windows/UIManager.h"

namespace game {
namespace {

/// The stem of the buff whose stacks each attack adds to its hit.
constexpr std::string_view ExtraHarmStem = "ExtraHarm";
/// Below this many block types on the board a sparse-board hit lands.
constexpr int SparseBoardTypes = 3;
/// The link energy a condition card gives when its condition holds.
constexpr int ConditionPoint = 1;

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

/// The player holds one stack of each of the row's buffs, at the card's level, for the length of
/// a hit of V0; afterwards exactly what was lent is taken back, and his own stacks stay.
class AttackAddPreBuffCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        Charactor* player = cards::Player();
        std::vector<cards::LentBuff> lent;
        for (const std::string& stem : RefConfig()->Buffs) lent.push_back(cards::Lend(player, stem, Level()));
        co_await cards::Hit(GetValue(0)).ResolveDamage();
        for (const cards::LentBuff& buff : lent) cards::TakeBack(player, buff);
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

/// The stacks of the player's extra damage buff; 0 without one.
int ExtraHarmStacks() {
    const Charactor* player = cards::Player();
    const BuffBase* buff = player && player->Buff() ? player->Buff()->FindBuff(ExtraHarmStem) : nullptr;
    return buff ? buff->StackCount() : 0;
}

/// Only with the extra damage buff: a hit of S × (V0 − 1), to which the buff adds its S stacks,
/// so S × V0 before the other buffs act.
class AttackByExtraHarmCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        const int stacks = ExtraHarmStacks();
        if (stacks == 0) co_return;
        co_await cards::Hit(stacks * (GetValue(0) - 1)).ResolveDamage();
    }
    std::string GetDesc(ECardDescType descType) override {
        std::string text = CardBase::GetDesc(descType);
        if (descType != ECardDescType::Battle) return text;
        const int stacks = ExtraHarmStacks();
        return cards::WithNote(std::move(text), cards::ExtraDamageNote, stacks == 0 ? 0 : PreviewDamage(stacks * GetValue(0)));
    }
};

/// A hit of V0 only while the board shows fewer than three kinds of block.
class AttackByGridTypeCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        const LinkGame* board = cards::Board();
        if (board && board->GetBlockTypeCount() >= SparseBoardTypes) co_return;
        co_await cards::Hit(GetValue(0)).ResolveDamage();
    }
};

/// How many blocks the last link held; 0 without a board.
int LastLinkCount() {
    const LinkGame* board = cards::Board();
    return board ? board->LastLinkCount : 0;
}

/// V0 for each block of the last link.
class AttackByLastLinkCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        co_await cards::Hit(LastLinkCount() * GetValue(0)).ResolveDamage();
    }
    std::string GetDesc(ECardDescType descType) override {
        std::string text = Utility::ValueStringFormat(RefConfig()->Desc(), {GetValue(0)});
        if (descType != ECardDescType::Battle) return text;
        return cards::WithNote(std::move(text), cards::DealsNote, PreviewDamage(GetValue(0) * LastLinkCount()));
    }
};

/// Spends all link energy, n, on n hits of V0, each landing before the next; none after the
/// battle is over.
class AttackByPointCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        const int hits = BattleHooks::Instance().GetLinkEnergy();
        if (hits <= 0) co_return;
        cards::AddLinkEnergy(-hits);
        for (int i = 0; i < hits; ++i) {
            co_await cards::Hit(GetValue(0)).ResolveDamage();
            if (!BattleHooks::Instance().IsBattleEnable()) break;
        }
    }
};

/// The player's shield now; 0 outside a battle.
int PlayerShield() {
    const Charactor* player = cards::Player();
    return player && player->Data() ? player->Data()->Shield() : 0;
}

/// A hit as large as the player's shield.
class AttackByShieldCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        co_await cards::Hit(PlayerShield()).ResolveDamage();
    }
    std::string GetDesc(ECardDescType descType) override {
        std::string text = RefConfig()->Desc();
        if (descType != ECardDescType::Battle) return text;
        return cards::WithNote(std::move(text), cards::DealsNote, PreviewDamage(PlayerShield()));
    }
};

/// 2 × V0 once this turn has destroyed at least V1 blocks, else V0.
class AttackByTurnLinkCard final : public CardBase {
    int Damage() const {
        const LinkGame* board = cards::Board();
        const int destroyed = board ? board->TurnDestroyCount : 0;
        return destroyed >= GetValue(1) ? 2 * GetValue(0) : GetValue(0);
    }
    eng::Task<> ExcuteAsync(CardArgs) override {
        co_await cards::Hit(Damage()).ResolveDamage();
    }
    std::string GetDesc(ECardDescType descType) override {
        if (descType != ECardDescType::Battle) return Utility::ValueStringFormat(RefConfig()->Desc(), Values());
        return cards::WithNote(CardBase::GetDesc(ECardDescType::Normal), cards::DealsNote, PreviewDamage(Damage()));
    }
};

/// Whether the enemy holds the first buff the row names.
bool EnemyHoldsFirstBuff(const CardConfig& row) { return cards::Holds(cards::Enemy(), cards::FirstBuff(row)); }

/// A hit of V0; when the enemy holds the row's buff, V1 link energy first.
class AttackConditionEnergyCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (EnemyHoldsFirstBuff(*RefConfig())) cards::AddLinkEnergy(GetValue(1));
        co_await cards::Hit(GetValue(0)).ResolveDamage();
    }
};

/// 2 × V0 on an enemy that holds the row's buff, else V0.
class AttackConditionHarmCard final : public CardBase {
    int Damage() const { return EnemyHoldsFirstBuff(*RefConfig()) ? 2 * GetValue(0) : GetValue(0); }
    eng::Task<> ExcuteAsync(CardArgs) override {
        co_await cards::Hit(Damage()).ResolveDamage();
    }
    std::string GetDesc(ECardDescType descType) override {
        if (descType != ECardDescType::Battle) return CardBase::GetDesc(descType);
        std::vector<int> values = Values();
        values[0] = PreviewDamage(Damage());
        return Utility::ValueStringFormat(RefConfig()->Desc(), values);
    }
};

/// A hit of V0; when the enemy holds the row's buff, V1 cards drawn first.
class AttackConditionPickCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (EnemyHoldsFirstBuff(*RefConfig())) cards::Draw(GetValue(1));
        co_await cards::Hit(GetValue(0)).ResolveDamage();
    }
};

/// A hit of V0; when the enemy holds the row's buff, one link energy first.
class AttackConditionPointCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (EnemyHoldsFirstBuff(*RefConfig())) cards::AddLinkEnergy(ConditionPoint);
        co_await cards::Hit(GetValue(0)).ResolveDamage();
    }
};

/// A hit of V0; when the enemy holds the row's buff, V2 cards drawn and V1 link energy first.
class AttackConditionPointPickCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        if (EnemyHoldsFirstBuff(*RefConfig())) {
            cards::Draw(GetValue(2));
            cards::AddLinkEnergy(GetValue(1));
        }
        co_await cards::Hit(GetValue(0)).ResolveDamage();
    }
};

/// A hit of V0 that also gives the player V1 energy.
class AttackEnergyCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Hit(GetValue(0));
        record.Energy = GetValue(1);
        co_await record.ResolveDamage();
    }
};

/// V1 cards drawn, then a hit of V0.
class AttackPickCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        cards::Draw(GetValue(1));
        co_await cards::Hit(GetValue(0)).ResolveDamage();
    }
};

/// A hit of V0, then a card of the discard pile goes back on top of the draw pile: the only one
/// at once, or the one the player picks in the card list, which then ends the play. Once the hit
/// has stopped the battle (a win, or a relive offered) nothing more happens and the play ends as
/// any other, so the card is filed in this battle and never turns up twice in the next.
class AttackPickDropCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        co_await cards::Hit(GetValue(0)).ResolveDamage();
        if (!BattleHooks::Instance().IsBattleEnable()) co_return;
        CardPickManager& piles = CardPickManager::Instance();
        if (piles.DropCardList.empty()) co_return;
        if (piles.DropCardList.size() == 1) {
            piles.EnqueueDrop(0);
            co_return;
        }
        HandEndToWindow();
        piles.SetCardCellShowType(ECardCellShowType::PickDrop);
        UIManager::Instance().OpenPop(WinName::CardList);
    }
};

/// A hit of V0 that turns V1 random blocks into dirt of type V2.
class AttackPolluteCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Hit(GetValue(0));
        cards::Pollute(GetValue(1), EBlockType(GetValue(2)));
        co_await record.ResolveDamage();
    }
};

/// A hit that changes by V1 with each play in a battle: V0 + V1 × the plays before it. A
/// negative V1 makes it weaker each time.
class GrowingAttackCard : public CardBase {
public:
    void ResetStatus() override { mUseTimes = 0; }

protected:
    int Damage() const { return GetValue(0) + GetValue(1) * mUseTimes; }
    eng::Task<> ExcuteAsync(CardArgs) override {
        const int damage = Damage();
        ++mUseTimes;
        co_await cards::Hit(damage).ResolveDamage();
    }

private:
    /// Plays of this copy in the current battle.
    int mUseTimes = 0;
};

/// Grows by V1 with each play; its battle text shows the next hit through the buffs.
class AttackRepeatCard final : public GrowingAttackCard {
    std::string GetDesc(ECardDescType descType) override {
        if (descType != ECardDescType::Battle) return CardBase::GetDesc(descType);
        std::vector<int> values(RefConfig()->Value.size(), 0);
        values[0] = PreviewDamage(Damage());
        values[1] = GetValue(1);
        return Utility::ValueStringFormat(RefConfig()->Desc(), values);
    }
};

/// Changes by V1 with each play; its battle text shows the next hit as it stands.
class AttackSubValueCard final : public GrowingAttackCard {
    std::string GetDesc(ECardDescType descType) override {
        if (descType != ECardDescType::Battle) return CardBase::GetDesc(descType);
        return Utility::ValueStringFormat(RefConfig()->Desc(), {Damage(), GetValue(1)});
    }
};

/// A hit of V0 for which the player pays V1 health past his shield.
class AttackSacrificeCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Hit(GetValue(0));
        record.SelfDamage = GetValue(1);
        co_await record.ResolveDamage();
    }
};

/// A hit of V0 that also gives the player V1 shield.
class AttackShieldCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Hit(GetValue(0));
        record.Shield = GetValue(1);
        co_await record.ResolveDamage();
    }
    std::string GetDesc(ECardDescType descType) override {
        if (descType != ECardDescType::Battle) return CardBase::GetDesc(descType);
        DamageInfo& preview = cards::Record();
        preview.OriginalDamage = GetValue(0);
        preview.EndDamage = GetValue(0);
        preview.Shield = GetValue(1);
        preview.ResolvePreDamage();
        const std::string text = Utility::ValueStringFormat(RefConfig()->Desc(), {preview.EndDamage, preview.Shield});
        preview.Release();
        return text;
    }
};

/// V0 for each attack block on the board.
class AttackStatisticsCard final : public CardBase {
    int Damage() const {
        const LinkGame* board = cards::Board();
        return (board ? board->GetBlockCount(EBlockType::Attack) : 0) * GetValue(0);
    }
    eng::Task<> ExcuteAsync(CardArgs) override {
        co_await cards::Hit(Damage()).ResolveDamage();
    }
    std::string GetDesc(ECardDescType descType) override {
        if (descType != ECardDescType::Battle) return CardBase::GetDesc(descType);
        return cards::WithNote(CardBase::GetDesc(ECardDescType::Normal), cards::DealsNote, PreviewDamage(Damage()));
    }
};

}  // namespace

void RegisterAttackCards(CardRegistry& registry) {
    registry.Add<AttackCard>("Attack");
    registry.Add<AttackAddBuffCard>("AttackAddBuff");
    registry.Add<AttackAddPreBuffCard>("AttackAddPreBuff");
    registry.Add<AttackAttrCard>("AttackAttr");
    registry.Add<AttackByExtraHarmCard>("AttackByExtraHarm");
    registry.Add<AttackByGridTypeCard>("AttackByGridType");
    registry.Add<AttackByLastLinkCard>("AttackByLastLink");
    registry.Add<AttackByPointCard>("AttackByPoint");
    registry.Add<AttackByShieldCard>("AttackByShield");
    registry.Add<AttackByTurnLinkCard>("AttackByTurnLink");
    registry.Add<AttackConditionEnergyCard>("AttackConditionEnergy");
    registry.Add<AttackConditionHarmCard>("AttackConditionHarm");
    registry.Add<AttackConditionPickCard>("AttackConditionPick");
    registry.Add<AttackConditionPointCard>("AttackConditionPoint");
    registry.Add<AttackConditionPointPickCard>("AttackConditionPointPick");
    registry.Add<AttackEnergyCard>("AttackEnergy");
    registry.Add<AttackPickCard>("AttackPick");
    registry.Add<AttackPickDropCard>("AttackPickDrop");
    registry.Add<AttackPolluteCard>("AttackPollute");
    registry.Add<AttackRepeatCard>("AttackRepeat");
    registry.Add<AttackSacrificeCard>("AttackSacrifice");
    registry.Add<AttackShieldCard>("AttackShield");
    registry.Add<AttackStatisticsCard>("AttackStatistics");
    registry.Add<AttackSubValueCard>("AttackSubValue");

    for (const char* stem : {"Attack", "AttackAttr", "AttackByExtraHarm", "AttackByGridType", "AttackByLastLink",
                             "AttackByPoint", "AttackPickDrop", "AttackStatistics"})
        CardRowRules::Declare(stem, Reads(1));
    for (const char* stem : {"AttackByTurnLink", "AttackEnergy", "AttackPick", "AttackRepeat", "AttackSacrifice",
                             "AttackShield", "AttackSubValue"})
        CardRowRules::Declare(stem, Reads(2));
    CardRowRules::Declare("AttackByShield", Reads(0));
    CardRowRules::Declare("AttackPollute", Reads(3));
    CardRowRules::Declare("AttackAddBuff", ReadsPerBuff(1));
    CardRowRules::Declare("AttackAddPreBuff", ReadsWithBuff(1));
    CardRowRules::Declare("AttackConditionHarm", ReadsWithBuff(1));
    CardRowRules::Declare("AttackConditionPoint", ReadsWithBuff(1));
    CardRowRules::Declare("AttackConditionEnergy", ReadsWithBuff(2));
    CardRowRules::Declare("AttackConditionPick", ReadsWithBuff(2));
    CardRowRules::Declare("AttackConditionPointPick", ReadsWithBuff(3));
}

}  // namespace game
