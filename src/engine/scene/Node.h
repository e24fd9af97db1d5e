#pragma once
// The scene: a tree of named nodes that carry components. A node owns its children and its
// components; a destroyed node is taken out of the tree at the end of the frame, and anything that
// may outlive it holds a Handle, which reads empty once it is gone. Tasks started on a node run in
// its scope and are cancelled when the node is deactivated or destroyed.

#include "engine/scene/Math.h"
#include "engine/tasks/Scope.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Node;

/// Shared by an object and its handles; cleared when the object goes.
struct LifeToken {
    bool Alive = true;
};

/// A checked reference to a node or a component.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object, std::shared_ptr<LifeToken> token) : mObject(object), mToken(std::move(token)) {}
    T* Get() const { return mToken && mToken->Alive ? mObject : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }

    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()), mToken);
    }

private:
    T* mObject = nullptr;
    std::shared_ptr<LifeToken> mToken;
};

class Component {
public:
    virtual ~Component() = default;

    Node& GetNode() const { return *mNode; }
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    Handle<T> HandleAs() {
        return Handle<T>(dynamic_cast<T*>(this), mToken);
    }

    /// Tasks that should stop with this component: its node's scope.
    Scope& Tasks() const;

    /// A copy for a cloned node, or none when the component is not copied with its node.
    virtual std::unique_ptr<Component> CloneFor(Node& node) const { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    Node* mNode = nullptr;
    bool mEnabled = true;
    bool mAwake = false;
    bool mLive = false;  // OnEnable has run without a matching OnDisable
    std::shared_ptr<LifeToken> mToken = std::make_shared<LifeToken>();
};

/// A component that copies itself with its node (its copy constructor must do the right thing).
template <class Derived>
class CopyableComponent : public Component {
public:
    std::unique_ptr<Component> CloneFor(Node&) const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Identity
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    Handle<Node> GetHandle() { return Handle<Node>(this, mToken); }
    bool IsDestroyed() const { return mDestroyed; }

    // Tree
    Node* Parent() const { return mParent; }
    Node* Root();
    size_t ChildCount() const { return mChildren.size(); }
    Node* Child(size_t index) const { return index < mChildren.size() ? mChildren[index].get() : nullptr; }
    Node& AddChild(std::string name);
    Node& AddChild(std::unique_ptr<Node> child);
    /// Moves the node under `parent`; keeps its world position unless `keepWorldPosition` is false.
    void SetParent(Node& parent, bool keepWorldPosition = true);
    /// Takes the node out of its parent and hands it over.
    std::unique_ptr<Node> Detach();
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by a path of names separated by "/"; the first match at each step.
    Node* Find(std::string_view path);
    bool IsDescendantOf(const Node& ancestor) const;

    // Activity
    bool ActiveSelf() const { return mActive; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Transform: position, uniform-or-not scale and a rotation about the view axis, in world units.
    Vec3 LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vec3 position) { mLocalPosition = position; }
    Vec3 LocalScale() const { return mLocalScale; }
    void SetLocalScale(Vec3 scale) { mLocalScale = scale; }
    float LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(float degrees) { mLocalRotation = degrees; }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components
    template <class C, class... Args>
    C& AddComponent(Args&&... args) {
        auto component = std::make_unique<C>(std::forward<Args>(args)...);
        C& result = *component;
        Attach(std::move(component));
        return result;
    }
    template <class C>
    C* GetComponent() const {
        for (auto& component : mComponents)
            if (auto* found = dynamic_cast<C*>(component.get())) return found;
        return nullptr;
    }
    template <class C>
    C* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* found = GetComponent<C>()) return found;
        for (auto& child : mChildren)
            if (includeInactive || child->ActiveSelf())
                if (auto* found = child->template GetComponentInChildren<C>(includeInactive)) return found;
        return nullptr;
    }
    template <class C>
    void GetComponentsInChildren(std::vector<C*>& out, bool includeInactive = false) const {
        for (auto& component : mComponents)
            if (auto* found = dynamic_cast<C*>(component.get())) out.push_back(found);
        for (auto& child : mChildren)
            if (includeInactive || child->ActiveSelf()) child->GetComponentsInChildren(out, includeInactive);
    }
    void RemoveComponent(Component& component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

    /// A copy of this node, its copyable components and its children, not yet in any tree.
    std::unique_ptr<Node> Clone() const;

    /// Tasks that stop when the node is deactivated or destroyed.
    Scope& Tasks();

    /// Marks the node destroyed and frees it at the end of the frame; until then it stays in the tree.
    void Destroy();
    /// Frees the node now. Not for a node whose own code is running.
    void DestroyImmediate();

private:
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    void Awaken();
    void PropagateActive(bool nowActive);
    void MarkDestroyed();
    Vec3 ParentPosition() const;

    std::string mName;
    Node* mParent = nullptr;
    std::vector<std::unique_ptr<Node>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    bool mActive = true;
    bool mDestroyed = false;
    Vec3 mLocalPosition;
    Vec3 mLocalScale{1, 1, 1};
    float mLocalRotation = 0;
    std::unique_ptr<Scope> mTasks;
    std::shared_ptr<LifeToken> mToken = std::make_shared<LifeToken>();
};

/// The roots of the scene, and the nodes waiting to be freed at the end of the frame.
class Scene {
public:
    static Scene& Instance();

    /// A new node at the root of the scene.
    Node& CreateRoot(std::string name);
    Node& Root() { return *mRoot; }

    /// Frees the nodes destroyed during the frame; the host calls it after the end-of-frame work.
    void CollectDestroyed();
    void QueueDestroy(Node& node) { mPending.push_back(node.GetHandle()); }

    /// Frees every node; used when an engine shuts down.
    void Clear();

private:
    Scene();
    std::unique_ptr<Node> mRoot;
    std::vector<Handle<Node>> mPending;
};

}  // namespace eng
