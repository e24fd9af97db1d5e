/*
 * Parses the JSON of an atlas into sprite definitions and describes each problem in words. For
 * each sprite, Resolved first lays its fields over those of its styles, then ReadSprite checks and
 * reads the merged object through one reader per part. The readers report to a shared Problems
 * object and carry on with a default, so that one pass finds as many mistakes as possible. A
 * sprite with any problem is left out, while its neighbours are still read.
 */
#include "engine/assets/SpriteDefinition.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

/// Styles may build on styles; deeper than this is a loop.
constexpr int MaxStyleDepth = 8;

/// Collects what is wrong with one sprite, so a sprite with any problem can be left out whole.
struct Problems {
    // Views, not copies: both names must outlive this object, which is made anew for each sprite
    // in the parsing loop.
    std::string_view Atlas;
    std::string_view Sprite;
    // The caller's list, shared by all sprites of the atlas, so its being non-empty says nothing
    // about this sprite; Any does.
    std::vector<std::string>& Errors;
    bool Any = false;

    void Add(const std::string& text) {
        Errors.push_back(SpriteProblemPrefix(Atlas, Sprite) + text);
        Any = true;
    }
};

/// `where` is empty for the sprite's own fields.
void CheckKeys(const Json& object, std::initializer_list<std::string_view> known, std::string_view where,
               Problems& problems) {
    // An unknown field fails the sprite, so a misspelt name cannot quietly leave a default in
    // place. In a plate, a field "colour" is reported as: plate: unknown field "colour".
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            problems.Add(fmt::format("{}{}unknown field \"{}\"", where, where.empty() ? "" : ": ", key));
}

/// An `[x, y]` pair of numbers; false, with the problem told, for anything else.
bool ReadPair(const Json& object, const char* key, float& x, float& y, std::string_view where, Problems& problems) {
    // A missing pair is no problem; x and y keep the values the caller had in them.
    if (!object.contains(key)) return false;
    const auto& pair = object[key];
    if (pair.is_array() && pair.size() == 2 && pair[0].is_number() && pair[1].is_number()) {
        x = pair[0].get<float>();
        y = pair[1].get<float>();
        return true;
    }
    problems.Add(fmt::format("{}.{} should be [x, y]", where, key));
    return false;
}

/// A text field, or `fallback` when it is missing or not text (which the reader then reports).
std::string StringOr(const Json& object, const char* key, const char* fallback) {
    // The key is tested first because reading a missing key from a const object is undefined in
    // this JSON library.
    return object.contains(key) && object[key].is_string() ? object[key].get<std::string>() : std::string(fallback);
}

// Empty text passes, so callers check the length first. The unsigned parameter keeps isxdigit
// within its defined range.
bool IsHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Splits a colour into six-digit hex and an opacity. "#ff000080" gives "#ff0000" and 128 / 255,
// about 0.5; without the last two digits the opacity is 1. A bad value is reported and the
// untouched default returned, which is harmless because the sprite is then dropped.
PaintColor ReadColor(const Json& value, std::string_view what, Problems& problems) {
    PaintColor color;
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    if (text.size() != 7 && text.size() != 9) {
        problems.Add(fmt::format("{} should be a colour \"#rrggbb\" or \"#rrggbbaa\", not {}", what, value.dump()));
        return color;
    }
    if (text[0] != '#' || !IsHex(std::string_view(text).substr(1))) {
        problems.Add(fmt::format("{} should be a colour \"#rrggbb\" or \"#rrggbbaa\", not {}", what, value.dump()));
        return color;
    }
    color.Hex = text.substr(0, 7);
    color.Opacity = text.size() == 9 ? float(std::stoi(text.substr(7, 2), nullptr, 16)) / 255.0f : 1.0f;
    // ReadPlate and ReadGlyph look at this flag to choose their default widths.
    color.None = false;
    return color;
}

