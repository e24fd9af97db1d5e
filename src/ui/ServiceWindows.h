#pragma once
// The windows of the online services (gift codes, the resume offer, the ad offer, the plea to rate
// the game), made known to the window templates.

namespace game {

/// Part of RegisterGameWindows.
void RegisterServiceWindows();

}  // namespace game
