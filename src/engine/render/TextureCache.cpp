/*
 * Maps keys to renderer textures and stamps each use with the current frame, so that NextFrame can
 * tell idle entries by age.
 */
#include "engine/render/TextureCache.h"

namespace eng {

TextureId TextureCache::Get(const std::string& key, const std::function<Pixmap()>& make) {
    auto found = mEntries.find(key);
    if (found != mEntries.end()) {
        found->second.LastUsed = mFrame;
        return found->second.Texture;
    }
    // The entry is stored only after the picture is made, so an exception from `make` leaves
    // nothing cached.
    const Pixmap pixels = make();
    Entry entry{pixels.Empty() ? 0 : mRenderer.CreateTexture(pixels), mFrame};
    mEntries.emplace(key, entry);
    return entry.Texture;
}

void TextureCache::NextFrame() {
    ++mFrame;
    if (mFrame % 60 != 0) return;  // a sweep a second is plenty
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        // With sweeps every 60 frames, an entry last used at frame 5 goes at frame 660.
        if (mFrame - it->second.LastUsed > IdleFramesBeforeRelease) {
            if (it->second.Texture) mRenderer.DestroyTexture(it->second.Texture);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : mEntries)
        if (entry.Texture) mRenderer.DestroyTexture(entry.Texture);
    mEntries.clear();
}

}  // namespace eng
