#pragma once
// The two ways a manager has one process-wide instance. A Singleton is made on first use and ends
// with the engine; a SingletonMono is a component placed in the scene that registers itself when it
// wakes. Both forget their instance when the engine shuts down, so one process can run many games.

#include "engine/host/Engine.h"
#include "engine/scene/Node.h"

#include <utility>

namespace game {

/// Base of a manager made lazily by `T::Instance()`; T needs an accessible parameterless constructor.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!sInstance) {
            sInstance = new T();
            // Heap-made and ended explicitly, so no static destructor ever runs in an unknown order.
            eng::Engine::AtShutdown([] { delete std::exchange(sInstance, nullptr); });
        }
        return *sInstance;
    }

    /// Whether the instance has been made; lets code that runs at shutdown avoid making one.
    static bool Exists() { return sInstance != nullptr; }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline T* sInstance = nullptr;
};

/// Base of a scene component that is the one instance of its class once it has woken. A later
/// waking component of the class takes over; the instance reads empty once that component is
/// destroyed. Derived classes put their own start-up in OnAwake and their clean-up in OnDestroyed.
template <class T>
class SingletonMono : public eng::Component {
public:
    /// The registered component, or none before one has woken.
    static T* Instance() { return sInstance ? static_cast<T*>(sInstance) : nullptr; }

protected:
    ~SingletonMono() override {
        if (sInstance == this) sInstance = nullptr;
    }

    virtual void OnAwake() {}
    virtual void OnDestroyed() {}

private:
    void Awake() final {
        sInstance = this;
        if (!sResetRegistered) {
            sResetRegistered = true;
            eng::Engine::AtShutdown([] {
                sInstance = nullptr;
                sResetRegistered = false;
            });
        }
        OnAwake();
    }

    void OnDestroy() final {
        OnDestroyed();
        if (sInstance == this) sInstance = nullptr;
    }

    static inline SingletonMono* sInstance = nullptr;
    static inline bool sResetRegistered = false;
};

}  // namespace game
