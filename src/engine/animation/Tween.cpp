#include "engine/animation/Tween.h"

#include "engine/core/Guard.h"
#include "engine/host/Engine.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"

#include <algorithm>

namespace eng {
namespace detail {

bool TweenState::TargetAlive() const {
    const Node* node = Target.Get();
    return node && !node->IsDestroyed() && (!HasPart || Part);
}

}  // namespace detail

namespace {

using detail::TweenState;

Nanos DurationNanos(double seconds) { return ToNanos(std::max(seconds, 0.0)); }

/// A tween ends when less than this is left, so that a float 0.3f lasts as long as 0.3 and a
/// duration of one frame lasts one frame, whatever the rounding of either.
constexpr Nanos EndSlack = 1000;

/// Runs the live tweens once a frame; it ends with the engine.
class TweenSystem {
public:
    static TweenSystem& Instance() {
        static TweenSystem* instance = nullptr;
        if (!instance) {
            instance = new TweenSystem;
            Engine::AtShutdown([] {
                delete instance;
                instance = nullptr;
            });
        }
        return *instance;
    }

    ~TweenSystem() { mUpdate.Cancel(); }

    std::shared_ptr<TweenState> Add(Node& node, double seconds) {
        auto state = std::make_shared<TweenState>();
        state->Target = node.GetHandle();
        state->Duration = DurationNanos(seconds);
        state->Made = Scheduler::Instance().Now();
        state->MadeFrame = Scheduler::Instance().Frame();
        mTweens.push_back(state);
        return state;
    }

    const std::vector<std::shared_ptr<TweenState>>& Tweens() const { return mTweens; }

    static void Finish(TweenState& tween, bool completed) {
        if (tween.Finished) return;
        tween.Finished = true;
        tween.Completed = completed;
        if (completed && tween.Done) {
            auto done = std::move(tween.Done);
            Guarded("tween completion", done);
        }
        tween.Ended.Fire();
    }

private:
    TweenSystem() {
        mUpdate = Scheduler::Instance().EveryFrame([this](float) { Step(); });
    }

    void Step() {
        const Scheduler& scheduler = Scheduler::Instance();
        const auto tweens = mTweens;  // callbacks may start or kill tweens
        for (const auto& tween : tweens) {
            if (tween->Finished || tween->MadeFrame >= scheduler.Frame()) continue;
            if (!tween->TargetAlive()) {
                Finish(*tween, false);
                continue;
            }
            const Nanos elapsed = scheduler.Now() - tween->Made - tween->Delay;
            if (elapsed + EndSlack < 0) continue;
            if (!tween->Started) {
                tween->Started = true;
                if (tween->Begin) Guarded("tween start", tween->Begin);
            }
            const bool ended = elapsed + EndSlack >= tween->Duration;
            const float progress = ended ? 1.0f : float(double(elapsed) / double(tween->Duration));
            Guarded("tween", [&] { tween->Apply(Evaluate(tween->Curve, progress)); });
            if (ended) Finish(*tween, true);
        }
        std::erase_if(mTweens, [](const auto& tween) { return tween->Finished; });
    }

