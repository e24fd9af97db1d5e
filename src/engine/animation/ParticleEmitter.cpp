#include "engine/animation/ParticleEmitter.h"

#include "engine/core/Random.h"
#include "engine/render/TextureCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

ParticleEmitter::ParticleEmitter(const ParticleEmitter& other) : Graphic(other), mSettings(other.mSettings) {
    mParticles.clear();
    mEmitting = false;
    mUpdate = {};
}

std::unique_ptr<Component> ParticleEmitter::CloneFor(Node&) const { return std::make_unique<ParticleEmitter>(*this); }

void ParticleEmitter::Play() {
    mEmitting = true;
    mEmitted = 0;
    mOwed = 0;
    Emit(mSettings.Burst);
    if (!mUpdate.Valid()) mUpdate = Scheduler::Instance().EveryFrame([this](float delta) { Step(delta); });
}

void ParticleEmitter::Stop(bool clear) {
    mEmitting = false;
    if (clear) mParticles.clear();
}

void ParticleEmitter::OnDisable() {
    Stop(true);
    mUpdate.Cancel();
    mUpdate = {};
}

void ParticleEmitter::Emit(int count) {
    Random& random = RandomStreams::Get(RandomStream::Cosmetic);
    const Vec3 origin = GetNode().Position();
    const float half = mSettings.Spread / 2;
    for (int i = 0; i < count && int(mParticles.size()) < mSettings.MaxParticles; ++i) {
        const float degrees = mSettings.Direction + random.Range(-half, half);
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const float speed = random.Range(mSettings.SpeedMin, mSettings.SpeedMax);
        Particle particle;
        particle.Position = origin;
        particle.Velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
        particle.Lifetime = std::max(random.Range(mSettings.LifetimeMin, mSettings.LifetimeMax), 0.001f);
        mParticles.push_back(particle);
    }
}

void ParticleEmitter::Step(float delta) {
    if (mEmitting) {
        mEmitted += delta;
        mOwed += mSettings.Rate * delta;
        const int due = int(mOwed);
        mOwed -= float(due);
        Emit(due);
        if (mEmitted >= mSettings.Duration) mEmitting = false;
    }
    for (Particle& particle : mParticles) {
        particle.Age += delta;
        particle.Velocity.y -= mSettings.Gravity * delta;
        particle.Position = particle.Position + Vec3{particle.Velocity.x * delta, particle.Velocity.y * delta, 0};
    }
    std::erase_if(mParticles, [](const Particle& p) { return p.Age >= p.Lifetime; });
    if (!IsAlive()) {
        mUpdate.Cancel();
        mUpdate = {};
    }
}

void ParticleEmitter::Draw(DrawContext& context) {
    if (mParticles.empty()) return;
    const Color base = DrawColor(context);
    for (const Particle& particle : mParticles) {
        const float life = particle.Age / particle.Lifetime;
        const float size = mSettings.StartSize + (mSettings.EndSize - mSettings.StartSize) * life;
        Color color = base;
        color.a *= mSettings.StartAlpha + (mSettings.EndAlpha - mSettings.StartAlpha) * life;
        if (size <= 0 || color.a <= 0) continue;
        const Vec2 centre = context.ToCanvas(particle.Position);
        const eng::Rect area{centre.x - size / 2, centre.y - size / 2, size, size};
        if (mSettings.Frames.empty()) {
            context.Target.Fill(area, color);
            continue;
        }
        const size_t frame = std::min(size_t(life * float(mSettings.Frames.size())), mSettings.Frames.size() - 1);
        const SpriteRef& sprite = mSettings.Frames[frame];
        const Vec2Int pixels = context.PixelSize(area);
        if (!context.Textures || pixels.x <= 0 || pixels.y <= 0) continue;
        const std::string key = fmt::format("sprite:{}@{}x{}", sprite.Path(), pixels.x, pixels.y);
        const TextureId texture = context.Textures->Get(key, [&] {
            std::optional<Pixmap> pixmap = SpriteHooks::Rasterise(sprite, pixels);
            if (!pixmap || pixmap->Empty()) return Pixmap{};
            if (pixmap->Width == pixels.x && pixmap->Height == pixels.y) return std::move(*pixmap);
            return Resample(*pixmap, pixels.x, pixels.y);
        });
        if (!texture) continue;
        Quad quad;
        quad.Texture = texture;
        quad.Destination = area;
        quad.Tint = color;
        context.Target.Draw(quad);
    }
}

}  // namespace eng