// Accepts a single colour, a list of colours, or an object with colors and a direction.
Paint ReadPaint(const Json& value, std::string_view what, Problems& problems) {
    Paint paint;
    // Points at the value itself or, for an object, at its colors member, so the short and long
    // forms share the checks below.
    const Json* colors = &value;
    if (value.is_object()) {
        CheckKeys(value, {"colors", "direction"}, what, problems);
        static const std::pair<std::string_view, PaintDirection> directions[] = {
            {"vertical", PaintDirection::Vertical},
            {"horizontal", PaintDirection::Horizontal},
            {"diagonal", PaintDirection::Diagonal},
            {"radial", PaintDirection::Radial}};
        // Vertical stands in only for a missing direction, not for one that is present but is not
        // text.
        const std::string direction = StringOr(value, "direction", value.contains("direction") ? "" : "vertical");
        auto found = std::find_if(std::begin(directions), std::end(directions),
                                  [&](const auto& entry) { return entry.first == direction; });
        if (found == std::end(directions)) problems.Add(fmt::format("{}: unknown direction \"{}\"", what, direction));
        else paint.Direction = found->second;
        if (!value.contains("colors")) {
            problems.Add(fmt::format("{} has no colors", what));
            return paint;
        }
        colors = &value["colors"];
    }
    if (colors->is_string()) {
        paint.Colors.push_back(ReadColor(*colors, what, problems));
    } else if (colors->is_array() && !colors->empty()) {
        // Each entry is checked by itself, so a list with two bad colours gives two problems.
        for (const auto& color : *colors) paint.Colors.push_back(ReadColor(color, what, problems));
    } else {
        problems.Add(fmt::format("{} should be a colour or a list of colours", what));
    }
    return paint;
}

// A missing number silently becomes the fallback; one of the wrong type also does, but is reported
// and so fails the sprite.
float ReadNumber(const Json& object, const char* key, float fallback, std::string_view where, Problems& problems) {
    if (!object.contains(key)) return fallback;
    if (!object[key].is_number()) {
        problems.Add(fmt::format("{}.{} should be a number", where, key));
        return fallback;
    }
    return object[key].get<float>();
}

/// A length as a fraction of the shorter side: beyond half of it nothing would be left.
float ReadFraction(const Json& object, const char* key, float fallback, std::string_view where, Problems& problems) {
    const float value = ReadNumber(object, key, fallback, where, problems);
    // Both ends are allowed: 0.5 passes and 0.6 is reported. The fallback takes the same test when
    // the field is missing, so defaults must lie in this range too.
    if (value < 0 || value > 0.5f) {
        problems.Add(fmt::format("{}.{} is a fraction of the shorter side, 0 to 0.5, not {}", where, key, value));
        return fallback;
    }
    return value;
}

PaintColor ReadOptionalColor(const Json& object, const char* key, std::string_view where, Problems& problems) {
    if (!object.contains(key)) return {};
    return ReadColor(object[key], fmt::format("{}.{}", where, key), problems);
}

// The set is built once and is sorted, so the list of shapes in ReadPlate's error message comes
// out in alphabetical order.
const std::set<std::string, std::less<>>& PlateShapes() {
    static const std::set<std::string, std::less<>> shapes = {
        "roundRect", "circle", "pill", "hexagon", "diamond", "octagon", "shield", "triangle", "pentagon", "drop",
        "star", "cross", "tag", "pillTall", "pillWide"};
    return shapes;
}

