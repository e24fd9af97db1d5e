#pragma once
// A scope owns the tasks started into it without a waiter: a node while it is active, a battle, the
// process. When the scope ends, its tasks are cancelled and never resumed again; a task that is
// running at that moment goes on to its next wait and is freed there.

#include "engine/tasks/Task.h"

#include <string>

namespace eng {

class Scope {
public:
    explicit Scope(std::string name = "scope") : mName(std::move(name)) {}
    ~Scope() { End(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    /// Lets the task run on without a waiter; its exception is logged with `what`.
    template <class T>
    void Start(Task<T> task, std::string what = {}) {
        auto handle = task.Release();
        if (!handle) return;
        Adopt(handle, handle.promise(), std::move(what));
    }

    /// Cancels every task of the scope. The scope can take new tasks afterwards.
    void End();

    size_t Count() const { return mCount; }
    const std::string& Name() const { return mName; }

    /// The scope of the process, which ends with the engine.
    static Scope& Process();

private:
    friend struct detail::PromiseBase;
    void Adopt(std::coroutine_handle<> handle, detail::PromiseBase& promise, std::string what);
    void Forget(detail::PromiseBase* promise);

    std::string mName;
    detail::PromiseBase* mFirst = nullptr;  // a list through the promises, so a task leaves in constant time
    size_t mCount = 0;
};

/// Starts a task in the process scope.
template <class T>
void Spawn(Task<T> task, std::string what = {}) {
    Scope::Process().Start(std::move(task), std::move(what));
}

}  // namespace eng
