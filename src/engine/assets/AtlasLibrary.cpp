/*
 * Connects the sprite hooks to the loaded atlases: the constructor installs callbacks that turn a
 * sprite reference into pixels, a native size or a nine-part layout, and the shutdown step takes
 * them out again. Drawing and measuring load a missing atlas through LoadNow, while the layout
 * callback only looks among the atlases already held. The atlases live in one map, which owns
 * them, so the pointers and references handed out last until that name is replaced or released.
 */
#include "engine/assets/AtlasLibrary.h"

#include "engine/core/Log.h"
#include "engine/host/Engine.h"

namespace eng {
namespace {
AtlasLibrary* instance = nullptr;
}  // namespace

AtlasLibrary& AtlasLibrary::Instance() {
    if (!instance) {
        instance = new AtlasLibrary;
        Engine::AtShutdown([] {
            // The hooks capture the instance, so they are cleared before it is deleted; otherwise
            // a later sprite request would call into freed memory.
            SpriteHooks::SetRasteriser(nullptr);
            SpriteHooks::SetNativeSizer(nullptr);
            SpriteHooks::SetSlicers(nullptr, nullptr);
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

AtlasLibrary::AtlasLibrary() {
    SpriteHooks::SetRasteriser([this](const SpriteRef& sprite, Vec2Int pixels, float pixelsPerUnit) {
        return Rasterise(sprite, pixels, pixelsPerUnit);
    });
    SpriteHooks::SetNativeSizer([this](const SpriteRef& sprite) { return NativeSize(sprite); });
    SpriteHooks::SetSlicers(
        [this](const SpriteRef& sprite, Vec2Int pixels, float pixelsPerUnit) -> std::optional<SliceLayout> {
            // Asked every frame: an atlas not loaded yet is brought in by the first rasterising.
            SpriteAtlas* atlas = Find(sprite.Atlas);
            if (!atlas) return std::nullopt;
            return atlas->Slices(sprite.Name, pixels.x, pixels.y, pixelsPerUnit);
        },
        [this](const SpriteRef& sprite, Vec2Int picture) -> std::optional<Pixmap> {
            // This asks for real pixels, so unlike the layout callback it may read the atlas file.
            SpriteAtlas* atlas = LoadNow(sprite.Atlas);
            if (!atlas) return std::nullopt;
            Pixmap pixmap = atlas->RenderSliced(sprite.Name, picture);
            if (pixmap.Empty()) return std::nullopt;
            return pixmap;
        });
}

SpriteAtlas& AtlasLibrary::Add(std::unique_ptr<SpriteAtlas> atlas) {
    const std::string name = atlas->Name();
    // A new name gets an empty slot here and a known one its old atlas, which the assignment below
    // destroys.
    auto& slot = mAtlases[name];
    slot = std::move(atlas);
    return *slot;
}

SpriteAtlas* AtlasLibrary::Find(std::string_view name) const {
    auto found = mAtlases.find(std::string(name));
    return found == mAtlases.end() ? nullptr : found->second.get();
}

SpriteAtlas* AtlasLibrary::LoadNow(std::string_view name) {
    // A held atlas is returned without touching the disk. A failed load leaves nothing behind, so
    // the next call tries the file again.
    if (SpriteAtlas* held = Find(name)) return held;
    auto atlas = SpriteAtlas::Load(SpriteAtlas::AddressOf(name));
    return atlas ? &Add(std::move(atlas)) : nullptr;
}

void AtlasLibrary::Release(std::string_view name) { mAtlases.erase(std::string(name)); }

size_t AtlasLibrary::CachedBytes() const {
    size_t bytes = 0;
    for (const auto& [name, atlas] : mAtlases) bytes += atlas->CachedBytes();
    return bytes;
}

std::optional<Pixmap> AtlasLibrary::Rasterise(const SpriteRef& sprite, Vec2Int pixels, float pixelsPerUnit) {
    // A template names its sprites by atlas; the first one drawn brings its atlas in.
    SpriteAtlas* atlas = LoadNow(sprite.Atlas);
    if (!atlas || !atlas->Find(sprite.Name)) {
        Log::Error("atlas {} has no sprite {}", sprite.Atlas, sprite.Name);
        return std::nullopt;
    }
    // The renderer keeps the texture; the atlas need not keep the pixels as well.
    Pixmap pixmap = atlas->Render(sprite.Name, pixels.x, pixels.y, pixelsPerUnit);
    if (pixmap.Empty()) return std::nullopt;
    return pixmap;
}

std::optional<Vec2> AtlasLibrary::NativeSize(const SpriteRef& sprite) {
    const SpriteAtlas* atlas = LoadNow(sprite.Atlas);
    const SpriteDefinition* definition = atlas ? atlas->Find(sprite.Name) : nullptr;
    if (!definition) return std::nullopt;
    // Each side falls back by itself: 64 x 0 would be reported as 64 x 128.
    const float width = definition->Width > 0 ? definition->Width : SpriteAtlas::DefaultSide;
    const float height = definition->Height > 0 ? definition->Height : SpriteAtlas::DefaultSide;
    return Vec2{width, height};
}

}  // namespace eng
