#include "engine/tasks/Scope.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {
namespace {

void LogTaskError(const detail::PromiseBase& promise) {
    if (!promise.Error) return;
    try {
        std::rethrow_exception(promise.Error);
    } catch (const std::exception& error) {
        Log::Error("task {}: {}", promise.What.empty() ? "(unnamed)" : promise.What, error.what());
    } catch (...) {
        Log::Error("task {}: an exception of unknown type", promise.What.empty() ? "(unnamed)" : promise.What);
    }
}

}  // namespace

std::coroutine_handle<> detail::PromiseBase::Finish(std::coroutine_handle<> self) noexcept {
    if (!Detached) return Continuation ? Continuation : std::noop_coroutine();
    LogTaskError(*this);
    if (Owner) Owner->Forget(this);
    Owner = nullptr;
    if (!Doomed) self.destroy();  // a doomed frame is freed by its scope's pending work
    return std::noop_coroutine();
}

void Scope::Adopt(std::coroutine_handle<> handle, detail::PromiseBase& promise, std::string what) {
    promise.What = std::move(what);
    if (handle.done()) {
        LogTaskError(promise);
        handle.destroy();
        return;
    }
    promise.Detached = true;
    promise.Owner = this;
    mTasks.push_back({handle, &promise});
}

void Scope::Forget(detail::PromiseBase* promise) {
    auto found = std::find_if(mTasks.begin(), mTasks.end(), [&](const Entry& e) { return e.Promise == promise; });
    if (found != mTasks.end()) mTasks.erase(found);
}

void Scope::End() {
    std::vector<Entry> tasks;
    tasks.swap(mTasks);
    for (const Entry& entry : tasks) {
        entry.Promise->Owner = nullptr;
        if (InCallback()) {
            // The task may be the one running right now; free it once the callbacks have returned.
            entry.Promise->Doomed = true;
            AfterCallbacks([handle = entry.Handle] { handle.destroy(); });
        } else {
            entry.Handle.destroy();
        }
    }
}

Scope& Scope::Process() {
    static Scope* process = new Scope("process");  // ended explicitly when the engine shuts down
    return *process;
}

}  // namespace eng
