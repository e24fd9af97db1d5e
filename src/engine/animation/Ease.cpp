#include "engine/animation/Ease.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace eng {
namespace {

constexpr float Overshoot = 1.70158f;            // how far the back eases swing past their ends
constexpr float InOutOvershoot = Overshoot * 1.525f;
constexpr float ElasticPeriod = 0.3f;            // of the elastic wobble, as a part of the whole
constexpr float Pi = std::numbers::pi_v<float>;


float In(Ease ease, float t) {
    switch (ease) {
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::InBack: return t * t * ((Overshoot + 1) * t - Overshoot);
        case Ease::InElastic: {
            if (t <= 0 || t >= 1) return t;
            const float s = ElasticPeriod / 4;
            return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * (2 * Pi) / ElasticPeriod);
        }
        default: return t;
    }
}

float Mirrored(Ease in, float t) { return 1 - In(in, 1 - t); }

float InOut(Ease in, float t) {
    if (in == Ease::InBack) {
        // The symmetric back ease swings further than two halves of the plain one would.
        const float k = InOutOvershoot;
        float u = t * 2;
        if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
        u -= 2;
        return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
    return t < 0.5f ? In(in, t * 2) / 2 : 1 - In(in, (1 - t) * 2) / 2;
}

std::string Folded(std::string_view name) {
    std::string folded;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ') folded.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return folded;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Step: return 0;
        case Ease::InQuad:
        case Ease::InCubic:
        case Ease::InSine:
        case Ease::InBack:
        case Ease::InElastic: return In(ease, t);
        case Ease::OutQuad: return Mirrored(Ease::InQuad, t);
        case Ease::OutCubic: return Mirrored(Ease::InCubic, t);
        case Ease::OutSine: return Mirrored(Ease::InSine, t);
        case Ease::OutBack: return Mirrored(Ease::InBack, t);
        case Ease::OutElastic: return Mirrored(Ease::InElastic, t);
        case Ease::InOutQuad: return InOut(Ease::InQuad, t);
        case Ease::InOutCubic: return InOut(Ease::InCubic, t);
        case Ease::InOutSine: return InOut(Ease::InSine, t);
        case Ease::InOutBack: return InOut(Ease::InBack, t);
        case Ease::InOutElastic: return InOut(Ease::InElastic, t);
    }
    return t;
}

std::optional<Ease> EaseByName(std::string_view name) {
    static const std::pair<const char*, Ease> names[] = {
        {"linear", Ease::Linear},         {"step", Ease::Step},
        {"inquad", Ease::InQuad},         {"outquad", Ease::OutQuad},       {"inoutquad", Ease::InOutQuad},
        {"incubic", Ease::InCubic},       {"outcubic", Ease::OutCubic},     {"inoutcubic", Ease::InOutCubic},
        {"insine", Ease::InSine},         {"outsine", Ease::OutSine},       {"inoutsine", Ease::InOutSine},
        {"inback", Ease::InBack},         {"outback", Ease::OutBack},       {"inoutback", Ease::InOutBack},
        {"inelastic", Ease::InElastic},   {"outelastic", Ease::OutElastic}, {"inoutelastic", Ease::InOutElastic},
    };
    const std::string folded = Folded(name);
    for (const auto& [text, ease] : names)
        if (folded == text) return ease;
    return std::nullopt;
}

}  // namespace eng