PlateLook ReadPlate(const Json& value, Problems& problems) {
    PlateLook plate;
    if (!value.is_object()) {
        problems.Add("plate should be an object");
        return plate;
    }
    CheckKeys(value,
              {"shape", "fill", "border", "borderWidth", "radius", "gloss", "lip", "lipDepth", "rim", "rimWidth"},
              "plate", problems);
    plate.Shape = StringOr(value, "shape", "");
    if (!PlateShapes().contains(plate.Shape)) {
        std::string known;
        for (const auto& shape : PlateShapes()) known += (known.empty() ? "" : ", ") + shape;
        problems.Add(fmt::format("plate shape \"{}\" is not one of {}", plate.Shape, known));
    }
    if (value.contains("fill")) plate.Fill = ReadPaint(value["fill"], "plate.fill", problems);
    else problems.Add("plate has no fill");
    plate.Border = ReadOptionalColor(value, "border", "plate", problems);
    // The colour has to be read before its width, since it decides the default: a border colour
    // without a width gets 0.04 of the shorter side, and no colour gives 0. The lip and rim below
    // work the same way.
    plate.BorderWidth = ReadFraction(value, "borderWidth", plate.Border.None ? 0.0f : 0.04f, "plate", problems);
    // Passing the field's own value as the fallback keeps the default set in the struct.
    plate.Radius = ReadFraction(value, "radius", plate.Radius, "plate", problems);
    plate.Gloss = ReadNumber(value, "gloss", plate.Gloss, "plate", problems);
    plate.Lip = ReadOptionalColor(value, "lip", "plate", problems);
    plate.LipDepth = ReadFraction(value, "lipDepth", plate.Lip.None ? 0.0f : 0.06f, "plate", problems);
    plate.Rim = ReadOptionalColor(value, "rim", "plate", problems);
    plate.RimWidth = ReadFraction(value, "rimWidth", plate.Rim.None ? 0.0f : 0.015f, "plate", problems);
    return plate;
}

/// A glyph, badge or layer; layers take a few fields more.
GlyphLook ReadGlyph(const Json& value, std::string_view where, bool layer, Problems& problems) {
    // Serves the main glyph, the badge and the layers; the flag changes only the allowed fields
    // and the default padding.
    GlyphLook glyph;
    if (!value.is_object()) {
        problems.Add(fmt::format("{} should be an object", where));
        return glyph;
    }
    if (layer)
        CheckKeys(value,
                  {"name", "fill", "outline", "outlineWidth", "padding", "offset", "scale", "rotation", "flip",
                   "opacity", "rim", "rimWidth"},
                  where, problems);
    else
        CheckKeys(value,
                  {"name", "fill", "outline", "outlineWidth", "padding", "offset", "scale", "rotation", "flip", "disc"},
                  where, problems);
    glyph.Name = StringOr(value, "name", "");
    if (glyph.Name.empty()) problems.Add(fmt::format("{} has no name", where));
    if (value.contains("fill")) glyph.Fill = ReadPaint(value["fill"], fmt::format("{}.fill", where), problems);
    else problems.Add(fmt::format("{} has no fill", where));
    glyph.Outline = ReadOptionalColor(value, "outline", where, problems);
    glyph.OutlineWidth = ReadFraction(value, "outlineWidth", glyph.Outline.None ? 0.0f : 0.04f, where, problems);
    // Must come before the read below, which uses the current padding as its fallback, so that a
    // layer without padding fills its box.
    if (layer) glyph.Padding = 0;
    glyph.Padding = ReadFraction(value, "padding", glyph.Padding, where, problems);
    ReadPair(value, "offset", glyph.OffsetX, glyph.OffsetY, where, problems);
    glyph.Scale = ReadNumber(value, "scale", glyph.Scale, where, problems);
    // Zero is refused but 1 is allowed, so a glyph can be shrunk and never enlarged.
    if (glyph.Scale <= 0 || glyph.Scale > 1) problems.Add(fmt::format("{}.scale should be above 0 and at most 1", where));
    glyph.Rotation = ReadNumber(value, "rotation", 0, where, problems);
    // The type is tested first because value() throws when the stored value is not a boolean.
    if (value.contains("flip") && !value["flip"].is_boolean()) problems.Add(fmt::format("{}.flip should be true or false", where));
    else glyph.FlipX = value.value("flip", false);
    // Disc, opacity and rim are read for all glyphs without asking the kind. One that does not
    // belong has already been reported by CheckKeys, so the sprite is dropped anyway.
    glyph.Disc = ReadOptionalColor(value, "disc", where, problems);
    glyph.Opacity = ReadNumber(value, "opacity", glyph.Opacity, where, problems);
    if (glyph.Opacity < 0 || glyph.Opacity > 1) problems.Add(fmt::format("{}.opacity should be 0 to 1", where));
    glyph.Rim = ReadOptionalColor(value, "rim", where, problems);
    glyph.RimWidth = ReadFraction(value, "rimWidth", glyph.Rim.None ? 0.0f : 0.012f, where, problems);
    return glyph;
}

