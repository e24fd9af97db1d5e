// Buffs that turn battle events into card flow: draws into the hand, cards slipped into the draw
// pile, and cards the deck plays by itself.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffModel.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"
#include "shell/core/Utility.h"

namespace game {

namespace {

using namespace buffs;

/// Draws a card on every link at least as long as the stacks.
class AssaultBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (!IsPreview(record) && record.LinkCount >= StackCount()) Draw(1);
    }
};

/// Draws a card when the battle starts; the spent flag shows on the icon.
class BattleStartPickBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo&) override {
        Draw(1);
        SetEnable(false);
    }
};

/// Draws as many cards as the stacks on each record its row lets through.
class BlackWhistleBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo&) override { Draw(StackCount()); }
};

/// Draws a card at the holder's turn start, one stack for each draw.
class TurnStartPickBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        Draw(1);
        Stack(-1);
    }
};

/// Costs health for cards: the holder hurts itself by value 0 per stack and draws a card a stack.
class SacrificeBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record)) return;
        record.SelfDamage += GetValue(0) * StackCount();
        Draw(StackCount());
    }
};

/// Whenever the holder heals or drains health, draws a card a stack.
class SalveBuff final : public BuffBase {
    void BackDamageFilter(DamageInfo& record) override {
        if (!BattleHooks::Instance().IsBattleEnable()) return;
        if (record.Cure > 0 || record.StolenHp > 0) Draw(StackCount());
    }
};

/// Cards that links of any runestone but attack slip into the draw pile: one of the first eight,
/// at random.
class JokeBuff final : public BuffBase {
    static constexpr int FirstCard = 1;
    static constexpr int PastLastCard = 9;

    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkBlockType == EBlockType::None || record.LinkBlockType == EBlockType::Attack) return;
        if (record.LinkCount < 1) return;
        BattleHooks::Instance().PolluteDrawPile(RollRange(FirstCard, PastLastCard), 1);
    }
};

/// Every second energy link in a row draws a card a stack and charges energy for the next turn.
class ChargerBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        InitCollect(1);
        BuffBase::Attach(source, target);
    }
    void Disattach() override {
        BuffBase::Disattach();
        SetCollect(0, 0);
    }

private:
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkBlockType != EBlockType::Energy || record.LinkCount <= 0) {
            SetCollect(0, 0);
            return;
        }
        if (CollectCount()[0] == 1) {
            Draw(StackCount());
            record.AddSSBuff("AutoEnergy", GetValue(0), 1);
            SetCollect(0, 0);
        } else {
            SetCollect(0, CollectCount()[0] + 1);
        }
    }
};

/// Draws a card whenever a target is announced complete; nothing in the game announces one yet.
class CompletePickBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Listen(EventName::OnTargetComplete, this, &CompletePickBuff::OnTargetComplete);
    }
    void Disattach() override {
        StopListening(EventName::OnTargetComplete, this, &CompletePickBuff::OnTargetComplete);
        BuffBase::Disattach();
    }

private:
    void OnTargetComplete(const EventArg&) { Draw(1); }
};

/// Once the blocks destroyed on its holder's records reach the stacks, draws a card for every
/// full count of stacks and is spent.
class DestroyPickBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        InitCollect(1);
        BuffBase::Attach(source, target);
    }

private:
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || record.DestroyCount <= 0) return;
        const int total = CollectCount()[0] + record.DestroyCount;
        if (total < StackCount()) {
            SetCollect(0, total);
            return;
        }
        SetCollect(0, 0);
        Draw(StackCount() > 0 ? total / StackCount() : 0);
        ClearStack();
    }
};

/// The first hit of each battle that gets through the holder's shield draws a card.
class FirstDamagePickBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnBattleStart)) SetEnable(true);
    }
    void TargetDamageFilter(DamageInfo& record) override {
        if (IsPreview(record) || !Enable() || !HitReachesHp(record, Target())) return;
        SetEnable(false);
        Draw(1);
    }
};

/// Links at least as long as the stacks play the top card of the draw pile once more, by chance
/// or always while the board is lucky.
class MasterBuff final : public BuffBase {
public:
    static constexpr int ChancePercent = 50;
    /// "{0}% chance: " before the description while luck is not on.
    static constexpr int ChanceText = 161;

    std::string GetDesc() const override {
        if (BattleHooks::Instance().IsLucky()) return BuffBase::GetDesc();
        return Utility::ValueStringFormat(LanguageModel::GetLanguage(ChanceText), {ChancePercent}) + BuffBase::GetDesc();
    }

private:
    void SourceDamageFilter(DamageInfo& record) override {
        if (record.LinkCount < StackCount()) return;
        if (BattleHooks::Instance().IsLucky() || RollRange(0, int(Percent::Whole)) < ChancePercent)
            BattleHooks::Instance().AutoPlay(1);
    }
};

