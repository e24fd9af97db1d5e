/*
 * Runs the node tree: ownership, transforms, active state and component callbacks. Parents own
 * their children, and changes of state compare ActiveInHierarchy before and after to decide
 * whether the subtree must be told. The flags mAwake and mLive record which callbacks a component
 * has had, which keeps Awake from repeating and OnEnable paired with OnDisable. Destroy queues a
 * node in the Scene until CollectDestroyed frees it, while DestroyImmediate frees it at once; both
 * finish in the destructor through MarkDestroyed.
 */
#include "engine/scene/Node.h"

#include "engine/core/Guard.h"

#include <algorithm>
#include <numbers>

namespace eng {
namespace {

// Turns about the z axis and leaves z alone: (1, 0) by 90 degrees becomes (0, 1), up to rounding.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// ---- Component ----

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // Under an inactive node only the flag changes; PropagateActive reads it when the node becomes
    // active.
    if (!mNode || !mNode->ActiveInHierarchy()) return;
    if (enabled && !mLive) {
        // Set before the callback, so that a nested SetEnabled inside it sees the new state.
        mLive = true;
        Guarded("OnEnable", [&] { OnEnable(); });
    } else if (!enabled && mLive) {
        mLive = false;
        Guarded("OnDisable", [&] { OnDisable(); });
    }
}

bool Component::IsActiveAndEnabled() const { return mEnabled && mNode && mNode->ActiveInHierarchy(); }

Scope& Component::Tasks() const { return mNode->Tasks(); }

// ---- Node ----

Node::Node(std::string name) : mName(std::move(name)) {}

// The callbacks run first, while children and components still exist. Each child's own destructor
// then finds its token no longer alive and does not repeat them.
Node::~Node() {
    MarkDestroyed();
    mChildren.clear();
    mComponents.clear();
}

// Disables the whole subtree first, then runs OnDestroy for the children before this node's own
// components. Components that never woke get no OnDestroy.
void Node::MarkDestroyed() {
    if (!mToken->Alive) return;
    if (mActive && ActiveInHierarchy()) PropagateActive(false);
    for (auto& child : mChildren) child->MarkDestroyed();
    for (auto& component : mComponents) {
        if (component->mAwake) Guarded("OnDestroy", [&] { component->OnDestroy(); });
        component->mToken->Alive = false;
    }
    if (mTasks) mTasks->End();
    mDestroyed = true;
    mToken->Alive = false;
}

Node* Node::Root() {
    Node* node = this;
    while (node->mParent) node = node->mParent;
    return node;
}

Node& Node::AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node& Node::AddChild(std::unique_ptr<Node> child) {
    // A parentless node counts as active by its own flag alone, so its components may already be
    // live; adding it under an inactive parent disables them.
    const bool wasActive = child->ActiveInHierarchy();
    Node& added = *child;
    child->mParent = this;
    mChildren.push_back(std::move(child));
    const bool nowActive = added.ActiveInHierarchy();
    if (nowActive) added.Awaken();
    if (added.mActive && wasActive != nowActive) added.PropagateActive(nowActive);
    return added;
}

std::unique_ptr<Node> Node::Detach() {
    if (!mParent) return nullptr;
    const bool wasActive = ActiveInHierarchy();
    auto& siblings = mParent->mChildren;
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    // Moved out before the erase, which would otherwise free the node. The caller now owns it.
    std::unique_ptr<Node> self = std::move(*found);
    siblings.erase(found);
    mParent = nullptr;
    if (mActive && wasActive != ActiveInHierarchy()) PropagateActive(ActiveInHierarchy());
    return self;
}

void Node::SetParent(Node& parent, bool keepWorldPosition) {
    // Moving a node under itself or a descendant would make a cycle, so it is refused.
    if (&parent == mParent || parent.IsDescendantOf(*this) || &parent == this) return;
    // Read before detaching, because it depends on the old parent. Only the position is preserved;
    // local scale and rotation stay as they are, so the size may change under a scaled parent.
    const Vec3 world = Position();
    auto self = mParent ? Detach() : nullptr;
    if (!self) return;  // only nodes inside a tree can move
    parent.AddChild(std::move(self));
    if (keepWorldPosition) SetPosition(world);
}

size_t Node::SiblingIndex() const {
    if (!mParent) return 0;
    const auto& siblings = mParent->mChildren;
    return size_t(std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; }) -
                  siblings.begin());
}

