// assetbake: build-time asset steps.
//   assetbake glyphs ASSET_ROOT PACKAGE_ICONS OUT   the glyphs the atlases use, into OUT
//   assetbake sheets DIR                            a contact sheet per atlas, into DIR
// The sheets mode reads the assets and the baked glyphs beside the program, as the game does.

#include "engine/assets/AssetPaths.h"
#include "engine/assets/GlyphBake.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "engine/render/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

int Glyphs(const std::filesystem::path& assetRoot, const std::filesystem::path& package,
           const std::filesystem::path& out) {
    eng::GlyphBake bake = eng::BakeGlyphs(assetRoot, package);
    // Printed before Ok is looked at, so messages appear even when the bake counts as usable.
    for (const auto& error : bake.Errors) std::fprintf(stderr, "assetbake: %s\n", error.c_str());
    if (!bake.Ok) return 1;
    std::filesystem::create_directories(out.parent_path());
    // The suffix is added to the full name, so "glyphs.bin" becomes "glyphs.bin.part" in the same
    // folder, where a rename needs no copy.
    const auto temporary = std::filesystem::path(out).concat(".part");
    {
        // The inner block closes the stream before the rename below.
        std::ofstream file(temporary, std::ios::binary);
        file << bake.Baked;
        if (!file) {
            std::fprintf(stderr, "assetbake: cannot write %s\n", temporary.string().c_str());
            return 1;
        }
    }
    // Replaces an existing OUT in one step, so a build step reading it does not meet a
    // half-written file.
    std::filesystem::rename(temporary, out);
    std::printf("assetbake: %zu glyphs in use baked into %s\n", bake.Used.size(), out.string().c_str());
    return 0;
}

int Sheets(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::vector<std::filesystem::path> atlases;
    for (const auto& entry : std::filesystem::directory_iterator(eng::AssetPaths::Resolve("Assets/SpriteAtlas")))
        if (entry.path().extension() == ".spriteatlas") atlases.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the printed lines the same from run to
    // run.
    std::sort(atlases.begin(), atlases.end());
    int failures = 0;
    for (const auto& file : atlases) {
        const std::string name = file.stem().string();
        auto atlas = eng::SpriteAtlas::Load(eng::SpriteAtlas::AddressOf(name));
        const auto sheet = (folder / (name + ".png")).string();
        if (!atlas || !eng::WriteContactSheet(*atlas, sheet)) {
            // A failed atlas is counted and the loop goes on, so one run reports on all of them.
            ++failures;
            continue;
        }
        std::printf("%s: %zu sprites\n", sheet.c_str(), atlas->Sprites().size());
    }
    // An error logged on the way fails the run even if every sheet was written.
    return failures == 0 && eng::Log::ErrorCount() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The count includes the mode word. Any other shape falls through to the usage line and exit
    // code 2, apart from the 1 of a failed step.
    if (args.size() == 4 && args[0] == "glyphs") return Glyphs(args[1], args[2], args[3]);
    if (args.size() == 2 && args[0] == "sheets") return Sheets(args[1]);
    std::fprintf(stderr, "usage: assetbake glyphs ASSET_ROOT PACKAGE_ICONS OUT | assetbake sheets DIR\n");
    return 2;
}