/// The next skill card played is played a second time, and the buff is spent on it.
class NextDoubleBuff final : public BuffBase {
public:
    /// A skill that is never doubled.
    static constexpr int UndoubledCard = 224;

    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        Listen(EventName::OnExcuteCard, this, &NextDoubleBuff::OnExcuteCard);
    }
    void Disattach() override {
        StopListening(EventName::OnExcuteCard, this, &NextDoubleBuff::OnExcuteCard);
        BuffBase::Disattach();
    }

private:
    void OnExcuteCard(const EventArg& arg) {
        const int cardId = arg.Get<int>(0);
        const int level = arg.Get<int>(2);
        if (StackCount() < 1 || cardId == UndoubledCard) return;
        const CardConfig* row = ConfigManager::Instance().Card.Find(cardId);
        if (!row || row->CardType() != ECardType::Skill) return;
        // Leaves before the copy is queued: the copy announces itself too, and must not be doubled.
        ClearStack();
        BattleHooks::Instance().AutoPlayCopy(cardId, level);
    }
};

/// Each time the hero loses health in a battle, the holder draws a card and regenerates a little.
class SoulRingBuff final : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        if (HasHolder()) Listen(EventName::AttrChange, this, &SoulRingBuff::OnAttrChange);
    }
    void Disattach() override {
        StopListening(EventName::AttrChange, this, &SoulRingBuff::OnAttrChange);
        BuffBase::Disattach();
    }

private:
    void OnAttrChange(const EventArg& arg) {
        if (!BattleHooks::Instance().IsBattleEnable()) return;
        if (arg.Get<ECharactorType>(0) != ECharactorType::Player || arg.Get<EAttrType>(1) != EAttrType::Hp) return;
        Charactor* holder = Target();
        if (!holder || !holder->Data() || holder->Data()->Hp() < 1 || arg.Get<int>(2) >= 0) return;
        Draw(1);
        // Added at once, inside the health change that caused it, and merged by the row's rule.
        if (BuffBase* cure = Model::Instance().Buff().CollectBuff("SelfCure", 1, 1))
            if (BuffGroup* group = holder->Buff()) group->AddBuff(cure, Source(), holder);
    }
};

}  // namespace

void RegisterHandAndPileBuffs(BuffRegistry& registry) {
    registry.Add<AssaultBuff>("Assault");
    registry.Add<BattleStartPickBuff>("BattleStartPick");
    registry.Add<BlackWhistleBuff>("BlackWhistle");
    registry.Add<ChargerBuff>("Charger");
    registry.Add<CompletePickBuff>("CompletePick");
    registry.Add<DestroyPickBuff>("DestroyPick");
    registry.Add<FirstDamagePickBuff>("FirstDamagePick");
    registry.Add<JokeBuff>("Joke");
    registry.Add<MasterBuff>("Master");
    registry.Add<NextDoubleBuff>("NextDouble");
    registry.Add<SacrificeBuff>("Sacrifice");
    registry.Add<SalveBuff>("Salve");
    registry.Add<SoulRingBuff>("SoulRing");
    registry.Add<TurnStartPickBuff>("TurnStartPick");

    using T = EBuffTriggerType;
    // Link-length and link-kind rules only mean what they say on links.
    for (const char* stem : {"Assault", "Joke", "Master", "DestroyPick"})
        BuffRowRules::Declare(stem, BuffRowNeeds().TriggeredBy({T::OnLink}));
    // Every other record that reaches it breaks the run of energy links, previews too.
    BuffRowRules::Declare("Charger", BuffRowNeeds().ReadsValues(1).TriggeredBy({T::OnLink}));
    BuffRowRules::Declare("BattleStartPick", BuffRowNeeds().TriggeredBy({T::OnBattleStart}));
    // Draws on whatever its row lets through, without a look at previews.
    for (const char* stem : {"BlackWhistle", "Salve"}) BuffRowRules::Declare(stem, BuffRowNeeds().KeptFromPreviews());
    BuffRowRules::Declare("TurnStartPick",
                          BuffRowNeeds().TriggeredBy({T::OnTurnStart}).StackingAs(AddingStacks));
    BuffRowRules::Declare("Sacrifice", BuffRowNeeds().ReadsValues(1).TriggeredBy({T::OnTurnStart, T::OnTurnEnd}));
    // Re-armed by the battle-start record, spent by a hit aimed at the holder.
    BuffRowRules::Declare("FirstDamagePick", BuffRowNeeds().TriggeredBy({T::OnBattle}));
}

}  // namespace game
