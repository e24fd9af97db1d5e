#pragma once
// Every call the engine makes into game code (input, timers, asset completions, task resumption,
// HTTP) runs through Guarded: an exception is logged with what was running, and the frame goes on.
// It also counts how deep such calls are nested, so that work which must not run under a
// callback (freeing the frames of cancelled tasks) waits until the outermost one returns.

#include <functional>
#include <string_view>

namespace eng {

namespace detail {
void EnterCallback();
void LeaveCallback();
void ReportException(std::string_view what);
}  // namespace detail

/// True while some engine callback is running on this thread.
bool InCallback();

/// Work that must not run inside a callback; runs at once when none is running.
void AfterCallbacks(std::function<void()> work);

template <class F>
void Guarded(std::string_view what, F&& fn) {
    detail::EnterCallback();
    try {
        fn();
    } catch (...) {
        detail::ReportException(what);
    }
    detail::LeaveCallback();
}

}  // namespace eng
