/*
 * Keeps one client for the process, polled by the scheduler every frame. A request stores its
 * callback under a new id and goes to the transport; its completion is matched by that id in a
 * later poll, where the callback runs once.
 */
#include "engine/net/Http.h"

#include "engine/host/Engine.h"
#include "engine/tasks/Scheduler.h"

namespace eng {
namespace {

Http* current = nullptr;
Pending polling;

}  // namespace

Http& Http::Instance() {
    if (!current) Start(MakeCurlTransport());
    return *current;
}

void Http::Start(std::unique_ptr<HttpTransport> transport) {
    End();
    current = new Http(std::move(transport));
    polling = Scheduler::Instance().EveryFrame([](float) {
        if (current) current->Poll();
    });
}

void Http::End() {
    polling.Cancel();
    polling = {};
    // The pointer is already null while the destructor cancels the open requests.
    delete std::exchange(current, nullptr);
}

Http::Http(std::unique_ptr<HttpTransport> transport) : mTransport(std::move(transport)) {}

Http::~Http() {
    for (auto& [id, callback] : mCallbacks) mTransport->Cancel(id);
}

Http::RequestId Http::Send(HttpRequest request, Callback done) {
    const RequestId id = mNextId++;
    if (request.CaBundle.empty()) request.CaBundle = mCaBundle;
    mCallbacks.emplace(id, std::move(done));
    std::string refused = mTransport->Start(id, request);
    // A refusal is queued for the next Poll, so `done` does not run before the caller has the id.
    if (!refused.empty()) {
        HttpReply reply;
        reply.Error = std::move(refused);
        mRefused.push_back({id, std::move(reply)});
    }
    return id;
}

void Http::Cancel(RequestId id) {
    if (mCallbacks.erase(id)) mTransport->Cancel(id);
}

void Http::Poll() {
    mFinished.clear();
    // Refused requests come first; the transport appends its own after them.
    mFinished.swap(mRefused);
    mTransport->Poll(mFinished);
    // Taken out first: a callback may send or cancel other requests.
    std::vector<HttpCompletion> finished = std::move(mFinished);
    mFinished.clear();
    for (auto& completion : finished) {
        auto found = mCallbacks.find(completion.Id);
        // An earlier callback in this loop may have cancelled the request.
        if (found == mCallbacks.end()) continue;
        Callback callback = std::move(found->second);
        mCallbacks.erase(found);
        Guarded("HTTP completion", [&] { callback(std::move(completion.Reply)); });
    }
}

}  // namespace eng
