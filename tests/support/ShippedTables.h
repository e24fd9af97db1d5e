#pragma once
// Loads the tables the game ships, as start-up does, for tests that check the shipped content.

#include "engine/host/Engine.h"
#include "shell/config/ConfigManager.h"

#include <string>

namespace testing_support {

/// Loads every table from disk and steps the engine until they have arrived; the empty text, or
/// what stopped the load.
inline std::string LoadShippedTables(eng::Engine& engine) {
    bool finished = false;
    std::string failure;
    game::ConfigManager::Instance().Initialize([&] { finished = true; },
                                               [&](const std::string& message) { failure = message; });
    engine.RunUntil([&] { return finished || !failure.empty(); }, 10);
    if (finished) return {};
    return failure.empty() ? std::string("the tables did not arrive") : failure;
}

}  // namespace testing_support
