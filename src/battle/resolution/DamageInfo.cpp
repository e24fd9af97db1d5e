/*
 * Turns destroyed blocks into numbers, lets the buffs of both sides rewrite them, and applies the
 * result to hp, shield, power and energy. The steps communicate through the record's fields, so
 * their order matters: the shield step, for instance, leaves in HpDamage what the attack step then
 * takes from the target. Activity is checked again between steps because a step can kill a side.
 * The generation is compared after waits because the record may have gone back to the pool in the
 * meantime. Buffs produced on the way stay in four queues until the end.
 */
#include "battle/resolution/DamageInfo.h"

#include "battle/combatant/Charactor.h"
#include "battle/combatant/CharactorData.h"
#include "battle/resolution/BattleHooks.h"
#include "battle/resolution/DamageSystem.h"
#include "buffs/BuffBase.h"
#include "buffs/BuffGroup.h"
#include "buffs/BuffModel.h"
#include "engine/tasks/Wait.h"
#include "run/AchievementId.h"
#include "shell/config/GameConst.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Model.h"

#include <algorithm>

namespace game {

namespace {

constexpr int WorldParticle = 1;
constexpr int IconParticle = 3;
// These thresholds are inclusive: a cure of 100, a steal of 50 or a hit of 101 is enough.
constexpr int GreatCure = 100;
constexpr int GreatSteal = 50;
constexpr int HeavyHit = 101;
constexpr int BleedLevel = 1;
constexpr int PoisonLevel = 1;
constexpr int WeakLevel = 1;

const std::string PowerEffect = "Power";
const std::string ShieldEffect = "Shield";
const std::string EnergyEffect = "Energy";
const std::string ChargeSound = "Charge";
const std::string BloodEffect = "BloodExplosion";
const std::string SacrificeSound = "Sacrifice";
const std::string PoisonEffect = "PoisonSkullExplosion";
const std::string PoisonSound = "PoisonHarm";
const std::string CureEffect = "CureParticle";
const std::string HealSound = "Heal";
const std::string BlockSound = "BlockAttack";
const std::string HeavySound = "HeavyAttack";

constexpr std::string_view WeakStem = "Weak";
constexpr std::string_view BleedStem = "Bleed";
constexpr std::string_view PoisonStem = "Poison";

// Dereferences without a check, so the caller must already know that the side and its data exist,
// as Active() establishes.
CharactorData& DataOf(Charactor* side) { return *side->Data(); }
bool Alive(Charactor* side) { return side && !side->IsDeath(); }

}  // namespace

DamageInfo::DamageInfo() { ResetInfo(); }

DamageInfo::~DamageInfo() = default;

bool DamageInfo::Active() const {
    // The pointer tests come first, so a record without sides can be asked too.
    return Enable && Source && Target && Source->Present() && Target->Present() && Source->Data() && Target->Data() &&
           !Source->IsDeath() && !Target->IsDeath();
}

bool DamageInfo::IsAttack() const {
    // An Attack entry counts by its presence, even with a count of 0.
    return LinkBlockType == EBlockType::Attack || DestroyBlockDict.find(EBlockType::Attack) != DestroyBlockDict.end();
}

int DamageInfo::CountOf(EBlockType type) const {
    auto found = DestroyBlockDict.find(type);
    return found == DestroyBlockDict.end() ? 0 : found->second;
}

void DamageInfo::AddDestroyBlock(EBlockType type, int count) { DestroyBlockDict[type] += count; }

// Leaves Source, Target, ID and the generation alone; those belong to the pool.
void DamageInfo::ResetInfo() {
    Enable = true;
    LinkBlockType = EBlockType::None;
    TriggerType = EBuffTriggerType::OnBattle;
    LinkCount = DestroyCount = SelfDamage = OriginalDamage = ReboundDamage = PoisonDamage = StolenHp = Cure = 0;
    HpDamage = EndDamage = Shield = TargetShield = Power = Poison = Sacrifice = Energy = Point = Pick = 0;
    PreDamage = false;
    DestroyBlockDict.clear();
    // Queued buffs were never attached, so they go straight back to their pools.
    DropQueue(SSBuffs);
    DropQueue(STBuffs);
    DropQueue(TSBuffs);
    DropQueue(TTBuffs);
}

void DamageInfo::DropQueue(BuffQueue& queue) {
    if (queue.empty()) return;
    BuffQueue leaving;
    // The entries move to a local queue first, so the record's queue is already empty while the
    // buffs are being released.
    leaving.swap(queue);
    for (auto& [stem, buff] : leaving) buff->Release();
}

void DamageInfo::Release() {
    // Clearing comes before the return, so the queued buffs are given back before the record
    // becomes idle.
    ResetInfo();
    DamageSystem::ReleaseDamageInfo(*this);
}

void DamageInfo::Queue(BuffQueue& queue, std::string_view stem, int stacks, int level) {
    auto found = queue.find(std::string(stem));
    if (found != queue.end()) {
        // A stem is queued once per queue. Later calls only pass their stacks to the buff already
        // there, and their level is ignored.
        found->second->Stack(stacks);
        return;
    }
    // When no buff comes back for the stem, nothing is queued.
    if (BuffBase* buff = Model::Instance().Buff().CollectBuff(stem, level, stacks)) queue.emplace(std::string(stem), buff);
}

void DamageInfo::AddSSBuff(std::string_view stem, int stacks, int level) { Queue(SSBuffs, stem, stacks, level); }
void DamageInfo::AddSTBuff(std::string_view stem, int stacks, int level) { Queue(STBuffs, stem, stacks, level); }
void DamageInfo::AddTSBuff(std::string_view stem, int stacks, int level) { Queue(TSBuffs, stem, stacks, level); }
void DamageInfo::AddTTBuff(std::string_view stem, int stacks, int level) { Queue(TTBuffs, stem, stacks, level); }

// Adds to several fields instead of setting them, so it must run once per draw: a second run would
// count the attack damage and DestroyCount twice.
void DamageInfo::ConvertBlocks(bool preview) {
    for (auto it = DestroyBlockDict.begin(); it != DestroyBlockDict.end(); ++it) {
        const EBlockType type = it->first;
        const int count = it->second;
        // The source's power is added once per block type, not once per block. With 3 Attack
        // blocks, power 2 and attack 4, boosted is 5 and the damage 5 * 4 = 20.
        const int boosted = count + DataOf(Source).Power();
        DestroyCount += boosted;
        switch (type) {
            case EBlockType::Attack:
                OriginalDamage += boosted * DataOf(Source).Attack();
                EndDamage += boosted * DataOf(Source).Attack();
                break;
            // Assigned, not added, so a Shield entry replaces a value the producer set beforehand.
            // Power, Poison and Sacrifice behave the same way, while Cure adds up.
            case EBlockType::Shield: Shield = boosted; break;
            // The record's power is the plain count; its preview shows the boosted one.
            case EBlockType::Power: Power = preview ? boosted : count; break;
            case EBlockType::Poison: Poison = boosted; break;
            case EBlockType::Sacrifice:
                Sacrifice = boosted;
                // The sacrifice also costs the source as much hp as the bleed it gives; a preview
                // leaves that cost out.
                if (!preview) SelfDamage += boosted;
                break;
            case EBlockType::Cure: Cure += boosted; break;
            default:
                // The types below do not show in a preview, although their boosted count has
                // already gone into DestroyCount.
                if (preview) break;
                switch (type) {
                    case EBlockType::Energy: Energy += boosted; break;
                    case EBlockType::Burn: ReboundDamage += count; break;
                    case EBlockType::Weak: AddSSBuff(WeakStem, boosted, WeakLevel); break;
                    case EBlockType::Point: Point += count; break;
                    case EBlockType::Choose: Pick += count; break;
                    case EBlockType::HurtBomb:
                        // Bombs use the plain count, so the source's power does not raise their
                        // damage.
                        OriginalDamage += count * GameConst::HurtBombValue;
                        EndDamage += count * GameConst::HurtBombValue;
                        break;
                    default: break;
                }
        }
    }
}

void DamageInfo::ResolvePreDamage() {
    if (!Source || !Target || !Source->Data() || !Target->Data()) return;
    // The flag is up only while the filters run, so a buff can tell a preview from a real
    // resolution.
    PreDamage = true;
    ConvertBlocks(true);
    if (BuffGroup* group = Source->Buff()) group->SourceDamageFilter(*this);
    if (BuffGroup* group = Target->Buff()) group->TargetDamageFilter(*this);
    if (BuffGroup* group = Source->Buff()) group->DamageBackFilter(*this);
    PreDamage = false;
}

eng::Task<> DamageInfo::ResolveDamage() {
    if (!Active()) {
        Release();
        co_return;
    }
    // Taken before the first wait; every later comparison is against this draw of the record.
    const uint32_t generation = mGeneration;
    ConvertBlocks(false);
    // The filters run after the conversion, so they see power already counted in, and before any
    // step, so each step uses the filtered numbers.
    Source->DamageBeginFilter(*this);
    Target->DamageHurtFilter(*this);
    Source->DamageBackFilter(*this);

    if (SelfDamage >= 1) {
        co_await ResolveSelfDamage(generation);
        if (Stale(generation)) co_return;
    }
    if (Active()) {
        co_await ResolvePower(generation);
        if (Stale(generation)) co_return;
    }
    // At the end of a battle a living source is enough for the cure, even if the target has died
    // during this resolution. Any other cure needs both sides alive.
    const bool battleEndCure = TriggerType == EBuffTriggerType::OnBattleEnd && Cure >= 1 && Alive(Source);
    if (battleEndCure || (Active() && Cure >= 1)) {
        co_await ResolveCure(generation);
        if (Stale(generation)) co_return;
    }
    // The source's shield is raised before the attack step, so it can already absorb the rebound
    // of this same action.
    if (Active() && Shield >= 1) {
        co_await ResolveShield(generation);
        if (Stale(generation)) co_return;
    }
    if (Active()) {
        co_await ResolveSacrifice(generation);
        if (Stale(generation)) co_return;
    }
    if (Active()) {
        co_await ResolvePoison(generation);
        if (Stale(generation)) co_return;
    }
    if (Active()) ResolveEnergy();
    if (Active()) ResolveShieldDamage();
    if (Active()) {
        co_await ResolveAttack(generation);
        if (Stale(generation)) co_return;
    }
    // Comes after the attack, so the shield gained here does not soften the hit just taken.
    if (Active() && TargetShield >= 1) {
        co_await ResolveTargetShield(generation);
        if (Stale(generation)) co_return;
    }
    if (Active()) {
        ResolveBuff();
        ResolvePoint();
        ResolvePick();
    }
    co_await eng::Seconds(StepSeconds);
    if (Stale(generation)) co_return;
    Release();
}

eng::Task<> DamageInfo::ResolveSelfDamage(uint32_t) {
    // Goes straight to hp; the source's shield does not absorb it.
    DataOf(Source).SetHp(DataOf(Source).Hp() - SelfDamage);
    Source->PlayAnimation(ECharactorAnimationType::Hurt);
    co_await eng::Seconds(StepSeconds);
}

eng::Task<> DamageInfo::ResolvePower(uint32_t) {
    // A link goes on even with zero power, because the step replaces the old power: a link without
    // Power blocks sets it to 0 unless the buff group handles the gain. The conversion has used
    // the old value by then.
    if (Power <= 0 && TriggerType != EBuffTriggerType::OnLink) co_return;
    CharactorData& source = DataOf(Source);
    BuffGroup* group = Source->Buff();
    if (!group || !group->GainPower(source, Power)) source.SetPower(Power);
    if (Power <= 0) co_return;
    BattleHooks::Instance().Particle(IconParticle, PowerEffect, PowerEffect, Source->Position());
    co_await eng::Seconds(StepSeconds);
}

eng::Task<> DamageInfo::ResolveCure(uint32_t) {
    DataOf(Source).SetHp(DataOf(Source).Hp() + Cure);
    // Judged by the cure on the record, not by the hp actually regained.
    if (Source->Type() == ECharactorType::Player && Cure >= GreatCure)
        BattleHooks::Instance().Achieve(AchievementId::GreatHeal);
    co_await eng::Seconds(StepSeconds);
}

eng::Task<> DamageInfo::ResolveShield(uint32_t) {
    DataOf(Source).SetShield(DataOf(Source).Shield() + Shield);
    BattleHooks::Instance().Particle(IconParticle, ShieldEffect, ShieldEffect, Source->Position());
    co_await eng::Seconds(StepSeconds);
}

eng::Task<> DamageInfo::ResolveSacrifice(uint32_t) {
    if (!Alive(Source)) co_return;
    if (Sacrifice >= 1) {
        // Only queued here, so the target receives the bleed after the attack has been resolved.
        AddSTBuff(BleedStem, Sacrifice, BleedLevel);
        BattleHooks::Instance().Particle(WorldParticle, BloodEffect, SacrificeSound, Source->Position());
    }
    // This wait happens even when nothing was sacrificed.
    co_await eng::Seconds(StepSeconds);
}

eng::Task<> DamageInfo::ResolvePoison(uint32_t generation) {
    if (PoisonDamage >= 1) {
        // PoisonDamage is what the source itself suffers, while Poison below is what it puts on
        // the target.
        DataOf(Source).SetHp(DataOf(Source).Hp() - PoisonDamage);
        BattleHooks::Instance().Particle(WorldParticle, PoisonEffect, PoisonSound, Source->Position());
        co_await eng::Seconds(StepSeconds);
        // Unlike the steps that end with their wait, this one goes on to use the record, so it has
        // to compare the generation itself.
        if (Stale(generation)) co_return;
    }
    if (Alive(Source) && Poison >= 1) AddSTBuff(PoisonStem, Poison, PoisonLevel);
    // The step starts with a living source, so an enemy found dead here has died during it.
    if (Source->Type() == ECharactorType::Enemy && Source->IsDeath())
        EventManager::Instance().Dispatch(EventName::OnPoisonKill);
}

void DamageInfo::ResolveEnergy() {
    // Only zero is skipped; a negative value goes through and lowers the source's energy.
    if (Energy == 0) return;
    BattleHooks::Instance().Particle(IconParticle, EnergyEffect, ChargeSound, Source->Position());
    DataOf(Source).SetEnergy(DataOf(Source).Energy() + Energy);
}

void DamageInfo::ResolveShieldDamage() {
    // Damage never heals or shields its target, whatever the buffs made of it.
    const int end = std::max(0, EndDamage);
    CharactorData& target = DataOf(Target);
    const int shield = target.Shield();
    if (shield >= 1) {
        if (shield >= end) {
            target.SetShield(shield - end);
        } else {
            // Only the part above the shield reaches hp: damage 8 against shield 5 adds 3 and
            // empties the shield, while shield 10 would keep 2. Adding preserves HpDamage the
            // filters put there, which the shield does not reduce.
            HpDamage += end - shield;
            target.SetShield(0);
        }
    } else {
        HpDamage += end;
    }
}

eng::Task<> DamageInfo::ResolveAttack(uint32_t generation) {
    const BattleHooks& hooks = BattleHooks::Instance();
    if (IsAttack()) {
        Source->PlayAnimation(ECharactorAnimationType::Attack);
        co_await eng::Seconds(StepSeconds);
        if (Stale(generation)) co_return;
    }
    // Keeps a negative value from healing the target through the subtraction below.
    HpDamage = std::max(0, HpDamage);
    CharactorData& target = DataOf(Target);
    CharactorData& source = DataOf(Source);
    target.SetHp(target.Hp() - HpDamage);
    if (Source->Type() == ECharactorType::Player && HpDamage >= HeavyHit) hooks.Achieve(AchievementId::HeavyHit);

    source.SetHp(source.Hp() + StolenHp);
    if (Source->Type() == ECharactorType::Player && StolenHp >= GreatSteal) hooks.Achieve(AchievementId::GreatHeal);
    if (StolenHp >= 1) hooks.Particle(WorldParticle, CureEffect, HealSound, Source->Position());

    // The target's hp has already been changed, so a target killed by this hit deals no rebound.
    if (Active() && ReboundDamage >= 1) {
        const int shield = source.Shield();
        if (shield >= ReboundDamage) {
            source.SetShield(shield - ReboundDamage);
            hooks.Sound(BlockSound);
        } else {
            source.SetShield(0);
            // The shield takes its share first: shield 4 against a rebound of 6 changes hp by 4 -
            // 6 = -2.
            source.SetHp(source.Hp() + shield - ReboundDamage);
            hooks.Sound(HeavySound);
        }
        Source->OnAttackEnd(*this);
    }

    // Any hp loss sounds heavy, and damage fully absorbed sounds blocked. An attack with no damage
    // at all goes by whether the target still has a shield.
    if (HpDamage >= 1) hooks.Sound(HeavySound);
    else if (EndDamage >= 1) hooks.Sound(BlockSound);
    else if (IsAttack()) hooks.Sound(target.Shield() < 1 ? HeavySound : BlockSound);

    // A fully blocked hit and an Attack link without damage also count as a hurt for the target.
    if (HpDamage > 0 || EndDamage > 0 || LinkBlockType == EBlockType::Attack) {
        Target->OnHurtEnd(*this);
        co_await eng::Seconds(StepSeconds);
    }
}

eng::Task<> DamageInfo::ResolveTargetShield(uint32_t) {
    DataOf(Target).SetShield(DataOf(Target).Shield() + TargetShield);
    BattleHooks::Instance().Particle(IconParticle, ShieldEffect, ShieldEffect, Target->Position());
    co_await eng::Seconds(StepSeconds);
}

void DamageInfo::HandOver(BuffQueue& queue, Charactor* source, Charactor* target) {
    BuffQueue leaving;
    // Emptying the queue first means that a buff queued while these are being attached cannot
    // disturb the loop.
    leaving.swap(queue);
    BuffGroup* group = target->Buff();
    for (auto& [stem, buff] : leaving) {
        // The group takes over the buff here; without a group it goes back to its pool.
        if (group) group->AddBuff(buff, source, target);
        else buff->Release();
    }
}

void DamageInfo::ResolveBuff() {
    // With a side dead the queues stay for the reset, which returns them to their pools.
    if (Source->IsDeath() || Target->IsDeath()) return;
    HandOver(SSBuffs, Source, Source);
    HandOver(STBuffs, Source, Target);
    HandOver(TSBuffs, Target, Source);
    HandOver(TTBuffs, Target, Target);
}

void DamageInfo::ResolvePoint() {
    // A negative Point takes link energy away.
    if (Point != 0) BattleHooks::Instance().AddLinkEnergy(Point);
}

void DamageInfo::ResolvePick() {
    if (Pick == 0) return;
    if (auto& draw = BattleHooks::Instance().AddChooseCard) draw(Pick);
}

}  // namespace game
