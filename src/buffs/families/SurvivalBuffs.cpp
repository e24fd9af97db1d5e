// The buffs the battle core itself looks for: the two once-per-run revivals, the healing that
// strengthens one of them, and the protein bar that lets power build up.

#include "buffs/BuffHelpers.h"
#include "buffs/BuffRowRules.h"
#include "buffs/families/Families.h"
#include "run/PlayerModel.h"
#include "shell/core/Model.h"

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
};

class BandageBuff final : public OncePerRunBuff<&PlayerModel::BandageUse> {};
class GeckoTailBuff final : public OncePerRunBuff<&PlayerModel::GeckoTailUse> {};

/// Healing and drained hit points of the holder raised by its stacks in percent.
class RapidHealBuff final : public BuffBase {
    void SourceDamageFilter(DamageInfo& record) override { record.Cure = Raised(record.Cure); }
    void BackDamageFilter(DamageInfo& record) override { record.StolenHp = Raised(record.StolenHp); }
    int Raised(int amount) const {
        return Percent::CheckedFloor(float(StackCount() + int(Percent::Whole)) * float(amount) / Percent::Whole);
    }
};

/// Marker: the power step adds to the holder's power instead of replacing it.
class ProteinBarBuff final : public BuffBase {};

}  // namespace

void RegisterSurvivalBuffs(BuffRegistry& registry) {
    registry.Add<BandageBuff>("Bandage");
    registry.Add<GeckoTailBuff>("GeckoTail");
    registry.Add<RapidHealBuff>("RapidHeal");
    registry.Add<ProteinBarBuff>("ProteinBar");
    BuffRowRules::Declare("ProteinBar", BuffRowNeeds().ReadsValues(1));
}

}  // namespace game
