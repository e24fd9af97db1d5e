/*
 * Hands out sprites by atlas and name, and puts them on images. Requests pass through LoadSprite,
 * which answers from the engine's atlas library or loads the atlas text, parses it and adds the
 * result there. Both SetSprite overloads build a callback for that path, holding a handle to the
 * image instead of a reference, since the callback may run after the caller has returned.
 */
#include "shell/assets/SpriteManager.h"

#include "engine/assets/AtlasLibrary.h"
#include "engine/assets/GlyphSet.h"
#include "engine/assets/SpriteAtlas.h"
#include "shell/assets/AssetLoader.h"
#include "shell/core/LogUtil.h"

#include <fmt/format.h>

namespace game {
namespace {

/// The atlas's sprite of that name, or an empty one.
eng::SpriteRef SpriteOf(const eng::SpriteAtlas& atlas, std::string_view spriteName) {
    if (!atlas.Find(spriteName)) return {};
    return eng::SpriteRef{atlas.Name(), std::string(spriteName)};
}

}  // namespace

std::string SpriteManager::AtlasAddress(std::string_view rAtlasName) { return eng::SpriteAtlas::AddressOf(rAtlasName); }

void SpriteManager::Initialize() { LogUtil::Log("sprite manager initialising"); }

// True only once the atlas is in the library; one whose text is still loading counts as absent.
bool SpriteManager::HasAtlas(std::string_view rAtlasName) const {
    return eng::AtlasLibrary::Instance().Find(rAtlasName) != nullptr;
}

void SpriteManager::LoadSprite(std::string_view rAtlasName, std::string_view rSpriteName, SpriteCallBack rCallBack) {
    if (const eng::SpriteAtlas* held = eng::AtlasLibrary::Instance().Find(rAtlasName)) {
        if (rCallBack) rCallBack(SpriteOf(*held, rSpriteName));
        return;
    }
    // The callback may outlive the caller's views, so both names are copied into strings that the
    // lambda can own.
    std::string atlasName(rAtlasName), spriteName(rSpriteName);
    AssetLoader::Instance().LoadAssetAsync<std::string>(
        AtlasAddress(atlasName), [atlasName, spriteName, rCallBack = std::move(rCallBack)](std::shared_ptr<const std::string> text) {
            eng::AtlasLibrary& library = eng::AtlasLibrary::Instance();
            // Two loads of one atlas may be under way; the first to arrive is the one kept.
            const eng::SpriteAtlas* atlas = library.Find(atlasName);
            if (!atlas) {
                auto parsed = eng::SpriteAtlas::Parse(atlasName, *text, eng::GlyphSet::Baked());
                if (!parsed) {
                    LogUtil::LogError(fmt::format("atlas {} has no sprite {}", atlasName, spriteName));
                    return;
                }
                atlas = &library.Add(std::move(parsed));
            }
            // A request whose text arrives second skips parsing but still gets its own callback,
            // answered from the atlas already kept.
            if (rCallBack) rCallBack(SpriteOf(*atlas, spriteName));
        });
}

void SpriteManager::GetSprite(std::string_view rAtlasName, std::string_view rSpriteName, SpriteCallBack callback) {
    LoadSprite(rAtlasName, rSpriteName, std::move(callback));
}

void SpriteManager::SetSprite(eng::Image& image, std::string_view rAtlasName, std::string_view rSpriteName) {
    GetSprite(rAtlasName, rSpriteName, [target = image.HandleAs<eng::Image>()](const eng::SpriteRef& sprite) {
        // The handle gives null once the image is gone, and the sprite is then dropped.
        if (eng::Image* alive = target.Get()) alive->SetSprite(sprite);
    });
}

void SpriteManager::SetSprite(eng::Image& image, std::string_view rSpritePath) {
    const eng::SpriteRef path = eng::SpriteRef::Parse(rSpritePath);
    auto apply = [target = image.HandleAs<eng::Image>(), address = std::string(rSpritePath)](const eng::SpriteRef& sprite) {
        if (sprite.Empty()) {
            LogUtil::LogError("no sprite " + address);
            return;
        }
        if (eng::Image* alive = target.Get()) alive->SetSprite(sprite);
    };
    // Without an atlas part there is nothing to load, so the error is logged at once and the image
    // stays untouched.
    if (path.Atlas.empty()) {
        apply({});
        return;
    }
    // `path` dies on return, which is fine because LoadSprite copies both names before it starts a
    // load.
    GetSprite(path.Atlas, path.Name, std::move(apply));
}

}  // namespace game
