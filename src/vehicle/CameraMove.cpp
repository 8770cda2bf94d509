/*
 * Turns pointer callbacks into static events. Presses and releases keep a count so that the first
 * press and last release can be told apart, while drags and wheel turns are passed on as they
 * come. A drag is measured over the platform's whole touch list, not from that count.
 */
#include "vehicle/CameraMove.h"

#include <vector>

#include "platform/input/Input.h"

namespace {

struct Spread {
    glm::vec2 delta{0.0f};
    float now = 0.0f;
    float before = 0.0f;
};

/// The touches' mean movement and their spread now and a moment ago: the
/// mean distance of each from the touches' middle.
Spread TouchesSpread(const std::vector<Touch>& touches) {
    Spread s;
    if (touches.empty()) return s;
    const float count = static_cast<float>(touches.size());
    glm::vec2 middle(0.0f), middleBefore(0.0f);
    for (const Touch& t : touches) {
        s.delta += t.deltaPosition;
        middle += t.position;
        middleBefore += t.position - t.deltaPosition;
    }
    s.delta /= count;
    middle /= count;
    middleBefore /= count;
    for (const Touch& t : touches) {
        s.now += glm::distance(t.position, middle);
        // Each earlier position is rebuilt from the touch's own delta, so nothing is kept between
        // events. Touches at x 0 and 100 that moved -5 and +5 give a spread of 50 now and 45
        // before.
        s.before += glm::distance(t.position - t.deltaPosition, middleBefore);
    }
    s.now /= count;
    s.before /= count;
    return s;
}

}  // namespace

void CameraMove::OnPointerDown(PointerEventData& eventData) {
    ++touches;
    if (touches == 1) OnTouchBegan.Invoke(eventData);
}

void CameraMove::OnPointerUp(PointerEventData& eventData) {
    // OnDisable zeroes the count, so a late release could otherwise make it -1 and the next press
    // would not count as the first.
    if (touches > 0) --touches;
    if (touches == 0) OnTouchEnded.Invoke(eventData);
}

void CameraMove::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The view turns with the first pixel of a drag.
    eventData.useDragThreshold = false;
}

void CameraMove::OnDrag(PointerEventData& eventData) {
    const std::vector<Touch>& down = Input::Touches();
    const Spread spread = TouchesSpread(down);
    OnTouchMoved.Invoke(down.empty() ? eventData.delta : spread.delta);
    // With the mouse the touch list is empty, both spreads are zero and listeners receive 0.
    OnScaled.Invoke(spread.now - spread.before);
}

void CameraMove::OnScroll(PointerEventData& eventData) {
    OnWheel.Invoke(eventData.scrollDelta.y);
}
