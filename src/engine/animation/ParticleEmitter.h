#pragma once
// A simple particle effect drawn on the canvas: sprites (or a flip-book of them, or plain squares)
// sent out from the node's world position in a burst and at a rate, each flying with its own
// speed under gravity and growing, shrinking and fading over its life. Draws come from the
// cosmetic random stream, so effects never shift a rule's draws. Positions and speeds are in world
// units; sizes in canvas pixels.

#include "engine/render/Sprite.h"
#include "engine/tasks/Scheduler.h"
#include "engine/widgets/Graphic.h"

#include <vector>

namespace eng {

struct EmitterSettings {
    /// The main duration: how long it emits, and how long a pooled copy stays out.
    double Duration = 1;
    int Burst = 10;                 // particles at the start
    float Rate = 0;                 // further particles per second while it emits
    int MaxParticles = 200;
    float LifetimeMin = 0.5f, LifetimeMax = 1;
    float SpeedMin = 1, SpeedMax = 2;
    float Direction = 90;           // degrees, anticlockwise from the right; 90 is up
    float Spread = 360;             // the width of the cone around the direction
    float Gravity = 0;              // world units per second per second, downwards
    float StartSize = 40, EndSize = 40;
    float StartAlpha = 1, EndAlpha = 0;
    /// Sprites shown one after another over a particle's life; none draws squares of the colour.
    std::vector<SpriteRef> Frames;
};

class ParticleEmitter final : public Graphic {
public:
    ParticleEmitter() { SetRaycastTarget(false); }
    ParticleEmitter(const ParticleEmitter& other);
    std::unique_ptr<Component> CloneFor(Node& node) const override;

    const EmitterSettings& Settings() const { return mSettings; }
    void SetSettings(EmitterSettings settings) { mSettings = std::move(settings); }

    /// Starts emitting from where the node is now; particles still flying go on.
    void Play();
    /// Stops emitting; with `clear` the flying particles go too.
    void Stop(bool clear = false);
    /// Emitting, or particles still alive.
    bool IsAlive() const { return mEmitting || !mParticles.empty(); }
    bool IsEmitting() const { return mEmitting; }
    size_t ParticleCount() const { return mParticles.size(); }

    void Draw(DrawContext& context) override;
    bool HitTest(Vec2) const override { return false; }

protected:
    void OnDisable() override;
    void OnDestroy() override { mUpdate.Cancel(); }

private:
    struct Particle {
        Vec3 Position;
        Vec2 Velocity;
        float Age = 0, Lifetime = 1;
    };

    void Step(float delta);
    void Emit(int count);

    EmitterSettings mSettings;
    std::vector<Particle> mParticles;
    bool mEmitting = false;
    double mEmitted = 0;   // seconds it has emitted for
    float mOwed = 0;       // particles the rate owes but has not emitted yet
    Pending mUpdate;
};

}  // namespace eng
