#pragma once
// Headless stand-ins for the windows a battle opens that have no template yet. Each is a window
// class registered with the window manager like any other, with a template of one line given to
// the template store, so the battle opens, shows and closes it by name exactly as it will the
// real one. A stand-in plays the rules the real window owns, through the battle's controller as
// the real window will: the start window's pause and hand-shake and the relive choice. The
// battle screen's own rules (the end-turn button, the hand drop) live in the controller already,
// so its stand-in, like the rest, only opens and closes.

#include <functional>
#include <string_view>
#include <vector>

namespace playtest {

/// What a person at the relive window does.
enum class ReliveChoice { Decline, PayDiamonds };

/// The player's part in the stand-ins.
struct StandInHooks {
    std::function<ReliveChoice()> ChooseRelive;
};

/// Registers the stand-ins for every listed window that has no template file; once per boot,
/// before the game's scene is built.
void RegisterStandIns();
/// Set per battle; the stand-ins read them when they act.
StandInHooks& Hooks();

/// Whether the input mask covers the screen.
bool MaskShown();
/// The windows stood in for, for the tool's report.
std::vector<std::string_view> StoodIn();

}  // namespace playtest
