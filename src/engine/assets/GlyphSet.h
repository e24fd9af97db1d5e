#pragma once
// The glyphs the atlases use, as the build baked them out of the glyph package: each one path
// drawn in a square box. The game reads only this baked file, never the whole package.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class GlyphSet {
public:
    /// Side of the square every glyph path is drawn in.
    static constexpr float Box = 512;
    /// Where the build writes the glyphs in use, below the asset root.
    static constexpr std::string_view BakedAddress = "Baked/Glyphs.json";

    /// The baked set beside the program, read once per asset root; empty, with an error logged,
    /// when it is missing or unreadable.
    static const GlyphSet& Baked();

    /// Reads a baked file; a missing or malformed one gives an empty set and a logged error.
    static GlyphSet Load(const std::filesystem::path& path);
    /// From the baked file's text; `what` names it in errors.
    static GlyphSet Parse(std::string_view text, std::string_view what);

    /// The path data of a glyph, or null when the set does not hold it.
    const std::string* Find(std::string_view name) const;
    size_t Count() const { return mPaths.size(); }
    const std::map<std::string, std::string, std::less<>>& Paths() const { return mPaths; }

    void Add(std::string name, std::string pathData) { mPaths.insert_or_assign(std::move(name), std::move(pathData)); }

private:
    std::map<std::string, std::string, std::less<>> mPaths;
};

}  // namespace eng
