#pragma once
// The sound items and music pieces of the game, read from Assets/Audio: every item of
// Sounds/*.json is synthesised when the library loads; a piece of Music/*.json, named after its
// file, is synthesised the first time it is asked for, since pieces are long. A library for a
// backend that plays no samples (headless, silent) only reads the recipes: the items are there,
// with their variants, but hold no samples.

#include "engine/audio/Clip.h"
#include "engine/audio/Recipe.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SoundItem {
    std::string Name;
    std::vector<std::shared_ptr<const Clip>> Variants;  // null when not synthesised
    int MaxVoices = 3;
};

class SoundLibrary {
public:
    static constexpr std::string_view DefaultAddress = "Assets/Audio";

    /// Loads `folder`; every fault is logged and what is sound still loads.
    static SoundLibrary Load(const std::filesystem::path& folder, bool synthesise = true);

    /// Synthesises an item; `source` names where the recipe came from in errors.
    void AddItem(const SoundRecipe& recipe, std::string_view source);
    void AddScore(Score score, std::string_view source);

    const SoundItem* Item(std::string_view name) const;
    bool HasMusic(std::string_view name) const;
    bool MusicLoops(std::string_view name) const;
    /// A piece's samples, synthesised on first use; null for an unknown or silent piece.
    std::shared_ptr<const Clip> MusicClip(std::string_view name);

    std::vector<std::string> ItemNames() const;
    std::vector<std::string> MusicNames() const;

private:
    static std::optional<SoundItem> Synthesise(const SoundRecipe& recipe, std::string_view source);
    static SoundItem Unsynthesised(const SoundRecipe& recipe);
    void Add(SoundItem item, std::string_view source);

    struct Piece {
        Score Recipe;
        std::string Source;
        std::shared_ptr<const Clip> Samples;
        bool Rendered = false;
    };

    std::map<std::string, SoundItem, std::less<>> mItems;
    std::map<std::string, std::string, std::less<>> mItemSources;
    std::map<std::string, Piece, std::less<>> mPieces;
};

}  // namespace eng
