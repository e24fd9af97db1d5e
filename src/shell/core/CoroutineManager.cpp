#include "shell/core/CoroutineManager.h"

#include "engine/core/Log.h"
#include "engine/tasks/Scope.h"
#include "engine/tasks/Wait.h"
#include "shell/core/LogUtil.h"

#include <exception>

namespace game {

// Owns the hosted routine, so that ending this task (the host's scope ends) ends that one too.
// Once the routine has ended it touches the handler only through the checked handle: a Stop from
// inside the routine has destroyed it by then.
eng::Task<> HostRoutine(eng::Handle<CoroutineHandler> handler, eng::Task<> routine) {
    bool completed = true;
    try {
        co_await routine;
    } catch (const std::exception& error) {
        completed = false;
        eng::Log::Error("hosted routine: {}", error.what());
    } catch (...) {
        completed = false;
        eng::Log::Error("hosted routine: an exception of unknown type");
    }
    CoroutineHandler* host = handler.Get();
    if (!host) co_return;
    host->mIsCompleted = completed;
    host->mIsRunning = false;
    co_await eng::NextFrame();
    CoroutineManager::Instance().Stop(handler);
}

void CoroutineHandler::StartHandler(eng::Task<> routine) {
    mIsCompleted = false;
    mIsRunning = true;
    GetNode().Tasks().Start(HostRoutine(HandleAs<CoroutineHandler>(), std::move(routine)), "hosted routine");
}

void CoroutineManager::Initialize() { LogUtil::Log("coroutine manager initialising"); }

eng::Handle<CoroutineHandler> CoroutineManager::StartHandler(eng::Task<> routine) {
    if (!routine.Valid()) {
        eng::Log::Error("CoroutineManager: asked to host an empty routine");
        return {};
    }
    eng::Node& host = eng::Scene::Instance().CreateRoot("CoroutineHandler");
    CoroutineHandler& handler = host.AddComponent<CoroutineHandler>();
    auto handle = handler.HandleAs<CoroutineHandler>();
    handler.StartHandler(std::move(routine));
    return handle;
}

void CoroutineManager::Stop(const eng::Handle<CoroutineHandler>& rCoroutineHandler) {
    CoroutineHandler* handler = rCoroutineHandler.Get();
    if (!handler) return;
    // Ending the node's scope ends the routine; one that is running right now is freed by the
    // engine once the callback it runs in has returned.
    handler->GetNode().DestroyImmediate();
}

}  // namespace game
