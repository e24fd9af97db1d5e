#pragma once
// Runs a routine on a scene node of its own, so that it can be stopped from anywhere by its
// handler and cleans up after itself: the host node stays one frame after the routine has ended
// (so IsCompleted can be read) and is then destroyed. Stopping destroys the host at once; it is
// safe also from inside the hosted routine, which then runs on only to its next wait.

#include "engine/scene/Node.h"
#include "engine/tasks/Task.h"
#include "shell/core/Singleton.h"

namespace game {

class CoroutineHandler : public eng::Component {
public:
    /// True once the hosted routine has run to its end; stays false for one that was stopped.
    bool IsCompleted() const { return mIsCompleted; }
    /// True from the start until the hosted routine ends.
    bool IsRunning() const { return mIsRunning; }

    /// Hosts `routine` on this component's node until it ends or the handler is stopped.
    void StartHandler(eng::Task<> routine);

private:
    friend eng::Task<> HostRoutine(eng::Handle<CoroutineHandler> handler, eng::Task<> routine);

    bool mIsCompleted = false;
    bool mIsRunning = false;
};

class CoroutineManager : public Singleton<CoroutineManager> {
public:
    void Initialize();

    /// Hosts `routine` on a new node at the root of the scene; an empty task hosts nothing.
    eng::Handle<CoroutineHandler> StartHandler(eng::Task<> routine);
    eng::Handle<CoroutineHandler> Start(eng::Task<> routine) { return StartHandler(std::move(routine)); }

    /// Stops the handler's routine and destroys its node now; a handler already gone is ignored.
    void Stop(const eng::Handle<CoroutineHandler>& rCoroutineHandler);
};

}  // namespace game
