/*
 * Keeps one process-wide asset root, found on first use, and joins addresses onto it.
 */
#include "engine/assets/AssetPaths.h"

#include <SDL.h>

namespace eng {
namespace {

std::filesystem::path& Stored() {
    static auto* root = new std::filesystem::path;
    return *root;
}

}  // namespace

const std::filesystem::path& AssetPaths::Root() {
    auto& root = Stored();
    // Empty means not yet known, so setting an empty root makes the next call look it up again.
    if (root.empty()) {
        char* base = SDL_GetBasePath();
        root = base ? std::filesystem::path(base) : std::filesystem::current_path();
        SDL_free(base);
    }
    return root;
}

void AssetPaths::SetRoot(std::filesystem::path root) { Stored() = std::move(root); }

std::filesystem::path AssetPaths::Resolve(std::string_view address) { return Root() / std::filesystem::path(address); }

}  // namespace eng
