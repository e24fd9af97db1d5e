#pragma once
// A pool of scene components made from one template node, used for the board's blocks. Released
// objects stay in the pool, inactive, and are handed out again before new ones are made; the pool
// never destroys what it made. New objects are named by their place in the pool ("0", "1", …,
// after the component's ObjectName prefix).

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace game::pooling {

class IPooling {
public:
    virtual ~IPooling() = default;
    virtual std::string ObjectName() const = 0;
    virtual bool IsUsing() const = 0;
    virtual void SetIsUsing(bool value) = 0;
    virtual void OnCollect() = 0;
    virtual void OnRelease() = 0;
};

/// A pooled component that shows its node while in use and hides it while in the pool.
class PoolingObject : public eng::Component, public IPooling {
public:
    std::string ObjectName() const override { return ""; }
    bool IsUsing() const override { return mIsUsing; }
    void SetIsUsing(bool value) override { mIsUsing = value; }
    void OnCollect() override {
        SetIsUsing(true);
        GetNode().SetActive(true);
    }
    void OnRelease() override {
        SetIsUsing(false);
        GetNode().SetActive(false);
    }

private:
    bool mIsUsing = false;
};

template <class T>
class Pooling {
    static_assert(std::is_base_of_v<eng::Component, T> && std::is_base_of_v<IPooling, T>,
                  "a pool holds scene components that implement IPooling");

public:
    using ObjectCreationCallback = std::function<void(T&)>;

    /// Grow when no free object is left.
    bool createMoreIfNeeded = true;

    Pooling& Initialize(eng::Node& referenceObject, eng::Node* parent) {
        return Initialize(0, referenceObject, parent, false);
    }
    Pooling& Initialize(int amount, eng::Node& referenceObject, eng::Node* parent, bool startState) {
        return Initialize(amount, referenceObject, parent, eng::Vec3{}, startState);
    }
    /// Forgets the objects made so far (they stay in the scene) and makes `amount` new ones,
    /// in use when `startState` is true.
    Pooling& Initialize(int amount, eng::Node& referenceObject, eng::Node* parent, eng::Vec3 worldPos,
                        bool startState) {
        mParent = parent ? parent->GetHandle() : eng::Handle<eng::Node>();
        mStartPos = worldPos;
        mReferenceObject = referenceObject.GetHandle();
        mObjects.clear();
        for (int i = 0; i < amount; ++i) {
            T* object = CreateObject();
            if (!object) break;
            if (startState) object->OnCollect();
            else object->OnRelease();
            mObjects.push_back(object->template HandleAs<T>());
        }
        return *this;
    }

    /// The first free object, or a new one when none is free and the pool may grow; none
    /// otherwise. It goes under `parent` (or the pool's parent) keeping its place in the world,
    /// then to `position` (or the start position), local or world as `localPosition` says.
    T* Collect(eng::Node* parent = nullptr, std::optional<eng::Vec3> position = {}, bool localPosition = false) {
        T* object = FirstFree();
        if (!object) {
            if (!createMoreIfNeeded) return nullptr;
            object = CreateObject(parent, position);
            if (!object) return nullptr;
            mObjects.push_back(object->template HandleAs<T>());
        }
        eng::Node& node = object->GetNode();
        node.SetParent(ParentFor(parent), true);
        const eng::Vec3 place = position.value_or(mStartPos);
        if (localPosition) node.SetLocalPosition(place);
        else node.SetPosition(place);
        object->OnCollect();
        return object;
    }

    void Release(T* obj) {
        if (obj) obj->OnRelease();
    }

    void ReleaseAll() {
        for (size_t i = 0; i < mObjects.size(); ++i) Release(mObjects[i].Get());
    }

    /// The objects whose in-use flag is `active`, in pool order.
    std::vector<T*> GetAllWithState(bool active) const {
        std::vector<T*> found;
        for (const auto& handle : mObjects)
            if (T* object = handle.Get(); object && object->IsUsing() == active) found.push_back(object);
        return found;
    }

    /// A new object cloned from the template at `position` (or the start position) under `parent`
    /// (or the pool's parent); not yet in the pool. None, with an error logged, once the template
    /// is gone.
    T* CreateObject(eng::Node* parent = nullptr, std::optional<eng::Vec3> position = {}) {
        eng::Node* reference = mReferenceObject.Get();
        if (!reference) {
            eng::Log::Error("pool of {}: its template is missing, no object made", typeid(T).name());
            return nullptr;
        }
        const eng::Vec3 place = position.value_or(mStartPos);
        auto clone = reference->Clone();
        clone->SetLocalRotation(0);
        eng::Node& node = ParentFor(parent).AddChild(std::move(clone));
        node.SetPosition(place);
        T& object = node.template AddComponent<T>();
        node.SetLocalPosition(place);
        node.SetName(object.ObjectName() + std::to_string(mObjects.size()));
        // A copy: a callback may add or remove callbacks.
        const auto callbacks = mCallbacks;
        for (const auto& [id, callback] : callbacks) callback(object);
        return &object;
    }

    /// Subscribes to OnObjectCreationCallBack; the id unsubscribes.
    int AddObjectCreationCallBack(ObjectCreationCallback callback) {
        mCallbacks.emplace_back(++mLastCallbackId, std::move(callback));
        return mLastCallbackId;
    }
    void RemoveObjectCreationCallBack(int id) {
        std::erase_if(mCallbacks, [id](const auto& entry) { return entry.first == id; });
    }

    size_t Count() const { return mObjects.size(); }
    /// The object at `index`, or none once it has been destroyed by someone else.
    T* At(size_t index) const { return index < mObjects.size() ? mObjects[index].Get() : nullptr; }

private:
    T* FirstFree() const {
        for (const auto& handle : mObjects)
            if (T* object = handle.Get(); object && !object->IsUsing()) return object;
        return nullptr;
    }

    eng::Node& ParentFor(eng::Node* parent) const {
        if (parent) return *parent;
        if (eng::Node* own = mParent.Get()) return *own;
        return eng::Scene::Instance().Root();
    }

    eng::Handle<eng::Node> mParent;
    eng::Vec3 mStartPos;
    eng::Handle<eng::Node> mReferenceObject;
    std::vector<eng::Handle<T>> mObjects;
    std::vector<std::pair<int, ObjectCreationCallback>> mCallbacks;
    int mLastCallbackId = 0;
};

}  // namespace game::pooling
