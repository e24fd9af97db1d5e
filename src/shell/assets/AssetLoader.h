#pragma once
// The game's one entry point for loading assets by address: tables, templates, atlases, sprites
// and enemy AI data. A load returns at once and calls back on a later frame, only when it
// succeeded; a failure is written to the engine's error log and calls nothing.

#include "engine/assets/AssetLoader.h"
#include "shell/core/Singleton.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class AssetLoader : public Singleton<AssetLoader> {
public:
    template <class T>
    using Callback = std::function<void(std::shared_ptr<const T>)>;

    void Initialize();

    /// Starts loading the T at `path`; `callback` (may be empty) gets the asset on success.
    /// `release` is kept for the callers' sake and changes nothing.
    template <class T>
    void LoadAssetAsync(std::string path, Callback<T> callback = {}, bool release = false) {
        eng::AssetLoader::Instance().LoadOrNull<T>(path, [path, callback = std::move(callback)](std::shared_ptr<const T> asset) {
            if (!asset) {
                ReportFailure(path);
                return;
            }
            if (callback) callback(std::move(asset));
        });
    }

    /// The asset at `path` is no longer needed; the next load reads it again.
    void ReleaseAsset(const std::string& path) { eng::AssetLoader::Instance().Release(path); }

private:
    friend class Singleton<AssetLoader>;
    AssetLoader() = default;
    static void ReportFailure(const std::string& path);
};

}  // namespace game
