/*
 * Resolves the names in a template against a class's bind table. Each lookup returns an empty
 * string on success or a reason worded to follow the caller's own message, so nothing is logged
 * here. Fields are filled at once, while a handler becomes a callable that may run long after the
 * build.
 */
#include "engine/templates/Binding.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace eng {

const char* EventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::None: return "nothing";
        case EventKind::Bool: return "a bool";
        case EventKind::Int: return "an int";
        case EventKind::Float: return "a float";
        case EventKind::Vec2: return "a Vec2";
        case EventKind::Text: return "a string";
    }
    return "?";
}

namespace detail {

std::string MissingComponent(const char* wanted) {
    int status = 0;
    // The demangled name is allocated with malloc, hence free as the deleter; on failure the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(wanted, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : wanted;
    // Drops the namespace, so "eng::Image" is reported as "Image".
    if (auto last = name.rfind("::"); last != std::string::npos) name = name.substr(last + 2);
    return "it wants a " + name + " and the element has none";
}

}  // namespace detail

std::string BindTableBase::BindField(Component& owner, std::string_view name, Node& node) const {
    auto found = mFields.find(std::string(name));
    if (found == mFields.end()) return "there is no such field";
    if (!found->second.FromNode) return "it is a Prefab field, which only a <Prefab> element fills";
    return found->second.FromNode(owner, node);
}

std::string BindTableBase::BindPrefab(Component& owner, std::string_view name, const Prefab& prefab) const {
    auto found = mFields.find(std::string(name));
    if (found == mFields.end()) return "there is no such field";
    if (!found->second.FromPrefab) return "a <Prefab> fills only a Prefab field";
    found->second.FromPrefab(owner, prefab);
    return {};
}

std::string BindTableBase::MakeHandler(Component& owner, std::string_view name, EventKind kind,
                                       std::function<void(const EventValue&)>& out) const {
    auto found = mHandlers.find(std::string(name));
    if (found == mHandlers.end()) return "there is no such handler";
    const HandlerEntry& entry = found->second;
    // Kinds must match exactly: a handler taking an int is refused for a float event.
    if (entry.Takes != EventKind::None && entry.Takes != kind)
        return std::string("it takes ") + EventKindName(entry.Takes) + " and the event gives " + EventKindName(kind);
    // The callable captures a handle and its own copy of the function, so it needs neither a
    // living owner nor the table entry.
    Handle<Component> target = owner.HandleAs<Component>();
    auto call = entry.Call;
    out = [target, call](const EventValue& value) {
        if (Component* live = target.Get()) call(*live, value);
    };
    return {};
}

}  // namespace eng
