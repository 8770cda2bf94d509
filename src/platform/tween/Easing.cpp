/*
 * Maps linear progress to eased progress without keeping any state. Evaluate clamps its input and
 * picks a curve; apart from Linear, each family has one In formula, and the Out and InOut
 * templates derive the other two from it by mirroring.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InSine(float t) {
    return 1.0f - std::cos(t * kHalfPi);
}
float InCirc(float t) {
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
// Negative while t is below s / (s + 1), about 0.63: at t = 0.5 it gives 0.25 * (1.35079 -
// 1.70158), about -0.088.
float InBack(float t) {
    const float s = Easing::kBackOvershoot;
    return t * t * ((s + 1.0f) * t - s);
}

/// The out curve of an in curve: the same shape played backwards.
template <float (*In)(float)>
float Out(float t) {
    return 1.0f - In(1.0f - t);
}

/// First half the in curve, second half the out curve.
template <float (*In)(float)>
float InOut(float t) {
    // Each half runs In over its full range at half height, so the halves meet at 0.5. InQuad at t
    // = 0.75: In(0.5) = 0.25, halved to 0.125, giving 0.875.
    return t < 0.5f ? In(t * 2.0f) * 0.5f : 1.0f - In((1.0f - t) * 2.0f) * 0.5f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out<InQuad>(t);
        case Ease::InOutQuad:
            return InOut<InQuad>(t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out<InCubic>(t);
        case Ease::InOutCubic:
            return InOut<InCubic>(t);
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Out<InSine>(t);
        case Ease::InOutSine:
            return InOut<InSine>(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out<InCirc>(t);
        case Ease::InOutCirc:
            return InOut<InCirc>(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out<InBack>(t);
        case Ease::InOutBack:
            return InOut<InBack>(t);
    }
    return t;
}
