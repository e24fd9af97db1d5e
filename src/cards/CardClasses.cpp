// The one list of card families; each family registers its classes by stem.

#include "cards/CardModel.h"
#include "cards/families/Families.h"

namespace game {

void RegisterCardClasses(CardRegistry& registry) {
    RegisterAttackCards(registry);
    RegisterDefenceCards(registry);
    RegisterPointCards(registry);
    RegisterBoardCards(registry);
    RegisterCurseAndAttributeCards(registry);
}

}  // namespace game
