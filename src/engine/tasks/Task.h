#pragma once
// The game's one asynchronous task type. A task is eager: calling a coroutine runs it at once, up to
// its first wait. It can then be awaited (a finished task continues its awaiter inline, with no frame
// in between) or started into a Scope without a waiter, in which case its exception is logged. A task
// that nobody awaits or starts is cancelled when its Task object goes.
//
// g++ 12 mishandles an aggregate temporary or a braced list inside a co_await expression: name such
// arguments first. Coroutines take their arguments by value and are never capturing lambdas.

#include <coroutine>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace eng {

class Scope;

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> Continuation;
    std::exception_ptr Error;
    Scope* Owner = nullptr;   // set while the task runs detached in a scope
    PromiseBase* Previous = nullptr;  // the owner's other tasks, linked through their promises
    PromiseBase* Next = nullptr;
    std::coroutine_handle<> Self;
    bool Detached = false;
    bool Doomed = false;      // its scope ended while callbacks ran; freed once they return
    std::string What;         // for the log line of a detached task's exception

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
            return handle.promise().Finish(handle);
        }
        void await_resume() const noexcept {}
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { Error = std::current_exception(); }

    /// Where control goes when the body has ended.
    std::coroutine_handle<> Finish(std::coroutine_handle<> self) noexcept;
};

template <class T>
struct Promise;

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : mHandle(handle) {}
    Task(Task&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return bool(mHandle); }
    bool IsDone() const { return !mHandle || mHandle.done(); }

    /// The result of a finished task; rethrows its exception.
    decltype(auto) Result() {
        if (mHandle.promise().Error) std::rethrow_exception(mHandle.promise().Error);
        if constexpr (!std::is_void_v<T>) return std::move(*mHandle.promise().Value);
    }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<> awaiter) noexcept { mHandle.promise().Continuation = awaiter; }
    decltype(auto) await_resume() { return Result(); }

    /// Gives the coroutine away; whoever takes it owns the frame.
    Handle Release() { return std::exchange(mHandle, {}); }

private:
    void Reset() {
        if (mHandle) mHandle.destroy();
        mHandle = {};
    }

    Handle mHandle;
};

namespace detail {

template <class T>
struct Promise : PromiseBase {
    std::optional<T> Value;
    Task<T> get_return_object() { return Task<T>(Task<T>::Handle::from_promise(*this)); }
    template <class U>
    void return_value(U&& value) {
        Value.emplace(std::forward<U>(value));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() { return Task<void>(Task<void>::Handle::from_promise(*this)); }
    void return_void() {}
};

}  // namespace detail

}  // namespace eng
