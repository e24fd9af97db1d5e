/*
 * Builds the game's store of sounds from two folders and answers lookups by name. Load reads the
 * sound files first, turning each recipe into clips, empty placeholders or a copy from a cache
 * shared by the whole process, and then the music files, whose scores are only parsed. Sound items
 * enter through Add, which keeps the first of two equal names. MusicClip does the synthesis that
 * Load put off and remembers the result, which is why it is the one lookup that changes the
 * library.
 */
#include "engine/audio/SoundLibrary.h"

#include "engine/audio/Music.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace eng {
namespace {

// Variant 0 hashes index 0, variant 1 hashes 1000, and so on; RenderPatch then counts its parts up
// from the hashed seed.
constexpr uint32_t SeedsPerVariant = 1000;

// Directory order is unspecified, so the paths are sorted: the first definition of a name wins,
// and the winner must not change between machines. A folder that cannot be opened sets `error` and
// gives an empty list.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// Gives nothing only when the file cannot be opened; an empty file gives an empty string, which
// goes on to the parser.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A file's name as errors show it: from the audio folder down.
std::string Shown(const std::filesystem::path& file, const std::filesystem::path& folder) {
    return file.lexically_relative(folder.parent_path()).generic_string();
}

/// What a sound file gave when it last loaded cleanly. Engines boot many times in one test or
/// playtest process, and synthesis is the slow part of loading; a file whose text is unchanged
/// gives the same items, since synthesis is deterministic.
struct CachedFile {
    std::string Text;
    std::vector<SoundItem> Items;
};

// The map is allocated once and never freed, so it stays usable while other static objects are
// being destroyed.
std::map<std::string, CachedFile>& Cache() {
    static auto* cache = new std::map<std::string, CachedFile>;
    return *cache;
}

}  // namespace

SoundLibrary SoundLibrary::Load(const std::filesystem::path& folder, bool synthesise) {
    SoundLibrary library;
    if (!std::filesystem::is_directory(folder)) {
        Log::Error("No audio folder at {}: the game runs without sound", folder.string());
        return library;
    }
    for (const auto& file : JsonFiles(folder / "Sounds")) {
        auto text = ReadText(file);
        if (!text) {
            Log::Error("{}: cannot be read", Shown(file, folder));
            continue;
        }
        const std::string shown = Shown(file, folder);
        // This path neither reads nor fills the cache, whose items hold real samples.
        if (!synthesise) {
            for (const SoundRecipe& recipe : RecipeReader::ParseSounds(*text, shown))
                library.Add(Unsynthesised(recipe), shown);
            continue;
        }
        auto cached = Cache().find(file.string());
        // The whole text is compared, so an edited file is synthesised again. Cached items still
        // pass through Add, which reports a name clash with another file on this load too.
        if (cached != Cache().end() && cached->second.Text == *text) {
            for (const SoundItem& item : cached->second.Items) library.Add(item, shown);
            continue;
        }
        // Compared again after the loop: an error logged while parsing, synthesising or adding
        // keeps the file out of the cache, so its faults are reported on the next load as well.
        const size_t errorsBefore = Log::ErrorCount();
        std::vector<SoundItem> items;
        for (const SoundRecipe& recipe : RecipeReader::ParseSounds(*text, shown))
            if (auto item = Synthesise(recipe, shown)) {
                // The copy shares its clips with the original through shared pointers, so no
                // samples are duplicated.
                items.push_back(*item);
                library.Add(std::move(*item), shown);
            }
        if (Log::ErrorCount() == errorsBefore) Cache().insert_or_assign(file.string(), CachedFile{*text, std::move(items)});
    }
    for (const auto& file : JsonFiles(folder / "Music")) {
        auto text = ReadText(file);
        if (!text) {
            Log::Error("{}: cannot be read", Shown(file, folder));
            continue;
        }
        if (auto score = RecipeReader::ParseScore(*text, Shown(file, folder), file.stem().string()))
            library.AddScore(std::move(*score), Shown(file, folder));
    }
    return library;
}

