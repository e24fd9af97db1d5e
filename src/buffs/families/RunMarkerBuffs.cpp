// Marks that equipment leaves on the hero for the run's rooms to find: the rewards, the shop, the
// spring, the events and the slot machine look them up by stem and read their stacks. They have
// no hooks of their own.

#include "buffs/BuffBase.h"
#include "buffs/families/Families.h"

namespace game {

namespace {

/// A battle's gold reward grows by the stacks.
class GoldenHandBuff final : public BuffBase {};
/// Entering a shop heals by the stacks.
class ShopRestBuff final : public BuffBase {};
/// Entering an event room gives the stacks in gold.
class EventRoomGoldBuff final : public BuffBase {};
/// A spin of the slot machine costs half.
class SlotMachineBuff final : public BuffBase {};
/// Removing a card in the shop costs the stacks.
class SmileMaskBuff final : public BuffBase {};
/// Attack cards won in events come upgraded, and offered ones always are.
class FireEggBuff final : public BuffBase {};
/// Skill cards likewise.
class PoisonEggBuff final : public BuffBase {};
/// Ability cards likewise.
class FrozenEggBuff final : public BuffBase {};
/// The card reward also offers greatest health by the stacks.
class BuffPickMaxHpBuff final : public BuffBase {};
/// A rest at the spring heals the stacks more.
class ExtraHealBuff final : public BuffBase {};
/// After a rest at the spring, greatest health grows by the stacks.
class RestBuff final : public BuffBase {};
/// After a rest at the spring, a card reward instead of the spring's other choices.
class RestPickBuff final : public BuffBase {};
/// The spring offers a dig for a piece of equipment.
class RestDigBuff final : public BuffBase {};
/// Counts for the event choices that ask for it by its table id.
class PlagueShieldBuff final : public BuffBase {};

}  // namespace

void RegisterRunMarkerBuffs(BuffRegistry& registry) {
    registry.Add<BuffPickMaxHpBuff>("BuffPickMaxHp");
    registry.Add<EventRoomGoldBuff>("EventRoomGold");
    registry.Add<ExtraHealBuff>("ExtraHeal");
    registry.Add<FireEggBuff>("FireEgg");
    registry.Add<FrozenEggBuff>("FrozenEgg");
    registry.Add<GoldenHandBuff>("GoldenHand");
    registry.Add<PlagueShieldBuff>("PlagueShield");
    registry.Add<PoisonEggBuff>("PoisonEgg");
    registry.Add<RestBuff>("Rest");
    registry.Add<RestDigBuff>("RestDig");
    registry.Add<RestPickBuff>("RestPick");
    registry.Add<ShopRestBuff>("ShopRest");
    registry.Add<SlotMachineBuff>("SlotMachine");
    registry.Add<SmileMaskBuff>("SmileMask");
}

}  // namespace game
