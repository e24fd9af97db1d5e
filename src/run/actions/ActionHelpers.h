#pragma once
// What the map actions share: the hero outside and inside battles, its deck, the run's random
// stream, the gold particle, the card windows and the equipment draws. Only the action families
// include it.

#include "battle/deck/CardPickManager.h"
#include "shell/core/Enums.h"

#include <string_view>

namespace eng {
class Random;
}

namespace game {

class Charactor;
class CharactorData;
class EquipModel;

namespace actions {

/// The run's hero, or none before the battle has made it (logged, once per call).
Charactor* Hero();
CharactorData* HeroData();
/// The hero wears the piece; false without a hero.
bool HeroWears(int equipId);

eng::Random& RunRandom();
/// From `min` to `max` - 1; `min` when the range is empty.
int Range(int min, int max);

/// The run deck.
const CardList& Deck();

/// The gold particle and its sound, at the middle of the screen.
void PlayGoldParticle();
/// The card list in a mode of choice, on the pop layer.
void OpenCardList(ECardCellShowType type);

/// Gives the hero a piece unless it is 0, has no row or is already worn; true when it was given.
bool GiveEquip(int equipId);
/// A random piece of common to rare: a random one of the three rarities, or another of them when
/// that one's pool is empty. 0 when all three are empty.
int DrawDropEquip();
/// Some piece of common to rare is left to draw.
bool DropEquipLeft();

}  // namespace actions
}  // namespace game