// A silent variant is logged and dropped, so an item can end up with fewer variants than its
// recipe. The item is refused only when none is left.
std::optional<SoundItem> SoundLibrary::Synthesise(const SoundRecipe& recipe, std::string_view source) {
    SoundItem item{recipe.Name, {}, recipe.MaxVoices};
    for (size_t i = 0; i < recipe.Variants.size(); ++i) {
        const auto samples = Synth::RenderPatch(recipe.Variants[i], Synth::Seed(recipe.Name, uint32_t(i) * SeedsPerVariant));
        auto clip = Synth::ToClip(samples, recipe.Level);
        if (!clip) {
            Log::Error("{}: sound item \"{}\": variant {} is silent", source, recipe.Name, i + 1);
            continue;
        }
        item.Variants.push_back(std::make_shared<const Clip>(std::move(*clip)));
    }
    if (item.Variants.empty()) return std::nullopt;
    return item;
}

// Creates one null clip per variant, so the variant count is still there to choose from. Silence
// cannot be noticed here, since nothing is rendered.
SoundItem SoundLibrary::Unsynthesised(const SoundRecipe& recipe) {
    return {recipe.Name, std::vector<std::shared_ptr<const Clip>>(recipe.Variants.size()), recipe.MaxVoices};
}

void SoundLibrary::AddItem(const SoundRecipe& recipe, std::string_view source) {
    if (auto item = Synthesise(recipe, source)) Add(std::move(*item), source);
}

// The check comes before either map is touched, so a refused duplicate leaves both the earlier
// item and its recorded source as they were.
void SoundLibrary::Add(SoundItem item, std::string_view source) {
    if (auto earlier = mItemSources.find(item.Name); earlier != mItemSources.end()) {
        Log::Error("{}: sound item \"{}\" is already defined in {}; the first is kept", source, item.Name,
                   earlier->second);
        return;
    }
    mItemSources.emplace(item.Name, std::string(source));
    // The key is a copy of its own, so it does not depend on an item that is moved in the same
    // call.
    std::string name = item.Name;
    mItems.emplace(std::move(name), std::move(item));
}

void SoundLibrary::AddScore(Score score, std::string_view source) {
    if (auto earlier = mPieces.find(score.Name); earlier != mPieces.end()) {
        Log::Error("{}: music \"{}\" is already defined in {}; the first is kept", source, score.Name,
                   earlier->second.Source);
        return;
    }
    std::string name = score.Name;
    mPieces.emplace(std::move(name), Piece{std::move(score), std::string(source), nullptr, false});
}

// The pointer leads into the map, whose entries do not move when others are added, so it holds for
// as long as the library keeps the item.
const SoundItem* SoundLibrary::Item(std::string_view name) const {
    auto found = mItems.find(name);
    return found == mItems.end() ? nullptr : &found->second;
}

bool SoundLibrary::HasMusic(std::string_view name) const { return mPieces.find(name) != mPieces.end(); }

bool SoundLibrary::MusicLoops(std::string_view name) const {
    auto found = mPieces.find(name);
    return found != mPieces.end() && found->second.Recipe.Loop;
}

// Works on a library loaded without synthesis too, since the score is kept either way.
std::shared_ptr<const Clip> SoundLibrary::MusicClip(std::string_view name) {
    auto found = mPieces.find(name);
    if (found == mPieces.end()) return nullptr;
    Piece& piece = found->second;
    if (!piece.Rendered) {
        // Set before the outcome is known, so a silent piece is rendered and reported once and
        // later calls return null straight away.
        piece.Rendered = true;
        // A looping piece keeps its trailing silence, because trimming it would bring the next
        // pass in early.
        auto clip = Synth::ToClip(Music::Render(piece.Recipe), piece.Recipe.Level, piece.Recipe.Loop);
        if (clip) piece.Samples = std::make_shared<const Clip>(std::move(*clip));
        else Log::Error("{}: music \"{}\" is silent", piece.Source, piece.Recipe.Name);
    }
    return piece.Samples;
}

// The names come out in the map's sorted order, not in the order they were loaded.
std::vector<std::string> SoundLibrary::ItemNames() const {
    std::vector<std::string> names;
    for (const auto& [name, item] : mItems) names.push_back(name);
    return names;
}

std::vector<std::string> SoundLibrary::MusicNames() const {
    std::vector<std::string> names;
    for (const auto& [name, piece] : mPieces) names.push_back(name);
    return names;
}

}  // namespace eng
