// The one list of map action families; each family registers its classes by stem.

#include "run/actions/MapActionModel.h"
#include "run/actions/families/Families.h"

namespace game {

void RegisterMapActionClasses(MapActionRegistry& registry) {
    RegisterGoldActions(registry);
    RegisterHpActions(registry);
    RegisterCardActions(registry);
    RegisterCardChoiceActions(registry);
    RegisterEquipActions(registry);
    RegisterBattleActions(registry);
}

}  // namespace game
