/*
 * Gathers the glyph names used by the atlas files, looks each up in the package's JSON and writes
 * the path data found into one small JSON text. Problems are collected instead of stopping at the
 * first, so one run reports bad atlases, missing SVGs and unknown glyphs together. Only an
 * unreadable package ends the run early, since no glyph can be looked up without it. The result
 * counts as good only when the error list is still empty at the end.
 */
#include "engine/assets/GlyphBake.h"
#include "engine/core/Storage.h"

#include "engine/assets/SpriteDefinition.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace eng {
namespace {

/// An alias chain longer than this is a loop in the package.
constexpr int MaxAliasDepth = 4;

/// The `d` attribute of the glyph's one path; every glyph of the package is a single path.
std::optional<std::string> PathData(const std::string& body) {
    // The leading space keeps the marker from matching inside another attribute such as id="...".
    const std::string marker = " d=\"";
    const size_t start = body.find(marker);
    // A second marker means a second path, which one string of path data could not hold, so the
    // body is refused.
    if (start == std::string::npos || body.find(marker, start + 1) != std::string::npos) return std::nullopt;
    const size_t end = body.find('"', start + marker.size());
    if (end == std::string::npos) return std::nullopt;
    return body.substr(start + marker.size(), end - start - marker.size());
}

}  // namespace

GlyphBake BakeGlyphs(const std::filesystem::path& assetRoot, const std::filesystem::path& packageIcons) {
    GlyphBake bake;
    std::map<std::string, std::vector<std::string>> users;  // glyph name -> where each use is, for errors
    const auto folder = assetRoot / "Assets" / "SpriteAtlas";
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".spriteatlas") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the errors come out in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string atlasName = file.stem().string();
        auto text = ReadTextFile(file);
        if (!text) {
            bake.Errors.push_back(fmt::format("{}.spriteatlas: {} cannot be read", atlasName, file.string()));
            continue;
        }
        AtlasDefinition atlas = ParseAtlasDefinition(atlasName, *text, bake.Errors);
        for (const auto& sprite : atlas.Sprites) {
            const std::string prefix = SpriteProblemPrefix(atlasName, sprite.Name);
            // GlyphUses points into the sprite, so the name is copied into the map while the atlas
            // is still alive.
            for (const auto& [where, look] : sprite.GlyphUses()) users[look->Name].push_back(prefix + where);
            if (sprite.Kind == SpriteKind::Svg && !std::filesystem::exists(assetRoot / sprite.SvgAddress))
                bake.Errors.push_back(fmt::format("{}the SVG {} is missing", prefix, sprite.SvgAddress));
        }
    }

    auto package = ReadTextFile(packageIcons);
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    auto json = package ? nlohmann::json::parse(*package, nullptr, false) : nlohmann::json();
    if (!package || json.is_discarded() || !json.contains("icons")) {
        bake.Errors.push_back(fmt::format("the glyph package {} is missing or unreadable (scripts/setup.sh fetches it)",
                                          packageIcons.string()));
        return bake;
    }
    const auto& icons = json["icons"];
    const auto aliases = json.value("aliases", nlohmann::json::object());
    nlohmann::json glyphs = nlohmann::json::object();
    for (const auto& [name, usedBy] : users) {
        std::string source = name;
        // Follows parents until a real icon turns up, at most four steps. A loop therefore ends
        // with a name that is still no icon and is reported below.
        for (int depth = 0; !icons.contains(source) && aliases.contains(source) && depth < MaxAliasDepth; ++depth)
            source = aliases[source].value("parent", "");
        if (!icons.contains(source)) {
            for (const auto& where : usedBy)
                bake.Errors.push_back(fmt::format("{}: the glyph \"{}\" is not in the glyph set", where, name));
            continue;
        }
        auto path = PathData(icons[source].value("body", ""));
        if (!path) {
            bake.Errors.push_back(fmt::format("the glyph \"{}\" is not a single path", name));
            continue;
        }
        // Stored under the name the atlas uses, not the icon an alias led to, because GlyphSet is
        // later searched by the atlas's name.
        glyphs[name] = *path;
        // The map of users is ordered by name, which is what leaves Used sorted.
        bake.Used.push_back(name);
    }
    nlohmann::json baked = {{"source", "@iconify-json/game-icons 1.2.4, CC BY 3.0"}, {"glyphs", glyphs}};
    bake.Baked = baked.dump(1);
    bake.Ok = bake.Errors.empty();
    return bake;
}

}  // namespace eng
