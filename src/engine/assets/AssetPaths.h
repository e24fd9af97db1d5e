#pragma once
// Where assets are found. An address such as "Assets/Configs/Card.json" is a path below the asset
// root, which is the folder of the running program: the build links `Assets` there to the source
// tree's assets and writes what it bakes (the glyphs in use, for one) to `Baked`.

#include <filesystem>
#include <string_view>

namespace eng {

class AssetPaths {
public:
    static const std::filesystem::path& Root();
    /// Tests and tools may point the engine at another tree.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Resolve(std::string_view address);
};

}  // namespace eng