ShadowLook ReadShadow(const Json& value, Problems& problems) {
    ShadowLook shadow;
    if (!value.is_object()) {
        problems.Add("shadow should be an object");
        return shadow;
    }
    CheckKeys(value, {"color", "size", "offset"}, "shadow", problems);
    if (value.contains("color")) shadow.Color = ReadColor(value["color"], "shadow.color", problems);
    else shadow.Color = PaintColor{"#000000", 0.55f, false};
    // The range is tested only when a pair was really read, so a malformed size is reported once
    // and a missing one keeps its defaults.
    if (ReadPair(value, "size", shadow.Width, shadow.Height, "shadow", problems) &&
        (shadow.Width <= 0 || shadow.Height <= 0 || shadow.Width > 1 || shadow.Height > 1))
        problems.Add("shadow.size is [width, height] as fractions of the shorter side, above 0 and at most 1");
    ReadPair(value, "offset", shadow.OffsetX, shadow.OffsetY, "shadow", problems);
    return shadow;
}

GlowLook ReadGlow(const Json& value, Problems& problems) {
    GlowLook glow;
    if (!value.is_object()) {
        problems.Add("glow should be an object");
        return glow;
    }
    CheckKeys(value, {"colors", "radius", "offset"}, "glow", problems);
    if (value.contains("colors")) glow.Colors = ReadPaint(value["colors"], "glow.colors", problems).Colors;
    else problems.Add("glow has no colors");
    // One colour fades out to nothing.
    if (glow.Colors.size() == 1) glow.Colors.push_back(PaintColor{glow.Colors.front().Hex, 0, false});
    glow.Radius = ReadFraction(value, "radius", glow.Radius, "glow", problems);
    ReadPair(value, "offset", glow.OffsetX, glow.OffsetY, "glow", problems);
    return glow;
}

/// A glyph given by name alone is short for a glyph object with that name.
Json Normalised(Json value) {
    // Done before styles are merged, so a sprite can change only the glyph's name: "glyph":
    // "sword" becomes an object with that name, and the fill given by the style stays.
    for (const char* key : {"glyph", "badge"})
        if (value.contains(key) && value[key].is_string()) value[key] = Json{{"name", value[key]}};
    return value;
}

// Objects are merged field by field; anything else, lists included, is replaced whole. A style's
// plate with a shape and a fill, overlaid by a plate with only a fill, keeps the shape, but a
// sprite's layers take the place of the style's layers.
void MergeInto(Json& base, const Json& over) {
    for (const auto& [key, value] : over.items()) {
        if (value.is_object() && base.contains(key) && base[key].is_object()) MergeInto(base[key], value);
        else base[key] = value;
    }
}

/// The sprite's fields over those of its style, and of the style's own style.
std::optional<Json> Resolved(const Json& sprite, const Json& styles, Problems& problems, int depth = 0) {
    // Works on a copy, since the style field is removed and the same style may be needed by other
    // sprites.
    Json own = Normalised(sprite);
    if (!own.contains("style")) return own;
    const std::string styleName = own["style"].is_string() ? own["style"].get<std::string>() : std::string();
    // Style has done its work once its name is known; left in, CheckKeys would report it as an
    // unknown field.
    own.erase("style");
    // The sprite is depth 0 and its style depth 1. A style reached at depth 8 that names yet
    // another is refused, which ends a loop such as a building on b and b on a.
    if (depth >= MaxStyleDepth) {
        problems.Add(fmt::format("style \"{}\" builds on itself", styleName));
        return std::nullopt;
    }
    if (!styles.is_object() || !styles.contains(styleName) || !styles[styleName].is_object()) {
        problems.Add(fmt::format("style \"{}\" does not exist", styleName));
        return std::nullopt;
    }
    auto base = Resolved(styles[styleName], styles, problems, depth + 1);
    // The problem was recorded deeper down, so the failure is only passed on.
    if (!base) return std::nullopt;
    // The base is complete by now, so the fields nearest the sprite win over those of more distant
    // styles.
    MergeInto(*base, own);
    return base;
}

