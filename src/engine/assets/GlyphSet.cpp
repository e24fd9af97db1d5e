/*
 * Reads the baked JSON into a map from glyph name to path data and keeps one set per resolved file
 * path for the life of the program. Baked goes through Load, and Load through Parse, each logging
 * its own kind of failure and returning an empty set.
 */
#include "engine/assets/GlyphSet.h"
#include "engine/core/Storage.h"

#include "engine/assets/AssetPaths.h"
#include "engine/core/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

const GlyphSet& GlyphSet::Baked() {
    // Immutable data keyed by where it was read, so a test that moves the asset root reads its own.
    static auto* loaded = new std::map<std::filesystem::path, std::unique_ptr<GlyphSet>>;
    const auto path = AssetPaths::Resolve(BakedAddress);
    auto& slot = (*loaded)[path];
    // A failed load is stored as an empty set too, so its error is logged once and the file is not
    // tried again. The set sits behind a pointer and is never replaced, so returned references
    // stay valid.
    if (!slot) slot = std::make_unique<GlyphSet>(Load(path));
    return *slot;
}

GlyphSet GlyphSet::Load(const std::filesystem::path& path) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) {
        Log::Error("the glyph file {} is missing; the build bakes it from the atlases", path.string());
        return {};
    }
    return Parse(*text, path.string());
}

GlyphSet GlyphSet::Parse(std::string_view text, std::string_view what) {
    GlyphSet set;
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("glyphs") || !json["glyphs"].is_object()) {
        Log::Error("the glyph file {} is not a baked glyph set", what);
        return set;
    }
    for (const auto& [name, path] : json["glyphs"].items()) {
        // One bad entry costs only that glyph; the others are still added.
        if (path.is_string()) set.Add(name, path.get<std::string>());
        else Log::Error("the glyph file {}: glyph {} has no path", what, name);
    }
    return set;
}

const std::string* GlyphSet::Find(std::string_view name) const {
    auto found = mPaths.find(name);
    return found == mPaths.end() ? nullptr : &found->second;
}

}  // namespace eng
