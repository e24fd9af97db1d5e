#pragma once
// Loads sprite atlases once, keeps them by name for the life of the process (in the engine's
// atlas library, which also lets widgets draw their sprites) and sets sprites on images. A sprite
// of an atlas already held is handed over at once; otherwise the atlas loads and the callback runs
// on a later frame, and not at all when the atlas cannot be loaded.
//
// Every picture of the game lives in an atlas, so a sprite "by its own address" is the path
// "Atlas/name" of one.

#include "engine/render/Sprite.h"
#include "engine/widgets/Image.h"
#include "shell/core/Singleton.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

class SpriteManager : public Singleton<SpriteManager> {
public:
    /// Gets the sprite found, or an empty one when the atlas does not hold that name.
    using SpriteCallBack = std::function<void(const eng::SpriteRef& sprite)>;

    static std::string AtlasAddress(std::string_view rAtlasName);

    void Initialize();

    void LoadSprite(std::string_view rAtlasName, std::string_view rSpriteName, SpriteCallBack rCallBack);
    void GetSprite(std::string_view rAtlasName, std::string_view rSpriteName, SpriteCallBack callback);
    /// Sets the image's sprite from the atlas, also to none when the atlas lacks the name.
    void SetSprite(eng::Image& image, std::string_view rAtlasName, std::string_view rSpriteName);
    /// Sets the sprite at `rSpritePath` ("Atlas/name"); leaves the image as it was, after an
    /// error, when there is no such sprite.
    void SetSprite(eng::Image& image, std::string_view rSpritePath);

    bool HasAtlas(std::string_view rAtlasName) const;

    int loadingCount = 0;  // kept for the callers that read it; nothing counts it

private:
    friend class Singleton<SpriteManager>;
    SpriteManager() = default;
};

}  // namespace game
