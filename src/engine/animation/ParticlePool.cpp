#include "engine/animation/ParticlePool.h"

#include "engine/animation/ParticleEmitter.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/host/Engine.h"
#include "engine/widgets/UICanvas.h"

#include <algorithm>

namespace eng {

ParticlePool& ParticlePool::Instance() {
    static ParticlePool* instance = nullptr;
    if (!instance) {
        instance = new ParticlePool;
        Engine::AtShutdown([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

void ParticlePool::RegisterTemplate(std::string name, std::unique_ptr<Node> prototype) {
    mPools[std::move(name)].Prototype = std::move(prototype);
}

bool ParticlePool::HasTemplate(std::string_view name) const {
    auto found = mPools.find(name);
    return found != mPools.end() && found->second.Prototype;
}

void ParticlePool::SetParent(Node& parent) { mParent = parent.GetHandle(); }

Node& ParticlePool::Parent() {
    if (Node* parent = mParent.Get()) return *parent;
    Node& made = UICanvas::Exists() ? UICanvas::Instance().Root().AddChild("Particles")
                                    : Scene::Instance().CreateRoot("Particles");
    mParent = made.GetHandle();
    return made;
}

Node* ParticlePool::MakeCopy(Pool& pool) {
    Node& copy = Parent().AddChild(pool.Prototype->Clone());
    pool.Copies.push_back(copy.GetHandle());
    return &copy;
}

void ParticlePool::Play(const std::string& name, Vec3 world, const std::string& sound) {
    Pool& pool = mPools[name];
    std::erase_if(pool.Idle, [](const Handle<Node>& copy) { return !copy; });
    std::erase_if(pool.Copies, [](const Handle<Node>& copy) { return !copy; });
    if (pool.Idle.size() >= IdleBeforeReuse) {
        Node* copy = pool.Idle.front().Get();
        pool.Idle.pop_front();
        Start(name, *copy, world, sound);
        return;
    }
    if (pool.Prototype) {
        Start(name, *MakeCopy(pool), world, sound);
        return;
    }
    if (!mLoader) {
        Log::Error("particles: no template {}", name);
        return;
    }
    pool.Waiting.emplace_back(world, sound);
    if (pool.Loading) return;
    pool.Loading = true;
    mLoader(name, [this, name](std::unique_ptr<Node> prototype) {
        Pool& arrived = mPools[name];
        arrived.Loading = false;
        auto waiting = std::move(arrived.Waiting);
        arrived.Waiting.clear();
        if (!prototype) return;  // the loader has said why
        if (!arrived.Prototype) arrived.Prototype = std::move(prototype);
        for (const auto& [at, item] : waiting) Play(name, at, item);
    });
}

void ParticlePool::Start(const std::string& name, Node& copy, Vec3 world, const std::string& sound) {
    if (!sound.empty() && mSound) Guarded("particle sound", [&] { mSound(sound); });
    copy.SetActive(false);  // a reused copy starts over
    copy.SetPosition(world);
    copy.SetActive(true);
    std::vector<ParticleEmitter*> emitters;
    copy.GetComponentsInChildren(emitters);
    double duration = 0;
    for (ParticleEmitter* emitter : emitters) {
        emitter->Play();
        duration = std::max(duration, emitter->Settings().Duration);
    }
    Scheduler::Instance().After(duration, [this, name, handle = copy.GetHandle()] {
        Node* done = handle.Get();
        if (!done || done->IsDestroyed()) return;
        done->SetActive(false);
        mPools[name].Idle.push_back(handle);
    });
}

size_t ParticlePool::IdleCount(std::string_view name) const {
    auto found = mPools.find(name);
    if (found == mPools.end()) return 0;
    return size_t(std::count_if(found->second.Idle.begin(), found->second.Idle.end(),
                                [](const Handle<Node>& copy) { return bool(copy); }));
}

size_t ParticlePool::CopyCount(std::string_view name) const {
    auto found = mPools.find(name);
    if (found == mPools.end()) return 0;
    return size_t(std::count_if(found->second.Copies.begin(), found->second.Copies.end(),
                                [](const Handle<Node>& copy) { return bool(copy); }));
}

}  // namespace eng
