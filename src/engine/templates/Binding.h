#pragma once
// How a class lets templates reach it. A window or cell class declares, in one static table, the
// fields a template may fill (`bind="txDiamond"`) and the member functions it may call
// (`click="OnBtnDiamondRelive_Clicked"`); the template builder looks names up there, so a name that
// does not bind is an error of the template, reported with its file and line.
//
//     static const eng::BindTable<UIRelive>& Bindings() {
//         static const auto table = eng::BindTable<UIRelive>()
//             .Field("txDiamond", &UIRelive::txDiamond)
//             .Handler("OnBtnDiamondRelive_Clicked", &UIRelive::OnBtnDiamondRelive_Clicked);
//         return table;
//     }
//
// A field is a pointer to the node itself or to one of its components, a list of such pointers (each
// element binding it appends, in document order), or a Prefab.

#include "engine/scene/Node.h"
#include "engine/templates/Prefab.h"

#include <functional>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace eng {

/// What an event hands its handler.
using EventValue = std::variant<std::monostate, bool, int, float, Vec2, std::string>;

enum class EventKind { None, Bool, Int, Float, Vec2, Text };
const char* EventKindName(EventKind kind);

template <class T>
constexpr EventKind EventKindOf() {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) return EventKind::Bool;
    else if constexpr (std::is_same_v<V, int>) return EventKind::Int;
    else if constexpr (std::is_same_v<V, float>) return EventKind::Float;
    else if constexpr (std::is_same_v<V, Vec2>) return EventKind::Vec2;
    else if constexpr (std::is_same_v<V, std::string>) return EventKind::Text;
    else static_assert(sizeof(T) == 0, "a handler takes nothing, bool, int, float, Vec2 or std::string");
}

/// The class-independent face of a bind table, which the template builder uses.
class BindTableBase {
public:
    virtual ~BindTableBase() = default;

    /// Fills field `name` of `owner` from `node`; returns why it does not bind, or "".
    std::string BindField(Component& owner, std::string_view name, Node& node) const;
    std::string BindPrefab(Component& owner, std::string_view name, const Prefab& prefab) const;

    /// A callable for handler `name` that an event of kind `kind` can call, or why there is none.
    /// A handler that takes nothing accepts any event; the callable does nothing once the owner is gone.
    std::string MakeHandler(Component& owner, std::string_view name, EventKind kind,
                            std::function<void(const EventValue&)>& out) const;

    bool HasField(std::string_view name) const { return mFields.count(std::string(name)) > 0; }
    bool HasHandler(std::string_view name) const { return mHandlers.count(std::string(name)) > 0; }

protected:
    struct FieldEntry {
        /// Sets the field, or says why the node cannot fill it.
        std::function<std::string(Component& owner, Node& node)> FromNode;
        std::function<void(Component& owner, const Prefab& prefab)> FromPrefab;
    };
    struct HandlerEntry {
        EventKind Takes = EventKind::None;
        std::function<void(Component& owner, const EventValue& value)> Call;
    };
    tsl::ordered_map<std::string, FieldEntry> mFields;
    tsl::ordered_map<std::string, HandlerEntry> mHandlers;
};

namespace detail {

std::string MissingComponent(const char* wanted);

template <class T>
std::string Fill(T*& slot, Node& node) {
    if constexpr (std::is_same_v<T, Node>) {
        slot = &node;
        return {};
    } else {
        static_assert(std::is_base_of_v<Component, T>, "a bound field points to a Node or a Component");
        slot = node.GetComponent<T>();
        return slot ? std::string() : MissingComponent(typeid(T).name());
    }
}

}  // namespace detail

template <class Owner>
class BindTable final : public BindTableBase {
public:
    template <class T>
    BindTable& Field(std::string name, T* Owner::*member) {
        mFields.insert_or_assign(std::move(name), FieldEntry{[member](Component& owner, Node& node) {
                                     return detail::Fill(static_cast<Owner&>(owner).*member, node);
                                 }, nullptr});
        return *this;
    }

    template <class T>
    BindTable& Field(std::string name, std::vector<T*> Owner::*member) {
        mFields.insert_or_assign(std::move(name), FieldEntry{[member](Component& owner, Node& node) {
                                     T* slot = nullptr;
                                     std::string error = detail::Fill(slot, node);
                                     if (error.empty()) (static_cast<Owner&>(owner).*member).push_back(slot);
                                     return error;
                                 }, nullptr});
        return *this;
    }

    BindTable& Field(std::string name, Prefab Owner::*member) {
        mFields.insert_or_assign(
            std::move(name),
            FieldEntry{nullptr, [member](Component& owner, const Prefab& prefab) { static_cast<Owner&>(owner).*member = prefab; }});
        return *this;
    }

    BindTable& Handler(std::string name, void (Owner::*method)()) {
        mHandlers.insert_or_assign(std::move(name), HandlerEntry{EventKind::None, [method](Component& owner, const EventValue&) {
                                       (static_cast<Owner&>(owner).*method)();
                                   }});
        return *this;
    }

    template <class A>
    BindTable& Handler(std::string name, void (Owner::*method)(A)) {
        using V = std::remove_cvref_t<A>;
        mHandlers.insert_or_assign(std::move(name), HandlerEntry{EventKindOf<V>(), [method](Component& owner, const EventValue& value) {
                                       if (auto* given = std::get_if<V>(&value)) (static_cast<Owner&>(owner).*method)(*given);
                                   }});
        return *this;
    }
};

/// The classes a template can name with `script="..."`: each is added to the element's node and
/// becomes the owner of the binds and handlers below it.
class ScriptRegistry {
public:
    struct Entry {
        std::function<Component&(Node&)> Create;
        const BindTableBase* Table = nullptr;
    };

    /// `T` has `static const BindTable<T>& Bindings()`.
    template <class T>
    void Add(std::string name) {
        mEntries.insert_or_assign(std::move(name), Entry{[](Node& node) -> Component& { return node.AddComponent<T>(); }, &T::Bindings()});
    }

    const Entry* Find(std::string_view name) const {
        auto found = mEntries.find(std::string(name));
        return found == mEntries.end() ? nullptr : &found->second;
    }

private:
    tsl::ordered_map<std::string, Entry> mEntries;
};

}  // namespace eng
