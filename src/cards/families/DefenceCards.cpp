// Cards that give the player shield, health or energy, or put, multiply or clear buffs.

#include "battle/BattleGame.h"
#include "battle/board/LinkGame.h"
#include "battle/combatant/CharactorData.h"
#include "battle/deck/CardPickManager.h"
#include "battle/resolution/BattleHooks.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "cards/CardRowRules.h"
#include "cards/families/CardHelpers.h"
#include "cards/families/Families.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/TextIds.h"
#include "shell/core/Utility.h"

namespace game {
namespace {

/// The battle view of the shield cards: value 0 shown as the shield it would give now, the other
/// values raw, without the exhaust note.
class ShieldPreviewCard : public CardBase {
public:
    std::string GetDesc(ECardDescType descType) override {
        if (descType != ECardDescType::Battle || !RefConfig()) return CardBase::GetDesc(descType);
        std::vector<int> values = Values();
        if (!values.empty()) values[0] = PreviewShield(values[0]);
        return Utility::ValueStringFormat(RefConfig()->Desc(), values);
    }
};

/// A record giving the player `shield` as a link of shield blocks would.
DamageInfo& ShieldLink(int shield) {
    DamageInfo& record = cards::Record();
    record.LinkBlockType = EBlockType::Shield;
    record.Shield = shield;
    return record;
}

/// Shield of V0.
class ShieldCard final : public ShieldPreviewCard {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Record();
        record.Shield = GetValue(0);
        co_await record.ResolveDamage();
    }
};

/// Shield of V0, and each of the row's buffs, entry i with V(i+1) stacks at buff level 1, for
/// the side the row's `Target` names.
class ShieldAddBuffCard final : public ShieldPreviewCard {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Record();
        record.Shield = GetValue(0);
        cards::QueueRowBuffs(*this, record, 1, 1);
        co_await record.ResolveDamage();
    }
};

/// Draws V1 cards, then shield of V0 as a shield link gives it.
class ShieldPickCard final : public ShieldPreviewCard {
    eng::Task<> ExcuteAsync(CardArgs) override {
        cards::Draw(GetValue(1));
        co_await ShieldLink(GetValue(0)).ResolveDamage();
    }
};

/// Shield of V0 as a shield link gives it; V1 random blocks turn into type V2 first.
class ShieldPolluteCard final : public ShieldPreviewCard {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = ShieldLink(GetValue(0));
        if (LinkGame* board = LinkGame::Instance()) board->PolluteGrid(GetValue(1), EBlockType(GetValue(2)));
        co_await record.ResolveDamage();
    }
};

/// The player's whole shield turns into health.
class ShieldChangeCureCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        CharactorData* hero = cards::Hero();
        if (!hero || hero->Shield() <= 0) co_return;
        DamageInfo& record = cards::Record();
        record.Cure = hero->Shield();
        hero->SetShield(0);
        co_await record.ResolveDamage();
    }
};

/// The player's shield doubles.
class ShieldDoubleCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        CharactorData* hero = cards::Hero();
        DamageInfo& record = cards::Record();
        record.Shield = hero ? hero->Shield() : 0;
        co_await record.ResolveDamage();
    }
};

/// Shield of V0, only while the player holds no more than that.
class EmergencyArmorCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        const CharactorData* hero = cards::Hero();
        if (!hero || GetValue(0) < hero->Shield()) co_return;
        co_await ShieldLink(GetValue(0)).ResolveDamage();
    }
};

/// Shield as large as the health the player has lost.
class TenacityCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        const CharactorData* hero = cards::Hero();
        DamageInfo& record = cards::Record();
        record.Shield = hero ? hero->MaxHp() - hero->Hp() : 0;
        co_await record.ResolveDamage();
    }
};

