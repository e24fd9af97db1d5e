#pragma once
// Effect templates by name, played at world positions from pools of copies. Playing an effect
// takes the oldest idle copy once enough copies are idle, and otherwise makes a new one, so a
// burst of the same effect never cuts a playing copy short. A copy goes back to its pool when its
// main duration (the longest of its emitters') has passed.
//
// Templates are registered by name, or come from a loader hook that delivers them on a later
// frame (window templates load that way); what a loader delivered is kept and copied from then
// on. Each play can sound a named item through the sound hook.

#include "engine/scene/Node.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

class ParticlePool {
public:
    /// Copies are made rather than reused until this many are idle.
    static constexpr size_t IdleBeforeReuse = 3;

    static ParticlePool& Instance();

    using Loader = std::function<void(const std::string& name, std::function<void(std::unique_ptr<Node>)> done)>;
    using SoundPlayer = std::function<void(const std::string& item)>;

    /// Keeps `prototype` (outside any tree) as the template of `name`.
    void RegisterTemplate(std::string name, std::unique_ptr<Node> prototype);
    bool HasTemplate(std::string_view name) const;
    void SetLoader(Loader loader) { mLoader = std::move(loader); }
    void SetSoundPlayer(SoundPlayer player) { mSound = std::move(player); }
    /// Where copies live; by default a node above the canvas layers, or a scene root.
    void SetParent(Node& parent);

    /// Plays `name` at a world position and sounds `sound` (none when empty). A template still
    /// loading plays when it arrives; one that cannot be loaded plays nothing.
    void Play(const std::string& name, Vec3 world, const std::string& sound = {});

    size_t IdleCount(std::string_view name) const;
    /// Copies made for `name`, idle or playing.
    size_t CopyCount(std::string_view name) const;

private:
    struct Pool {
        std::unique_ptr<Node> Prototype;
        std::deque<Handle<Node>> Idle;
        std::vector<Handle<Node>> Copies;
        std::vector<std::pair<Vec3, std::string>> Waiting;  // plays asked for while loading
        bool Loading = false;
    };

    ParticlePool() = default;
    Node& Parent();
    void Start(const std::string& name, Node& copy, Vec3 world, const std::string& sound);
    Node* MakeCopy(Pool& pool);

    std::map<std::string, Pool, std::less<>> mPools;
    Loader mLoader;
    SoundPlayer mSound;
    Handle<Node> mParent;
};

}  // namespace eng
