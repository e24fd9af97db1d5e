#pragma once
// The event bus: subsystems that must not know each other talk through named events. A dispatch
// is synchronous and calls the name's handlers in the order they were bound.
//
// A handler is a member function of an object, and that pair is its identity: binding the same
// pair twice under one name keeps one entry, and unbinding removes the first equal entry.
//
// A dispatch walks the live handler list by position, reading its length again before every step.
// A handler bound during a dispatch of its name is therefore called in that dispatch, and a
// handler unbound during one moves the rest forward, so the handler after it is skipped in that
// dispatch; some buffs rely on that. A handler that throws ends the dispatch and the exception
// goes on to the dispatcher.

#include "shell/core/EventArg.h"
#include "shell/core/Singleton.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class EventManager : public Singleton<EventManager> {
public:
    template <class T, class M>
    void Binding(std::string_view eventName, T* object, void (M::*method)(const EventArg&)) {
        Bind(eventName, MakeHandler<M>(object, method));
    }
    template <class T, class M>
    void Binding(std::string_view eventName, const T* object, void (M::*method)(const EventArg&) const) {
        Bind(eventName, MakeHandler<const M>(object, method));
    }

    template <class T, class M>
    void Unbinding(std::string_view eventName, T* object, void (M::*method)(const EventArg&)) {
        Unbind(eventName, MakeHandler<M>(object, method));
    }
    template <class T, class M>
    void Unbinding(std::string_view eventName, const T* object, void (M::*method)(const EventArg&) const) {
        Unbind(eventName, MakeHandler<const M>(object, method));
    }

    /// Calls the name's handlers with one argument list made of `args`.
    template <class... A>
        requires(!SingleEventArg<A...>)
    void Dispatch(std::string_view eventName, A&&... args) {
        std::vector<Handler>* handlers = Find(eventName);
        if (!handlers) return;
        const EventArg arg(std::forward<A>(args)...);
        Walk(*handlers, arg);
    }
    /// Calls the name's handlers with an argument list already made.
    void Dispatch(std::string_view eventName, const EventArg& arg) {
        if (std::vector<Handler>* handlers = Find(eventName)) Walk(*handlers, arg);
    }

    /// True once the name has been bound, also when its list has since been emptied.
    bool Contains(std::string_view eventName) const;

    /// The number of handlers bound to the name now.
    size_t HandlerCount(std::string_view eventName) const;

private:
    // Holds the bytes of any member-function pointer of a class without virtual bases.
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Handler {
        void* Object;
        MethodBytes Method;
        void (*Invoke)(void* object, const MethodBytes& method, const EventArg& arg);
        bool operator==(const Handler& other) const {
            return Object == other.Object && Invoke == other.Invoke && Method == other.Method;
        }
    };

    template <class M, class Method>
    static void Call(void* object, const MethodBytes& bytes, const EventArg& arg) {
        Method method;
        std::memcpy(&method, bytes.data(), sizeof method);
        (static_cast<M*>(object)->*method)(arg);
    }

    template <class M, class T, class Method>
    static Handler MakeHandler(T* object, Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodBytes), "this handler's member pointer does not fit");
        // Identity is taken on the class that declares the method, whatever pointer type it came through.
        M* declaring = object;
        Handler handler{const_cast<void*>(static_cast<const void*>(declaring)), {}, &Call<M, Method>};
        if (method) std::memcpy(handler.Method.data(), &method, sizeof method);
        else handler.Object = nullptr;
        return handler;
    }

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    void Bind(std::string_view eventName, const Handler& handler);
    void Unbind(std::string_view eventName, const Handler& handler);
    std::vector<Handler>* Find(std::string_view eventName);
    static void Walk(std::vector<Handler>& handlers, const EventArg& arg);

    // Node-based, so a list stays where it is while other names are added during a dispatch.
    std::unordered_map<std::string, std::vector<Handler>, NameHash, std::equal_to<>> mEvents;
};

}  // namespace game