/// Shield of V0, and V2 more once V1 blocks have been destroyed this turn; the battle view says
/// what it would give now.
class SpreadCard final : public CardBase {
public:
    std::string GetDesc(ECardDescType descType) override {
        if (!RefConfig()) return {};
        std::string text = Utility::ValueStringFormat(RefConfig()->Desc(), Values());
        if (descType == ECardDescType::Battle) text += LanguageModel::GetLanguage(PreviewText, PreviewShield(Amount()));
        return text;
    }

    /// " (gains {0} shield)".
    static constexpr int PreviewText = 160;

private:
    eng::Task<> ExcuteAsync(CardArgs) override { co_await ShieldLink(Amount()).ResolveDamage(); }

    int Amount() const {
        const LinkGame* board = LinkGame::Instance();
        const bool spread = board && board->TurnDestroyCount >= GetValue(1);
        return GetValue(0) + (spread ? GetValue(2) : 0);
    }
};

/// Heals the player by V0.
class CureCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Record();
        record.Cure = GetValue(0);
        co_await record.ResolveDamage();
    }
};

/// The enemy's bleeding heals the player and strikes the enemy as hard, as a link of cure
/// blocks would; then its oldest bleeding stops.
class BleedCureCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        const BuffBase* bleed = cards::EnemyBuff(BleedStem);
        if (!bleed) co_return;
        const int stacks = bleed->StackCount();
        DamageInfo& record = cards::Record();
        record.LinkBlockType = EBlockType::Cure;
        record.Cure = stacks;
        record.OriginalDamage = stacks;
        record.EndDamage = stacks;
        co_await record.ResolveDamage();
        if (BattleGame* battle = BattleGame::Instance(); battle && battle->Enemy.Buff()) battle->Enemy.Buff()->DeleteBuff(BleedStem);
    }
    static constexpr std::string_view BleedStem = "Bleed";
};

/// Energy of V0.
class EnergyCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Record();
        record.Energy = GetValue(0);
        co_await record.ResolveDamage();
    }
};

/// Every buff that can be dispelled leaves the player, and so does half his health.
class PrayCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        BattleGame* battle = BattleGame::Instance();
        if (!battle || !battle->Player.Data()) co_return;
        if (battle->Player.Buff()) battle->Player.Buff()->DisperseBuff();
        CharactorData& hero = *battle->Player.Data();
        hero.SetHp(hero.Hp() / 2);
    }
};

/// The buff routine: each of the row's buffs, entry i with Vi stacks at the card's own level, for
/// the side the row's `Target` names, on one record.
class BuffRoutineCard : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) final {
        DamageInfo& record = cards::Record();
        cards::QueueRowBuffs(*this, record, 0, Level());
        co_await record.ResolveDamage();
    }
};

class AddBuffCard final : public BuffRoutineCard {};

/// The buff routine, told with the chance of a trail: a quarter at the first level, half above,
/// and doubled by the board's luck (which makes it certain above the first level).
class AddTrailBuffCard final : public BuffRoutineCard {
    std::string GetDesc(ECardDescType) override {
        if (!RefConfig()) return {};
        const bool lucky = BattleHooks::Instance().IsLucky();
        if (lucky && Level() > 1) return RefConfig()->Desc();
        const int chance = (Level() == 1 ? TrailChance : 2 * TrailChance) * (lucky ? 2 : 1);
        return RefConfig()->Desc() + LanguageModel::GetLanguage(TrailChanceText, chance);
    }
    static constexpr int TrailChance = 25;
    static constexpr int TrailChanceText = 157;
};

/// The buff routine, told with its even chance unless the board's luck makes it certain.
class MasterCard final : public BuffRoutineCard {
    std::string GetDesc(ECardDescType descType) override {
        std::string text = CardBase::GetDesc(descType);
        if (!BattleHooks::Instance().IsLucky()) text += LanguageModel::GetLanguage(ChanceText, ChancePercent);
        return text;
    }
    static constexpr int ChancePercent = 50;
    static constexpr int ChanceText = 157;
};

