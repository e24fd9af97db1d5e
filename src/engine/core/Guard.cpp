#include "engine/core/Guard.h"

#include "engine/core/Log.h"

#include <exception>
#include <vector>

namespace eng {
namespace {

int depth = 0;
bool flushing = false;
std::vector<std::function<void()>> pending;

void RunPending() {
    // Pending work may itself queue more; take it in rounds until none is left.
    while (!pending.empty()) {
        std::vector<std::function<void()>> round;
        round.swap(pending);
        for (auto& work : round) Guarded("deferred work", work);
    }
}

}  // namespace

namespace detail {

void EnterCallback() { ++depth; }

void LeaveCallback() {
    if (--depth == 0 && !flushing) {
        flushing = true;  // the pending work runs as callbacks of its own
        RunPending();
        flushing = false;
    }
}

void ReportException(std::string_view what) {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("{}: {}", what, error.what());
    } catch (...) {
        Log::Error("{}: an exception of unknown type", what);
    }
}

}  // namespace detail

bool InCallback() { return depth > 0; }

void AfterCallbacks(std::function<void()> work) {
    if (depth == 0) {
        Guarded("deferred work", work);
        return;
    }
    pending.push_back(std::move(work));
}

}  // namespace eng