// Reads all the fields before deciding, so the author of an atlas sees the faults of a sprite
// together.
std::optional<SpriteDefinition> ReadSprite(const std::string& name, const Json& fields, Problems& problems) {
    SpriteDefinition sprite;
    sprite.Name = name;
    CheckKeys(fields,
              {"size", "svg", "slice", "recolor", "plate", "glyph", "badge", "pressed", "shadow", "glow", "layers",
               "flip"},
              "", problems);
    // Leaving the size out is allowed; the sprite keeps its defaults here, and SpriteAtlas fills
    // in the SVG's own size or the default side.
    if (fields.contains("size")) {
        const auto& size = fields["size"];
        if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number() &&
            size[0].get<float>() > 0 && size[1].get<float>() > 0) {
            sprite.Width = size[0].get<float>();
            sprite.Height = size[1].get<float>();
        } else {
            problems.Add("size should be [width, height], both above 0");
        }
    }
    // The svg field alone decides the kind. Each kind reports fields that belong to the other,
    // which may also have come in through a style.
    if (fields.contains("svg")) {
        sprite.Kind = SpriteKind::Svg;
        sprite.SvgAddress = fields["svg"].is_string() ? fields["svg"].get<std::string>() : std::string();
        if (sprite.SvgAddress.empty()) problems.Add("svg should be an address such as \"Assets/Art/...\"");
        for (const char* key : {"plate", "glyph", "badge", "pressed", "shadow", "glow", "layers", "flip"})
            if (fields.contains(key)) problems.Add(fmt::format("an SVG sprite takes no {}", key));
        if (fields.contains("slice")) {
            const auto& slice = fields["slice"];
            if (slice.is_array() && slice.size() == 4 &&
                std::all_of(slice.begin(), slice.end(), [](const Json& v) { return v.is_number() && v >= 0; }))
                for (size_t i = 0; i < 4; ++i) sprite.Slice[i] = slice[i].get<float>();
            else problems.Add("slice should be [left, top, right, bottom], none below 0");
        }
        if (fields.contains("recolor")) {
            if (!fields["recolor"].is_object()) problems.Add("recolor should map colours to colours");
            else
                for (const auto& [from, to] : fields["recolor"].items()) {
                    // The colours returned are not needed; these calls only check the format. The
                    // swap is kept as text because SpriteAtlas replaces it in the SVG's source.
                    ReadColor(from, "a recolor key", problems);
                    ReadColor(to, "a recolor value", problems);
                    if (to.is_string()) sprite.Recolor.emplace_back(from, to.get<std::string>());
                }
        }
    } else {
        for (const char* key : {"slice", "recolor"})
            if (fields.contains(key)) problems.Add(fmt::format("{} belongs to SVG sprites", key));
        if (fields.contains("plate")) sprite.Plate = ReadPlate(fields["plate"], problems);
        if (fields.contains("glyph")) sprite.Glyph = ReadGlyph(fields["glyph"], "glyph", false, problems);
        if (fields.contains("badge")) sprite.Badge = ReadGlyph(fields["badge"], "badge", false, problems);
        if (fields.contains("shadow")) sprite.Shadow = ReadShadow(fields["shadow"], problems);
        if (fields.contains("glow")) sprite.Glow = ReadGlow(fields["glow"], problems);
        if (fields.contains("layers")) {
            const auto& layers = fields["layers"];
            if (!layers.is_array() || layers.empty()) problems.Add("layers should be a list of glyph layers");
            else
                for (size_t i = 0; i < layers.size(); ++i)
                    sprite.Layers.push_back(ReadGlyph(layers[i], fmt::format("layer {}", i + 1), true, problems));
        }
        // A badge, shadow or glow alone does not make a sprite; it needs something to go with.
        if (sprite.Plate.Shape.empty() && !sprite.Glyph && sprite.Layers.empty())
            problems.Add("has neither an svg, a plate, a glyph nor layers");
        // Pairs each field name with the flag it sets, so both go through one check; a missing
        // field leaves its flag as it was.
        for (auto [key, flag] : {std::pair{"pressed", &sprite.Pressed}, std::pair{"flip", &sprite.Flip}}) {
            if (!fields.contains(key)) continue;
            if (fields[key].is_boolean()) *flag = fields[key].get<bool>();
            else problems.Add(fmt::format("{} should be true or false", key));
        }
    }
    // Any covers this sprite alone, so errors of earlier sprites in the same list do not matter
    // here.
    if (problems.Any) return std::nullopt;
    return sprite;
}

}  // namespace