    std::vector<std::shared_ptr<TweenState>> mTweens;
    Pending mUpdate;
};

/// Makes the tween just made die with `part` as well as with its node.
void TieNewestTo(Component& part) {
    const auto& newest = TweenSystem::Instance().Tweens().back();
    newest->Part = part.HandleAs<Component>();
    newest->HasPart = true;
}

Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

// ---- TweenHandle ----

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (mState) mState->Curve = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(double seconds) {
    if (mState && !mState->Started) mState->Delay = DurationNanos(seconds);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
    if (mState && !mState->Finished) mState->Done = std::move(done);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (!mState || mState->Finished) return;
    auto state = mState;  // the completion may drop this handle
    if (complete && state->TargetAlive()) {
        if (!state->Started && state->Begin) Guarded("tween start", state->Begin);
        state->Started = true;
        Guarded("tween", [&] { state->Apply(1.0f); });
        TweenSystem::Finish(*state, true);
    } else {
        TweenSystem::Finish(*state, false);
    }
}

bool TweenHandle::IsActive() const { return mState && !mState->Finished; }

TweenHandle::Awaiter TweenHandle::operator co_await() const {
    if (mState) return Awaiter(mState);
    auto ended = std::make_shared<TweenState>();
    ended->Finished = true;
    ended->Ended.Fire();
    return Awaiter(ended);
}

// ---- Tween ----

TweenHandle Tween::MoveLocal(Node& node, Vec3 to, double seconds) {
    if (RectTransform* rect = RectTransform::Of(node)) {
        const Vec2 anchored = Vec2{to.x, to.y} - rect->AnchorReference();
        return MoveAnchored(node, anchored, seconds);
    }
    auto state = TweenSystem::Instance().Add(node, seconds);
    auto from = std::make_shared<Vec3>();
    Node* target = &node;
    state->Begin = [=] { *from = target->LocalPosition(); };
    state->Apply = [=](float t) { target->SetLocalPosition(Mix(*from, to, t)); };
    return TweenHandle(state);
}

TweenHandle Tween::MoveAnchored(Node& node, Vec2 to, double seconds) {
    RectTransform* rect = RectTransform::Of(node);
    if (!rect) return MoveLocal(node, {to.x, to.y, node.LocalPosition().z}, seconds);
    auto state = TweenSystem::Instance().Add(node, seconds);
    state->Part = rect->HandleAs<Component>();
    state->HasPart = true;
    auto from = std::make_shared<Vec2>();
    state->Begin = [=] { *from = rect->AnchoredPosition(); };
    state->Apply = [=](float t) { rect->SetAnchoredPosition(*from + (to - *from) * t); };
    return TweenHandle(state);
}

TweenHandle Tween::Move(Node& node, Vec3 worldTo, double seconds) {
    auto state = TweenSystem::Instance().Add(node, seconds);
    auto from = std::make_shared<Vec3>();
    Node* target = &node;
    state->Begin = [=] { *from = target->Position(); };
    state->Apply = [=](float t) {
        const Vec3 at = Mix(*from, worldTo, t);
        if (RectTransform* rect = RectTransform::Of(*target))
            rect->SetWorldPosition(at);
        else
            target->SetPosition(at);
    };
    return TweenHandle(state);
}

TweenHandle Tween::Scale(Node& node, Vec3 to, double seconds) {
    auto state = TweenSystem::Instance().Add(node, seconds);
    auto from = std::make_shared<Vec3>();
    Node* target = &node;
    state->Begin = [=] { *from = target->LocalScale(); };
    state->Apply = [=](float t) { target->SetLocalScale(Mix(*from, to, t)); };
    return TweenHandle(state);
}

TweenHandle Tween::Rotate(Node& node, float toDegrees, double seconds) {
    Node* target = &node;
    return Value(
        node, [target] { return target->LocalRotation(); }, [target](float v) { target->SetLocalRotation(v); },
        toDegrees, seconds);
}

TweenHandle Tween::Fade(Graphic& graphic, float to, double seconds) {
    Graphic* target = &graphic;
    TweenHandle handle = Value(
        graphic.GetNode(), [target] { return target->Alpha(); }, [target](float v) { target->SetAlpha(v); }, to,
        seconds);
    TieNewestTo(graphic);
    return handle;
}

TweenHandle Tween::Fade(CanvasGroup& group, float to, double seconds) {
    CanvasGroup* target = &group;
    TweenHandle handle = Value(
        group.GetNode(), [target] { return target->Alpha(); }, [target](float v) { target->SetAlpha(v); }, to,
        seconds);
    TieNewestTo(group);
    return handle;
}

TweenHandle Tween::Value(Node& owner, std::function<float()> read, std::function<void(float)> write, float to,
                         double seconds) {
    auto state = TweenSystem::Instance().Add(owner, seconds);
    auto from = std::make_shared<float>();
    state->Begin = [=] { *from = read ? read() : 0.0f; };
    state->Apply = [=](float t) { write(*from + (to - *from) * t); };
    return TweenHandle(state);
}

void Tween::KillAll(Node& node, bool complete) {
    const auto tweens = TweenSystem::Instance().Tweens();
    for (const auto& tween : tweens)
        if (tween->Target.Get() == &node) TweenHandle(tween).Kill(complete);
}

bool Tween::IsTweening(const Node& node) {
    const auto& tweens = TweenSystem::Instance().Tweens();
    return std::any_of(tweens.begin(), tweens.end(),
                       [&](const auto& tween) { return !tween->Finished && tween->Target.Get() == &node; });
}

size_t Tween::LiveCount() {
    const auto& tweens = TweenSystem::Instance().Tweens();
    return size_t(std::count_if(tweens.begin(), tweens.end(), [](const auto& tween) { return !tween->Finished; }));
}

}  // namespace eng
