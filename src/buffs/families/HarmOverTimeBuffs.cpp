// Poison and bleeding: statuses that hurt their holder once per record of its own that reaches
// them, and count down as they do.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "run/AchievementId.h"
#include "shell/config/LanguageModel.h"
#include "shell/config/TextIds.h"

namespace game {

namespace {

using namespace buffs;

constexpr int WorldParticle = 1;
constexpr int PoisonAchievementStacks = 99;
constexpr int MedicineCards = 1;
const std::string PoisonEffect = "PoisonExplosion";
const std::string BleedEffect = "Sacrifice";
const std::string PoisonSound = "PoisonHarm";

/// Hurts its holder past the shield by its stacks, one stack fewer each time.
class PoisonBuff final : public BuffBase {
public:
    using BuffBase::Stack;

    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        if (!HasHolder()) return;
        ShowPoison();
        MedicineDraw();
    }

    void Stack(BuffBase& other) override {
        BuffBase::Stack(other);
        if (HasHolder() && other.StackCount() > 0) Spread();
    }

    void Stack(int count) override {
        BuffBase::Stack(count);
        if (HasHolder() && count > 0) Spread();
    }

    void SourceDamageFilter(DamageInfo& record) override {
        if (StackCount() <= 0) return;
        record.PoisonDamage += StackCount();
        Stack(-1);
    }

private:
    void ShowPoison() {
        BattleHooks::Instance().Particle(WorldParticle, PoisonEffect, PoisonSound, Target()->Position());
        Target()->PlayEffectText(EEffectTextType::Poison, LanguageModel::GetLanguage(EffectTextId::PoisonGain, StackCount()));
    }
    void Spread() {
        ShowPoison();
        if (IsEnemy(Target()) && StackCount() >= PoisonAchievementStacks)
            BattleHooks::Instance().Achieve(AchievementId::PoisonedEnemy);
        MedicineDraw();
    }
    void MedicineDraw() {
        if (IsEnemy(Target()) && Holds(Source(), "MedicineClassic")) Draw(MedicineCards);
    }
};

/// Makes its holder hurt itself by its stacks, one stack fewer each time.
class BleedBuff final : public BuffBase {
public:
    using BuffBase::Stack;

    void SourceDamageFilter(DamageInfo& record) override {
        record.SelfDamage += StackCount();
        if (HasHolder()) BattleHooks::Instance().Particle(WorldParticle, BleedEffect, PoisonSound, Target()->Position());
        Stack(-1);
    }

    void Stack(BuffBase& other) override {
        BuffBase::Stack(other);
        Celebrate(other.StackCount());
    }
    void Stack(int count) override {
        BuffBase::Stack(count);
        Celebrate(count);
    }

private:
    void Celebrate(int incoming) {
        if (HasHolder() && IsEnemy(Target()) && incoming > 0 && StackCount() >= PoisonAchievementStacks)
            BattleHooks::Instance().Achieve(AchievementId::BleedingEnemy);
    }
};

/// Marker: poisoning an enemy draws a card for the one who holds it.
class MedicineClassicBuff final : public BuffBase {};

}  // namespace

void RegisterHarmOverTimeBuffs(BuffRegistry& registry) {
    registry.Add<PoisonBuff>("Poison");
    registry.Add<BleedBuff>("Bleed");
    registry.Add<MedicineClassicBuff>("MedicineClassic");
    BuffRowRules::Declare("Poison", BuffRowNeeds().StackingAs(AddingStacks).KeptFromPreviews());
    BuffRowRules::Declare("Bleed", BuffRowNeeds().StackingAs(AddingStacks).KeptFromPreviews());
}

}  // namespace game
