#pragma once
// The atlases the game has loaded, by name, and the bridge that lets widgets draw their sprites:
// once installed, the sprite hooks answer a widget's "Atlas/name" from the atlas of that name at
// the pixel size it is shown. Loading an atlas is the sprite manager's business; tools and tests
// that need an atlas at once take it with LoadNow.

#include "engine/assets/SpriteAtlas.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>

namespace eng {

class AtlasLibrary {
public:
    /// Made on first use, with the sprite hooks installed; ends with the engine.
    static AtlasLibrary& Instance();

    /// Keeps a loaded atlas under its name; a later one of the same name replaces it.
    SpriteAtlas& Add(std::unique_ptr<SpriteAtlas> atlas);
    SpriteAtlas* Find(std::string_view name) const;
    /// The atlas of that name, read from its file now when it is not held yet; null if it cannot be.
    SpriteAtlas* LoadNow(std::string_view name);
    void Release(std::string_view name);

    size_t CachedBytes() const;

private:
    AtlasLibrary();
    std::optional<Pixmap> Rasterise(const SpriteRef& sprite, Vec2Int pixels, float pixelsPerUnit);
    std::optional<Vec2> NativeSize(const SpriteRef& sprite);

    tsl::ordered_map<std::string, std::unique_ptr<SpriteAtlas>> mAtlases;
};

}  // namespace eng
