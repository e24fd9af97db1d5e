#pragma once
// Textures made on demand from pictures (rasterised sprites, rendered text, resampled images),
// found again by a key that says what was drawn and at which size. Entries nobody asked for in a
// while are given back to the renderer, so changing texts and resized windows do not pile up.

#include "engine/render/Renderer.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace eng {

class TextureCache {
public:
    static constexpr uint64_t IdleFramesBeforeRelease = 600;

    explicit TextureCache(Renderer& renderer) : mRenderer(renderer) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture under `key`, made from `make` on the first request; 0 when `make` gives an
    /// empty picture (and that answer is remembered, so a broken picture is not redone each frame).
    TextureId Get(const std::string& key, const std::function<Pixmap()>& make);
    bool Contains(const std::string& key) const { return mEntries.contains(key); }

    /// Starts a new frame; entries unused for IdleFramesBeforeRelease frames are released.
    void NextFrame();
    void Clear();
    size_t Count() const { return mEntries.size(); }

private:
    struct Entry {
        TextureId Texture = 0;
        uint64_t LastUsed = 0;
    };
    Renderer& mRenderer;
    std::unordered_map<std::string, Entry> mEntries;
    uint64_t mFrame = 0;
};

}  // namespace eng
