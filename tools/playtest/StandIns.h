#pragma once
// Headless stand-ins for the windows a battle opens that have no template yet. Each is a window
// class registered with the window manager like any other, with a template of one line given to
// the template store, so the battle opens, shows and closes it by name exactly as it will the
// real one. A stand-in plays the rules the real window owns: the start window's pause and
// hand-shake, the battle screen's end-turn button and its hand drop, the relive choice; the rest
// open and do nothing.

#include <functional>
#include <string_view>

namespace playtest {

/// What a person at the relive window does.
enum class ReliveChoice { Decline, PayDiamonds };

/// The player's part in the stand-ins: the relive choice, and the hand drop at the end of the
/// turn (the battle screen's rule).
struct StandInHooks {
    std::function<ReliveChoice()> ChooseRelive;
    std::function<void()> DropHand;
};

/// Registers the stand-ins for every listed window that has no template file; once per boot,
/// before the game's scene is built.
void RegisterStandIns();
/// Set per battle; the stand-ins read them when they act.
StandInHooks& Hooks();

/// The battle screen's end-turn button: enabled between "OnEndTurnStateChange" true and false.
bool EndTurnEnabled();
/// Whether the input mask covers the screen.
bool MaskShown();
/// The windows stood in for, for the tool's report.
std::vector<std::string_view> StoodIn();

}  // namespace playtest