/// The buff routine, whose upgraded buff works differently: above the first level the card has
/// a text of its own, with no numbers.
class UpgradedTextCard : public BuffRoutineCard {
    std::string GetDesc(ECardDescType descType) override {
        if (Level() == 1) return CardBase::GetDesc(descType);
        return LanguageModel::GetLanguage(TextOffset::UpgradedDesc(TextOffset::CardDesc + ID()));
    }
};

class BaptismCard final : public UpgradedTextCard {};
class HolyLightCard final : public UpgradedTextCard {};

/// The buff routine, whose text shows the burn's strength: 5 at the first level, 7 above.
class SelfIgniteCard final : public BuffRoutineCard {
    std::string GetDesc(ECardDescType) override {
        return LanguageModel::GetLanguage(TextOffset::CardDesc + ID(), Level() == 1 ? FirstLevelBurn : UpgradedBurn);
    }
    static constexpr int FirstLevelBurn = 5;
    static constexpr int UpgradedBurn = 7;
};

/// Each of the row's buffs that the `Target` side holds grows to Vi times its stacks.
class DoubleBuffStackCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Record();
        const std::vector<std::string>& buffs = RefConfig()->Buffs;
        for (size_t i = 0; i < buffs.size(); ++i)
            if (const BuffBase* held = cards::TargetBuff(*RefConfig(), buffs[i]))
                cards::QueueForTarget(*RefConfig(), record, buffs[i], held->StackCount() * (GetValue(int(i)) - 1), 1);
        co_await record.ResolveDamage();
    }
};

}  // namespace

void RegisterDefenceCards(CardRegistry& registry) {
    registry.Add<ShieldCard>("Shield");
    registry.Add<ShieldAddBuffCard>("ShieldAddBuff");
    registry.Add<ShieldPickCard>("ShieldPick");
    registry.Add<ShieldPolluteCard>("ShieldPollute");
    registry.Add<ShieldChangeCureCard>("ShieldChangeCure");
    registry.Add<ShieldDoubleCard>("ShieldDouble");
    registry.Add<EmergencyArmorCard>("EmergencyArmor");
    registry.Add<TenacityCard>("Tenacity");
    registry.Add<SpreadCard>("Spread");
    registry.Add<CureCard>("Cure");
    registry.Add<BleedCureCard>("BleedCure");
    registry.Add<EnergyCard>("Energy");
    registry.Add<PrayCard>("Pray");
    registry.Add<AddBuffCard>("AddBuff");
    registry.Add<AddTrailBuffCard>("AddTrailBuff");
    registry.Add<MasterCard>("Master");
    registry.Add<BaptismCard>("Baptism");
    registry.Add<HolyLightCard>("HolyLight");
    registry.Add<SelfIgniteCard>("SelfIgnite");
    registry.Add<DoubleBuffStackCard>("DoubleBuffStack");

    CardRowRules::Declare("Shield", Reads(1));
    CardRowRules::Declare("ShieldPick", Reads(2));
    CardRowRules::Declare("Cure", Reads(1));
    CardRowRules::Declare("AddBuff", ReadsPerBuff(0));
    CardRowRules::Declare("ShieldAddBuff", ReadsPerBuff(1));
    for (const char* stem : {"ShieldChangeCure", "ShieldDouble", "Tenacity", "BleedCure", "Pray"})
        CardRowRules::Declare(stem, Reads(0));
    for (const char* stem : {"EmergencyArmor", "Energy"}) CardRowRules::Declare(stem, Reads(1));
    for (const char* stem : {"ShieldPollute", "Spread"}) CardRowRules::Declare(stem, Reads(3));
    // The buff routine: one stack count for each buff of the row.
    for (const char* stem : {"AddTrailBuff", "Master", "Baptism", "HolyLight", "SelfIgnite", "DoubleBuffStack"})
        CardRowRules::Declare(stem, ReadsPerBuff(0));
}

}  // namespace game
