#pragma once
// Headless stand-ins for the windows a battle opens that have no template yet. Each is a window
// class registered with the window manager like any other, with a template of one line given to
// the template store, so the battle opens, shows and closes it by name exactly as it will the
// real one. The battle screen's own rules (the end-turn button, the hand drop) live in the
// battle's controller, so its stand-in, like the rest, only opens and closes. A window whose
// template exists is played through the real thing.

#include <string_view>
#include <vector>

namespace playtest {

/// Registers the stand-ins for every listed window that has no template file; once per boot,
/// before the game's scene is built.
void RegisterStandIns();

/// The windows stood in for, for the tool's report.
std::vector<std::string_view> StoodIn();

}  // namespace playtest
