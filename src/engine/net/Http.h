#pragma once
// The engine's HTTP client: requests are handed to a transport and polled once per frame, so the
// frame loop never waits on the network, and every completion runs on the main thread inside
// Guarded. A task waits for a reply with `co_await Http::Instance().Post(request)`; a wait that is
// destroyed first (its task was cancelled) cancels its request.

#include "engine/core/Guard.h"
#include "engine/net/HttpTransport.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Http {
public:
    using Callback = std::function<void(HttpReply)>;
    using RequestId = uint64_t;

    /// The client of the running engine; made at boot with the host's transport.
    static Http& Instance();
    static void Start(std::unique_ptr<HttpTransport> transport);
    static void End();

    explicit Http(std::unique_ptr<HttpTransport> transport);
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// Sends `request`; `done` runs on a later frame with the reply or the reason it failed,
    /// also when the transport refused the request outright.
    RequestId Send(HttpRequest request, Callback done);
    /// Forgets a request: its callback never runs. Unknown or finished ids are ignored.
    void Cancel(RequestId id);

    /// Hands the finished transfers to their callbacks; the engine calls it once per frame.
    void Poll();

    size_t PendingCount() const { return mCallbacks.size(); }

    /// Certificates to trust in place of the system's (tests trust their own authority).
    void SetCaBundle(std::string path) { mCaBundle = std::move(path); }
    const std::string& CaBundle() const { return mCaBundle; }

    class Wait;
    /// A POST for a task to await; resumes with the reply.
    Wait Post(HttpRequest request);

private:
    std::unique_ptr<HttpTransport> mTransport;
    std::map<RequestId, Callback> mCallbacks;
    std::vector<HttpCompletion> mRefused;  // answered on the next poll, never from inside Send
    std::vector<HttpCompletion> mFinished;
    std::string mCaBundle;
    RequestId mNextId = 1;
};

class Http::Wait {
public:
    explicit Wait(HttpRequest request) : mRequest(std::move(request)) {}
    Wait(Wait&& other) noexcept
        : mRequest(std::move(other.mRequest)), mReply(std::move(other.mReply)), mId(std::exchange(other.mId, 0)) {}
    Wait(const Wait&) = delete;
    ~Wait() {
        if (mId) Http::Instance().Cancel(mId);
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        mId = Http::Instance().Send(std::move(mRequest), [this, handle](HttpReply reply) {
            mId = 0;
            mReply = std::move(reply);
            Guarded("task", [handle] { handle.resume(); });
        });
    }
    HttpReply await_resume() { return std::move(mReply); }

private:
    HttpRequest mRequest;
    HttpReply mReply;
    RequestId mId = 0;
};

inline Http::Wait Http::Post(HttpRequest request) {
    request.Method = HttpMethod::Post;
    return Wait(std::move(request));
}

}  // namespace eng
