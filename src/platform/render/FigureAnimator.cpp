/*
 * Swings a figure's limbs from one running phase. Start looks the limbs up once by child name, and
 * LateUpdate then turns the phase into four pitch angles that Apply writes as local rotations. A
 * limb that was not found is skipped.
 */
#include "platform/render/FigureAnimator.h"

#include <cmath>

#include "platform/math/Rotations.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace {
constexpr float kTau = 6.28318530718f;
}

void FigureAnimator::Start() {
    Transform& t = transform();
    body_ = t.Find("Body");
    leftArm_ = t.Find("LeftArm");
    rightArm_ = t.Find("RightArm");
    leftLeg_ = t.Find("LeftLeg");
    rightLeg_ = t.Find("RightLeg");
}

void FigureAnimator::Apply(float legL, float legR, float armL, float armR) {
    // Pitch about x: a negative angle swings a hanging limb forward (+z).
    if (leftLeg_) leftLeg_->SetLocalRotation(Rotations::Euler(legL, 0, 0));
    if (rightLeg_) rightLeg_->SetLocalRotation(Rotations::Euler(legR, 0, 0));
    if (leftArm_) leftArm_->SetLocalRotation(Rotations::Euler(armL, 0, 0));
    if (rightArm_) rightArm_->SetLocalRotation(Rotations::Euler(armR, 0, 0));
}

void FigureAnimator::LateUpdate() {
    // Standing and sitting hold the phase, so walking resumes mid-swing. One sine cycle is two
    // steps, hence the half: 1.8 steps a second give 0.9 cycles.
    if (pose == Pose::Walk || pose == Pose::Climb)
        phase_ += Time::DeltaTime() * strideHz * kTau * 0.5f;
    const float s = std::sin(phase_);
    switch (pose) {
        case Pose::Stand:
            Apply(0, 0, 0, 0);
            break;
        case Pose::Walk:
            Apply(-s * swingDegrees, s * swingDegrees, s * swingDegrees * 0.8f,
                  -s * swingDegrees * 0.8f);
            break;
        case Pose::Climb: {
            // The lift runs from 20 to 55 degrees and the other leg takes the rest of 55: at s = 1
            // they are 55 and 0, at s = -1 20 and 35.
            const float lift = 20.0f + 35.0f * (0.5f + 0.5f * s);
            Apply(-lift, -(55.0f - lift), 15.0f * s, -15.0f * s);
            break;
        }
        case Pose::Sit:
            Apply(-85.0f, -85.0f, -20.0f, -20.0f);
            break;
    }
}
