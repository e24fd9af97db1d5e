#pragma once
// Where the playtest's player sits: the host its pointer events go into, the local time the
// battle's card shuffles read, and the pace it plays at. Headless, the player acts as fast as the
// fixed clock allows; at a watched window it pauses between actions and moves the pointer at a
// hand's speed, so that a person can follow the battle.

#include "engine/host/Host.h"

#include <cstdint>

namespace eng {
class HeadlessHost;
}

namespace playtest {

/// How fast the player acts, in frames.
struct Pace {
    /// Before each decision.
    int ThinkFrames = 6;
    /// From one point of a gesture to the next (a block of a link, a step of a card's drag).
    int StepFrames = 1;
    /// Between the press and the first move, and between the last move and the release.
    int HoldFrames = 0;
    /// How long the closing window stays in view once the battle is over.
    int LingerFrames = 0;
};

class Seat {
public:
    virtual ~Seat() = default;
    virtual void Inject(const eng::PointerEvent& event) = 0;
    virtual void SetLocalTicks(int64_t ticks) = 0;
    virtual Pace PlayerPace() const = 0;
    /// The window was closed (or the process told to stop): the battle ends where it is.
    virtual bool Stopped() const { return false; }
};

/// The headless host's seat: events go in as they are, at the fastest pace.
class HeadlessSeat final : public Seat {
public:
    explicit HeadlessSeat(eng::HeadlessHost& host) : mHost(host) {}
    void Inject(const eng::PointerEvent& event) override;
    void SetLocalTicks(int64_t ticks) override;
    Pace PlayerPace() const override { return {}; }

private:
    eng::HeadlessHost& mHost;
};

}  // namespace playtest
