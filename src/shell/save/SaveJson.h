#pragma once
// A save record as JSON, field names and order as in the save format: for savetool's
// dump and for comparing the binary format with a JSON writer. Maps become objects keyed by the
// decimal key, in the map's own order; strings become UTF-8.

#include "shell/save/GameData.h"

#include <nlohmann/json.hpp>

namespace game {

nlohmann::ordered_json ToJson(const GameData& record);

}  // namespace game
