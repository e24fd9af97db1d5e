// The particle element, so that an effect is a template like any other:
//
//     <Emitter duration="0.6" burst="14" rate="0" lifetime="0.3 0.6" speed="1.5 3" direction="90"
//              spread="360" gravity="4" sizes="40 10" fade="1 0" color="#ffd866"
//              frames="BlockIcon/Attack BlockIcon/Point"/>
//
// Two-number attributes are a range or a start and an end; a single number is both. Sizes are
// canvas pixels, speeds and gravity world units. Frames are sprites shown one after another over a
// particle's life; without them the particles are squares. An effect's template is a panel of
// emitters; its main duration is the longest of theirs.

#include "engine/animation/ParticleEmitter.h"
#include "engine/templates/ElementRegistry.h"

#include <sstream>

namespace eng {

namespace {

/// The settings of one emitter from its element, each fault reported at its line.
EmitterSettings ReadSettings(ElementContext& context) {
    EmitterSettings settings;
    settings.Duration = context.Float("duration", float(settings.Duration));
    if (settings.Duration <= 0) context.Error("duration must be above 0");
    settings.Burst = context.Int("burst", settings.Burst);
    settings.Rate = context.Float("rate", settings.Rate);
    settings.MaxParticles = context.Int("max", settings.MaxParticles);
    if (settings.Burst < 0 || settings.Rate < 0 || settings.MaxParticles < 1)
        context.Error("burst and rate must not be negative, and max must be at least 1");
    const Vec2 lifetime = context.Vector("lifetime", {settings.LifetimeMin, settings.LifetimeMax});
    settings.LifetimeMin = lifetime.x;
    settings.LifetimeMax = lifetime.y;
    if (lifetime.x <= 0 || lifetime.y < lifetime.x) context.Error("lifetime must be above 0, the smaller first");
    const Vec2 speed = context.Vector("speed", {settings.SpeedMin, settings.SpeedMax});
    settings.SpeedMin = speed.x;
    settings.SpeedMax = speed.y;
    settings.Direction = context.Float("direction", settings.Direction);
    settings.Spread = context.Float("spread", settings.Spread);
    settings.Gravity = context.Float("gravity", settings.Gravity);
    const Vec2 size = context.Vector("sizes", {settings.StartSize, settings.EndSize});
    settings.StartSize = size.x;
    settings.EndSize = size.y;
    const Vec2 alpha = context.Vector("fade", {settings.StartAlpha, settings.EndAlpha});
    settings.StartAlpha = alpha.x;
    settings.EndAlpha = alpha.y;
    if (auto frames = context.Text("frames")) {
        std::istringstream words(*frames);
        for (std::string path; words >> path;) {
            SpriteRef sprite = SpriteRef::Parse(path);
            if (sprite.Atlas.empty() || sprite.Name.empty()) context.Error("frame '" + path + "' is not Atlas/name");
            else settings.Frames.push_back(std::move(sprite));
        }
    }
    return settings;
}

}  // namespace

void RegisterParticleElements(ElementRegistry& registry) {
    registry.Add("Emitter", [](ElementContext& context) {
        auto& emitter = context.GetNode().AddComponent<ParticleEmitter>();
        emitter.SetSettings(ReadSettings(context));
        emitter.SetColor(context.Colour("color", Color{1, 1, 1, 1}));
    });
}

}  // namespace eng
