// The one list of buff families; each family registers its classes by stem.

#include "buffs/BuffModel.h"
#include "buffs/families/Families.h"

namespace game {

// Passes one registry through the family functions in turn, so what they add gathers in a single
// place. No call returns a result that is checked here. A new family needs its own call in this
// list, since nothing else in the function would reach its classes.
void RegisterBuffClasses(BuffRegistry& registry) {
    RegisterHarmOverTimeBuffs(registry);
    RegisterDamageScalingBuffs(registry);
    RegisterStrengthBuffs(registry);
    RegisterEnergyAndBanBuffs(registry);
    RegisterSurvivalBuffs(registry);
    RegisterEnemyMindBuffs(registry);
    RegisterBattleRuleBuffs(registry);
    RegisterHandAndPileBuffs(registry);
    RegisterBoardGrantBuffs(registry);
    RegisterClearRewardBuffs(registry);
    RegisterRetaliationBuffs(registry);
    RegisterAfflictionBuffs(registry);
    RegisterEquipmentCounterBuffs(registry);
    RegisterRunMarkerBuffs(registry);
    RegisterBoardControlBuffs(registry);
    RegisterLinkEnergyBuffs(registry);
    RegisterDamageRaisingBuffs(registry);
    RegisterStrengthGrantingBuffs(registry);
    RegisterEnergyPowerDispelBuffs(registry);
    RegisterShieldBuffs(registry);
    RegisterLifeAndDrainBuffs(registry);
}

}  // namespace game
