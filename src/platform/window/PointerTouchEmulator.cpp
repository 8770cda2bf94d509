/*
 * Collects pointer and wheel events between frames and turns them into touches with phases once
 * per frame. The event methods only set flags, positions and step counts; TakeFrame then advances
 * the pointer finger and the pinch pair, and clears the shared cancel flag after both have seen
 * it. It must run exactly once per frame, since each call moves the phases on.
 */
#include "platform/window/PointerTouchEmulator.h"

#include <algorithm>

void PointerTouchEmulator::PointerDown(const glm::vec2& position) {
    // A second press while the finger is down is ignored, keeping its Began unique.
    if (pointer_.present && !upThisFrame_) return;
    pointer_.present = true;
    pointer_.position = position;
    pointer_.reported = position;
    downThisFrame_ = true;
    upThisFrame_ = false;
    releaseNextFrame_ = false;
}

void PointerTouchEmulator::PointerMove(const glm::vec2& position) {
    if (pointer_.present) pointer_.position = position;
}

void PointerTouchEmulator::PointerUp(const glm::vec2& position) {
    if (!pointer_.present) return;
    pointer_.position = position;
    // A click inside one frame still shows its Began before its Ended.
    if (downThisFrame_) {
        // Down and up before one TakeFrame give Began now; AdvancePointer then turns this flag
        // into upThisFrame_, so Ended follows next frame.
        releaseNextFrame_ = true;
    } else {
        upThisFrame_ = true;
    }
}

void PointerTouchEmulator::Wheel(float steps, const glm::vec2& position) {
    if (!pinchActive_) {
        pinchActive_ = true;
        pinchBegan_ = true;
        pinchEnding_ = false;
        pinchCenter_ = position;
        pinchSpread_ = kPinchStartSpreadPixels;
        reportedSpread_ = pinchSpread_;
    }
    // Steps add up until AdvancePinch uses them; those that start a pinch wait one frame, since
    // Began is reported at the starting spread.
    wheelSteps_ += steps;
    pinchIdleFrames_ = 0;
}

void PointerTouchEmulator::Cancel() {
    cancelled_ = pointer_.present || pinchActive_;
}

void PointerTouchEmulator::AdvancePointer(std::vector<Touch>& out) {
    if (!pointer_.present) return;
    Touch t;
    t.fingerId = 0;
    t.position = pointer_.position;
    t.deltaPosition = downThisFrame_ ? glm::vec2(0.0f) : pointer_.position - pointer_.reported;
    if (cancelled_) {
        t.phase = TouchPhase::Canceled;
    } else if (downThisFrame_) {
        t.phase = TouchPhase::Began;
    } else if (upThisFrame_) {
        t.phase = TouchPhase::Ended;
    } else {
        t.phase = t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    pointer_.reported = pointer_.position;
    out.push_back(t);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) pointer_.present = false;
    downThisFrame_ = false;
    upThisFrame_ = releaseNextFrame_;
    releaseNextFrame_ = false;
}

void PointerTouchEmulator::AdvancePinch(std::vector<Touch>& out) {
    if (!pinchActive_) return;
    TouchPhase phase;
    if (cancelled_) {
        phase = TouchPhase::Canceled;
    } else if (pinchBegan_) {
        phase = TouchPhase::Began;
    } else if (pinchEnding_) {
        phase = TouchPhase::Ended;
    } else {
        // From 200 pixels, two steps up give 248, so each finger moves 24 outwards. The minimum
        // keeps the fingers from meeting or crossing.
        pinchSpread_ =
            std::max(kPinchMinimumSpreadPixels, pinchSpread_ + wheelSteps_ * kPinchPixelsPerStep);
        phase = pinchSpread_ != reportedSpread_ ? TouchPhase::Moved : TouchPhase::Stationary;
        wheelSteps_ = 0.0f;
    }
    const float change = (pinchSpread_ - reportedSpread_) * 0.5f;
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        Touch t;
        t.fingerId = 1 + side;
        t.position = pinchCenter_ + glm::vec2(sign * pinchSpread_ * 0.5f, 0.0f);
        t.deltaPosition = glm::vec2(sign * change, 0.0f);
        t.phase = phase;
        out.push_back(t);
    }
    reportedSpread_ = pinchSpread_;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        pinchActive_ = false;
        return;
    }
    pinchBegan_ = false;
    // Wheel resets the count. The tenth still frame in a row sets the ending flag, and the next
    // frame reports Ended.
    if (phase == TouchPhase::Stationary && ++pinchIdleFrames_ >= kPinchIdleFrames)
        pinchEnding_ = true;
}

std::vector<Touch> PointerTouchEmulator::TakeFrame() {
    std::vector<Touch> touches;
    AdvancePointer(touches);
    AdvancePinch(touches);
    cancelled_ = false;
    return touches;
}
