/*
 * Keeps one ordered handler list per event name and runs it on demand. Bind makes the list at the
 * first binding of a name; the header's Dispatch looks it up through Find and hands it to Walk.
 */
#include "shell/core/EventManager.h"

#include <algorithm>

namespace game {

void EventManager::Bind(std::string_view eventName, const Handler& handler) {
    // MakeHandler clears Object for a null method, so this one test catches both a null object and
    // a null method.
    if (!handler.Object) {
        eng::Log::Error("event {}: a handler without an object or method cannot be bound", eventName);
        return;
    }
    auto found = mEvents.find(eventName);
    if (found == mEvents.end()) found = mEvents.emplace(std::string(eventName), std::vector<Handler>{}).first;
    std::vector<Handler>& handlers = found->second;
    if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) handlers.push_back(handler);
}

void EventManager::Unbind(std::string_view eventName, const Handler& handler) {
    auto found = mEvents.find(eventName);
    if (found == mEvents.end()) return;
    std::vector<Handler>& handlers = found->second;
    auto entry = std::find(handlers.begin(), handlers.end(), handler);
    // An emptied list stays in the map, because a Walk further up the call stack may still hold a
    // reference to it.
    if (entry != handlers.end()) handlers.erase(entry);
}

std::vector<EventManager::Handler>* EventManager::Find(std::string_view eventName) {
    auto found = mEvents.find(eventName);
    return found == mEvents.end() ? nullptr : &found->second;
}

void EventManager::Walk(std::vector<Handler>& handlers, const EventArg& arg) {
    // With A, B and C bound, if A unbinds itself at position 0, B moves to 0 and the next step
    // reads C at 1.
    for (size_t i = 0; i < handlers.size(); ++i) {
        // A copy: the handler may bind more and move the list's storage while it runs.
        const Handler handler = handlers[i];
        handler.Invoke(handler.Object, handler.Method, arg);
    }
}

bool EventManager::Contains(std::string_view eventName) const { return mEvents.find(eventName) != mEvents.end(); }

size_t EventManager::HandlerCount(std::string_view eventName) const {
    auto found = mEvents.find(eventName);
    return found == mEvents.end() ? 0 : found->second.size();
}

}  // namespace game
