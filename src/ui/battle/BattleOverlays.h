#pragma once
// Makes the battle's feedback overlays known to the templates: the floating texts, the icon
// effects and the played card, with the cells their templates name.

namespace game {

void RegisterBattleOverlays();

}  // namespace game