// The index counts places after the node is taken out: moving A to 2 in A B C D gives B C A D. Too
// large an index means last.
void Node::SetSiblingIndex(size_t index) {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    const size_t current = SiblingIndex();
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + long(current));
    siblings.insert(siblings.begin() + long(index), std::move(self));
}

void Node::SetAsLastSibling() {
    if (mParent) SetSiblingIndex(mParent->mChildren.size() - 1);
}

// Follows child names separated by "/". An empty path gives this node and a missing step gives
// null. Among siblings of the same name only the first is followed, even if the rest of the path
// lies under another.
Node* Node::Find(std::string_view path) {
    Node* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        Node* next = nullptr;
        for (auto& child : node->mChildren)
            if (child->mName == name) {
                next = child.get();
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* node = mParent; node; node = node->mParent)
        if (node == &ancestor) return true;
    return false;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* node = this; node; node = node->mParent)
        if (!node->mActive) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (mActive == active || mDestroyed) return;
    const bool wasActive = ActiveInHierarchy();
    mActive = active;
    const bool nowActive = ActiveInHierarchy();
    // Awake must reach the subtree before OnEnable does, hence this order.
    if (nowActive) Awaken();
    if (wasActive != nowActive) PropagateActive(nowActive);
}

void Node::Awaken() {
    // Loops by index and rereads the size, since a callback may attach more components or children
    // and move the vector's storage.
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component& component = *mComponents[i];
        if (component.mAwake) continue;
        component.mAwake = true;
        Guarded("Awake", [&] { component.Awake(); });
    }
    // Inactive children are left asleep until they are activated themselves.
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i]->mActive) mChildren[i]->Awaken();
}

void Node::PropagateActive(bool nowActive) {
    // Tasks end before any OnDisable of this node runs.
    if (!nowActive && mTasks) mTasks->End();
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component& component = *mComponents[i];
        if (!component.mEnabled) continue;
        if (nowActive && !component.mLive) {
            component.mLive = true;
            Guarded("OnEnable", [&] { component.OnEnable(); });
        } else if (!nowActive && component.mLive) {
            component.mLive = false;
            Guarded("OnDisable", [&] { component.OnDisable(); });
        }
    }
    // A child switched off by its own flag is already inactive, so its subtree sees no change.
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i]->mActive) mChildren[i]->PropagateActive(nowActive);
}

Vec3 Node::Position() const { return mParent ? mParent->TransformPoint(mLocalPosition) : mLocalPosition; }

void Node::SetPosition(Vec3 world) { mLocalPosition = mParent ? mParent->InverseTransformPoint(world) : world; }

Vec3 Node::LossyScale() const {
    Vec3 scale = mLocalScale;
    for (const Node* node = mParent; node; node = node->mParent)
        scale = {scale.x * node->mLocalScale.x, scale.y * node->mLocalScale.y, scale.z * node->mLocalScale.z};
    return scale;
}

