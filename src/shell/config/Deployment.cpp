/*
 * Reads the JSON settings on construction into a flat text map that Get searches; a later Load
 * replaces the whole map rather than merging into it.
 */
#include "shell/config/Deployment.h"
#include "engine/core/Storage.h"

#include "engine/assets/AssetPaths.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace game {

Deployment::Deployment() {
    const std::optional<std::string> text = eng::ReadTextFile(eng::AssetPaths::Resolve(Address));
    if (!text) return;  // No file is a deployment without online services.
    Load(*text);
}

void Deployment::Load(std::string_view text) {
    mValues.clear();
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // test below instead of throwing.
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        eng::Log::Error("{} is not a JSON object; the deployment settings stay empty", Address);
        return;
    }
    for (auto& [key, value] : root.items()) {
        if (value.is_string()) mValues.emplace(key, value.get<std::string>());
        else if (value.is_number_integer()) mValues.emplace(key, std::to_string(value.get<long long>()));
        else eng::Log::Warning("{}: \"{}\" is not a text and is ignored", Address, key);
    }
}

std::string Deployment::Get(std::string_view key) const {
    auto found = mValues.find(std::string(key));
    return found == mValues.end() ? std::string() : found->second;
}

}  // namespace game
