// Energy and link energy handed over later, and the statuses that keep attack blocks from being
// linked.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "engine/host/Engine.h"

namespace game {

namespace {

using namespace buffs;

/// Every record of the holder gains energy by its stacks.
class AutoEnergyBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { record.Energy += StackCount(); }
};

/// Energy for the holder's next record, spent there.
class DelayEnergyBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override {
        if (StackCount() <= 0) return;
        record.Energy += StackCount();
        ClearStack();
    }
};

/// Link energy, value 0 per stack, on the holder's next record.
class DelayPointBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo&) override {
        if (StackCount() <= 0) return;
        BattleHooks::Instance().AddLinkEnergy(GetValue(0) * StackCount());
        ClearStack();
    }
};

/// Attack blocks cannot be linked while any ban is held, by either side, whichever of them
/// ends first. Each holding counts once, so the board's set is cleared by the last one to go.
class AttackBan {
public:
    static void Take() {
        if (!sResetRegistered) {
            // The count belongs to one game; the next game of the process starts with none.
            sResetRegistered = true;
            eng::Engine::AtShutdown([] {
                sHeld = 0;
                sResetRegistered = false;
            });
        }
        if (sHeld++ == 0) BattleHooks::Instance().DisableBlockType(EBlockType::Attack);
    }
    static void Give() {
        if (sHeld == 0) return;
        if (--sHeld == 0) BattleHooks::Instance().EnableBlockType(EBlockType::Attack);
    }

private:
    static inline int sHeld = 0;
    static inline bool sResetRegistered = false;
};

/// Blind and Disarm: no attack links while held; they wear off at the holder's turn ends.
class AttackBanBuff : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        if (!mBanning) {
            mBanning = true;
            AttackBan::Take();
        }
    }
    void Disattach() override {
        if (mBanning) {
            mBanning = false;
            AttackBan::Give();
        }
        BuffBase::Disattach();
    }
    void SourceDamageFilter(DamageInfo& record) override {
        if (IsTrigger(record, EBuffTriggerType::OnTurnEnd)) Stack(-1);
    }

private:
    bool mBanning = false;
};

class BlindBuff final : public AttackBanBuff {};
class DisarmBuff final : public AttackBanBuff {};

}  // namespace

void RegisterEnergyAndBanBuffs(BuffRegistry& registry) {
    registry.Add<AutoEnergyBuff>("AutoEnergy");
    registry.Add<DelayEnergyBuff>("DelayEnergy");
    registry.Add<DelayPointBuff>("DelayPoint");
    registry.Add<BlindBuff>("Blind");
    registry.Add<DisarmBuff>("Disarm");
    BuffRowRules::Declare("AutoEnergy", BuffRowNeeds().KeptFromPreviews().CountingTurns());
    BuffRowRules::Declare("DelayEnergy", BuffRowNeeds().KeptFromPreviews());
    BuffRowRules::Declare("DelayPoint", BuffRowNeeds().ReadsValues(1).KeptFromPreviews());
    for (const char* stem : {"Blind", "Disarm"})
        BuffRowRules::Declare(stem, BuffRowNeeds().StackingAs(AddingStacks).TriggeredBy(
                                        {EBuffTriggerType::OnBattle, EBuffTriggerType::OnTurnEnd}));
}

}  // namespace game
