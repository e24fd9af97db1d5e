#pragma once
// A playtest run: boots the real game headless once, to its lobby, then plays each battle in a
// process of its own forked from that booted game, so that every battle starts from the same
// state, a crash or a hang ends only its battle, and battle i played alone plays exactly as it
// did in the run. Several battles play side by side, one process each, and what each prints
// reaches the output in battle order, so the lines are the same however many run at once. Prints
// a line per battle, every fault with the command that replays it, the speed and the totals. Watched, the one battle is played in the tool's own process in a real
// window at normal speed instead, with the same lines.

#include "Options.h"

#include <ostream>

namespace playtest {

/// Plays the run; the exit code: 0 without faults, 1 with faults, 2 when the game did not boot.
int RunPlaytest(const Options& options, std::ostream& out);

}  // namespace playtest
