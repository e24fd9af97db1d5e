// Cards that give the player shield or health, or put buffs.

#include "battle/deck/CardPickManager.h"
#include "cards/CardRowRules.h"
#include "cards/families/CardHelpers.h"
#include "cards/families/Families.h"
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

/// Shield of V0.
class ShieldCard final : public ShieldPreviewCard {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Record();
        record.Shield = GetValue(0);
        co_await record.ResolveDamage();
    }
};

/// Draws V1 cards, then shield of V0 as a shield link gives it.
class ShieldPickCard final : public ShieldPreviewCard {
    eng::Task<> ExcuteAsync(CardArgs) override {
        CardPickManager::Instance().AddChooseCard(GetValue(1));
        DamageInfo& record = cards::Record();
        record.LinkBlockType = EBlockType::Shield;
        record.Shield = GetValue(0);
        co_await record.ResolveDamage();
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

/// The buff routine: each of the row's buffs, entry i with Vi stacks at the card's own level, for
/// the side the row's `Target` names, on one record.
class AddBuffCard final : public CardBase {
    eng::Task<> ExcuteAsync(CardArgs) override {
        DamageInfo& record = cards::Record();
        const std::vector<std::string>& buffs = RefConfig()->Buffs;
        for (size_t i = 0; i < buffs.size(); ++i) cards::QueueForTarget(*RefConfig(), record, buffs[i], GetValue(int(i)), Level());
        co_await record.ResolveDamage();
    }
};

}  // namespace

void RegisterDefenceCards(CardRegistry& registry) {
    registry.Add<ShieldCard>("Shield");
    registry.Add<ShieldPickCard>("ShieldPick");
    registry.Add<CureCard>("Cure");
    registry.Add<AddBuffCard>("AddBuff");

    CardRowRules::Declare("Shield", Reads(1));
    CardRowRules::Declare("ShieldPick", Reads(2));
    CardRowRules::Declare("Cure", Reads(1));
    CardRowRules::Declare("AddBuff", ReadsPerBuff(0));
}

}  // namespace game
