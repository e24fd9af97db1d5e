/*
 * Keeps started tasks in a linked list that runs through their promises, and frees their coroutine
 * frames. Adopt links a task that is still waiting. When its body ends, Finish logs any exception,
 * unlinks it and destroys the frame; End empties the list and destroys the frames itself, at once
 * or after the running callbacks.
 */
#include "engine/tasks/Scope.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include <utility>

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
    // An awaited task passes control straight to its awaiter. Its frame stays, because the Task
    // object owns it and the result is still to be read.
    if (!Detached) return Continuation ? Continuation : std::noop_coroutine();
    LogTaskError(*this);
    // Must come before the destroy, since the list links live inside the frame.
    if (Owner) Owner->Forget(this);
    Owner = nullptr;
    if (!Doomed) self.destroy();  // a doomed frame is freed by its scope's pending work
    return std::noop_coroutine();
}

void Scope::Adopt(std::coroutine_handle<> handle, detail::PromiseBase& promise, std::string what) {
    promise.What = std::move(what);
    // A task that finished before it was started went through Finish while not yet detached, so
    // its error is logged and its frame freed here.
    if (handle.done()) {
        LogTaskError(promise);
        handle.destroy();
        return;
    }
    promise.Detached = true;
    promise.Owner = this;
    promise.Self = handle;
    promise.Previous = nullptr;
    promise.Next = mFirst;
    if (mFirst) mFirst->Previous = &promise;
    mFirst = &promise;
    ++mCount;
}

void Scope::Forget(detail::PromiseBase* promise) {
    if (promise->Previous) promise->Previous->Next = promise->Next;
    else mFirst = promise->Next;
    if (promise->Next) promise->Next->Previous = promise->Previous;
    promise->Previous = promise->Next = nullptr;
    --mCount;
}

void Scope::End() {
    // The list is emptied first, so a task started by a destructor during the loop joins a fresh
    // list and is not cancelled by this call.
    detail::PromiseBase* promise = std::exchange(mFirst, nullptr);
    mCount = 0;
    const bool deferred = InCallback();
    while (promise) {
        detail::PromiseBase* next = promise->Next;
        // A doomed task may still run to its end before it is freed; without an owner, Finish does
        // not unlink it from a list it has already left.
        promise->Owner = nullptr;
        promise->Previous = promise->Next = nullptr;
        if (deferred) {
            // The task may be the one running right now; free it once the callbacks have returned.
            promise->Doomed = true;
            AfterCallbacks([handle = promise->Self] { handle.destroy(); });
        } else {
            promise->Self.destroy();
        }
        promise = next;
    }
}

Scope& Scope::Process() {
    static Scope* process = new Scope("process");  // ended explicitly when the engine shuts down
    return *process;
}

}  // namespace eng
