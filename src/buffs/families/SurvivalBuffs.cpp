// The buffs the battle core itself looks for: the two once-per-run revivals, the healing that
// strengthens one of them, and the protein bar that lets power build up.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "run/PlayerModel.h"
#include "shell/core/Model.h"

#include <algorithm>

namespace game {

namespace {

using namespace buffs;

/// A revival the death check uses once per run; attached again after its use, it stays off.
template <bool PlayerModel::*Used>
class OncePerRunBuff : public BuffBase {
public:
    void Attach(Charactor* source, Charactor* target) override {
        BuffBase::Attach(source, target);
        if (Model::Instance().Player().*Used) SetEnable(false);
    }
    bool Revive(CharactorData& holder) final {
        bool& used = Model::Instance().Player().*Used;
        if (used || !Enable()) return false;
        Rise(holder);
        SetEnable(false);
        used = true;
        return true;
    }

protected:
    /// What the revival leaves the holder with.
    virtual void Rise(CharactorData& holder) = 0;
};

/// Rises with its stacks in percent of the maximum, more with the healing boost.
class BandageBuff final : public OncePerRunBuff<&PlayerModel::BandageUse> {
    void Rise(CharactorData& holder) override {
        int share = StackCount();
        if (BuffBase* rapid = Holds(Target(), "RapidHeal"))
            share = Percent::FloorIntPct(share, rapid->StackCount() + int(Percent::Whole));
        holder.SetHp(Percent::FloorPct(share, holder.MaxHp()));
    }
};

/// Rises at full health, with the maximum cut to its stacks in percent for the rest of the run.
class GeckoTailBuff final : public OncePerRunBuff<&PlayerModel::GeckoTailUse> {
    void Rise(CharactorData& holder) override {
        const int kept = Percent::FloorPct(holder.MaxHp(), StackCount());
        // The cut lasts the run: only the hero's own account follows it.
        Model::Instance().Player().ChangeRunMaxHp(holder, kept - holder.MaxHp(), false);
        holder.SetHp(holder.MaxHp());
    }
};

/// Healing and drained hit points of the holder raised by its stacks in percent.
class RapidHealBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { record.Cure = Raised(record.Cure); }
    void BackDamageFilter(DamageInfo& record) override { record.StolenHp = Raised(record.StolenHp); }
    int Raised(int amount) const {
        return Percent::CheckedFloor(float(StackCount() + int(Percent::Whole)) * float(amount) / Percent::Whole);
    }
};

/// The power step adds to the holder's power instead of replacing it; power already built up
/// loses value 0 of what it reaches.
class ProteinBarBuff final : public BuffBase {
    bool GainPower(CharactorData& holder, int gained) override {
        const int before = holder.Power();
        holder.SetPower(before + gained);
        if (before != 0) holder.SetPower(std::max(0, holder.Power() - GetValue(0)));
        return true;
    }
};

}  // namespace

void RegisterSurvivalBuffs(BuffRegistry& registry) {
    registry.Add<BandageBuff>("Bandage");
    registry.Add<GeckoTailBuff>("GeckoTail");
    registry.Add<RapidHealBuff>("RapidHeal");
    registry.Add<ProteinBarBuff>("ProteinBar");
    BuffRowRules::Declare("ProteinBar", BuffRowNeeds().ReadsValues(1));
}

}  // namespace game