// Scales, rotates, then moves, and repeats this up the parents. With position (10, 0), scale 2 and
// rotation 90, (1, 0) becomes (2, 0), (0, 2), then (10, 2).
Vec3 Node::TransformPoint(Vec3 local) const {
    const Vec3 scaled{local.x * mLocalScale.x, local.y * mLocalScale.y, local.z * mLocalScale.z};
    const Vec3 inParent = mLocalPosition + Rotate(scaled, mLocalRotation);
    return mParent ? mParent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first. An axis with zero scale gives 0
// instead of dividing by zero, so its original value cannot be recovered.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = mParent ? mParent->InverseTransformPoint(world) : world;
    const Vec3 unrotated = Rotate(inParent - mLocalPosition, -mLocalRotation);
    auto divide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {divide(unrotated.x, mLocalScale.x), divide(unrotated.y, mLocalScale.y), divide(unrotated.z, mLocalScale.z)};
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.mNode = this;
    mComponents.push_back(std::move(component));
    // On an inactive node neither callback runs yet; Awaken and PropagateActive catch up later.
    if (!ActiveInHierarchy()) return;
    added.mAwake = true;
    Guarded("Awake", [&] { added.Awake(); });
    // The flags are read after Awake because Awake may call SetEnabled itself.
    if (added.mEnabled && !added.mLive && added.mToken->Alive) {
        added.mLive = true;
        Guarded("OnEnable", [&] { added.OnEnable(); });
    }
}

void Node::RemoveComponent(Component& component) {
    auto found = std::find_if(mComponents.begin(), mComponents.end(), [&](const auto& c) { return c.get() == &component; });
    if (found == mComponents.end()) return;
    if (component.mLive) {
        component.mLive = false;
        Guarded("OnDisable", [&] { component.OnDisable(); });
    }
    if (component.mAwake) Guarded("OnDestroy", [&] { component.OnDestroy(); });
    component.mToken->Alive = false;
    mComponents.erase(found);
}

std::unique_ptr<Node> Node::Clone() const {
    auto copy = std::make_unique<Node>(mName);
    copy->mActive = mActive;
    copy->mLocalPosition = mLocalPosition;
    copy->mLocalScale = mLocalScale;
    copy->mLocalRotation = mLocalRotation;
    // Children are cloned before components, so CloneFor receives a copy whose children already
    // exist. A component whose CloneFor returns null is left out.
    for (auto& child : mChildren) copy->AddChild(child->Clone());
    for (auto& component : mComponents)
        if (auto cloned = component->CloneFor(*copy)) {
            // Copied before Attach, so that a disabled component gets no OnEnable. The copy has no
            // parent yet, so if its flag is active, Awake runs here, before the caller places it.
            cloned->mEnabled = component->mEnabled;
            copy->Attach(std::move(cloned));
        }
    return copy;
}

Scope& Node::Tasks() {
    if (!mTasks) mTasks = std::make_unique<Scope>(mName);
    return *mTasks;
}

void Node::Destroy() {
    if (mDestroyed) return;
    // From here SetActive is ignored and a second Destroy does not queue the node again.
    mDestroyed = true;
    if (!mParent) return;  // a node outside the tree is freed by its owner
    Scene::Instance().QueueDestroy(*this);
}

void Node::DestroyImmediate() {
    mDestroyed = true;
    // The reset runs this node's destructor, so nothing may touch the node afterwards. Without a
    // parent it is only marked.
    if (auto self = Detach()) self.reset();
}

// ---- Scene ----

Scene::Scene() : mRoot(std::make_unique<Node>("Scene")) {}

Scene& Scene::Instance() {
    // Never deleted, so no component callback runs from its teardown at program exit.
    static Scene* scene = new Scene;
    return *scene;
}

Node& Scene::CreateRoot(std::string name) { return mRoot->AddChild(std::move(name)); }

void Scene::CollectDestroyed() {
    // Freeing a node can destroy more (a component's OnDestroy may); take them in rounds.
    while (!mPending.empty()) {
        std::vector<Handle<Node>> handles;
        // Swapped out so that nodes queued by callbacks during this round land in a fresh list for
        // the next one.
        handles.swap(mPending);
        std::vector<std::unique_ptr<Node>> doomed;
        for (auto& handle : handles)
            if (Node* node = handle.Get())
                if (auto owned = node->Detach()) doomed.push_back(std::move(owned));
        doomed.clear();
    }
}

void Scene::Clear() {
    mPending.clear();
    // The new root is in place before the old tree is freed, so OnDestroy callbacks that reach the
    // scene see the new one.
    mRoot = std::make_unique<Node>("Scene");
}

}  // namespace eng