// Used by the parser, the bake and the atlas loader, so their messages begin alike, for example:
// Icons.spriteatlas: sprite "sword":
std::string SpriteProblemPrefix(std::string_view atlasName, std::string_view spriteName) {
    return fmt::format("{}.spriteatlas: sprite \"{}\": ", atlasName, spriteName);
}

// The pointers lead into this definition and hold only while it stays in place and its layers are
// unchanged.
std::vector<std::pair<std::string, const GlyphLook*>> SpriteDefinition::GlyphUses() const {
    std::vector<std::pair<std::string, const GlyphLook*>> uses;
    if (Glyph) uses.emplace_back("glyph", &*Glyph);
    if (Badge) uses.emplace_back("badge", &*Badge);
    for (size_t i = 0; i < Layers.size(); ++i) uses.emplace_back(fmt::format("layer {}", i + 1), &Layers[i]);
    return uses;
}

// Keeps the order in which names first appear and lists each once: two sprites using "sword" give
// one entry.
std::vector<std::string> AtlasDefinition::GlyphNames() const {
    std::vector<std::string> names;
    for (const auto& sprite : Sprites)
        for (const auto& [where, look] : sprite.GlyphUses())
            if (std::find(names.begin(), names.end(), look->Name) == names.end()) names.push_back(look->Name);
    return names;
}

// Appends to the caller's errors without clearing them, so several atlases can share one list as
// in the bake. On a file that cannot be used at all it returns an atlas with no sprites.
AtlasDefinition ParseAtlasDefinition(std::string_view atlasName, std::string_view text,
                                     std::vector<std::string>& errors) {
    AtlasDefinition atlas;
    atlas.Name = std::string(atlasName);
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        errors.push_back(fmt::format("{}.spriteatlas: the file is not a JSON object", atlasName));
        return atlas;
    }
    // An unknown top-level field is recorded but does not stop the reading, so the sprites are
    // still returned.
    for (const auto& [key, value] : json.items())
        if (key != "styles" && key != "sprites")
            errors.push_back(
                fmt::format("{}.spriteatlas: unknown field \"{}\" (an atlas holds styles and sprites)", atlasName, key));
    // Styles are not checked here. A sprite that names a missing or malformed one is reported by
    // Resolved, and unused styles are never looked at.
    const Json styles = json.value("styles", Json::object());
    if (!json.contains("sprites") || !json["sprites"].is_object()) {
        errors.push_back(fmt::format("{}.spriteatlas: the file has no sprites", atlasName));
        return atlas;
    }
    // The ordered JSON type keeps the file's order, so sprites end up in the atlas as they were
    // written.
    for (const auto& [name, fields] : json["sprites"].items()) {
        Problems problems{atlasName, name, errors};
        if (!fields.is_object()) {
            problems.Add("should be an object");
            continue;
        }
        auto resolved = Resolved(fields, styles, problems);
        if (!resolved) continue;
        if (auto sprite = ReadSprite(name, *resolved, problems)) atlas.Sprites.push_back(std::move(*sprite));
    }
    return atlas;
}

}  // namespace eng
