#pragma once
// The load-time check of the event and map-action tables. A table that breaks a rule the options
// rely on is refused as a whole, with one line per fault naming the file and the row: every id a
// row names (an action, a card, a piece of equipment, an enemy, a buff, a text) exists; every
// parameter its class reads is there; every event can be left; no chain of fixed follow-ups
// comes back to itself; and the run-start options can be taken by a hero who has just set out.

#include <string>
#include <vector>

namespace game {

class ConfigManager;

/// Every fault of the two tables against the others; empty when they can be played.
std::vector<std::string> CheckMapTables(const ConfigManager& config);

}  // namespace game
