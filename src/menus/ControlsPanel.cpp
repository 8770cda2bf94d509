/*
 * Turns the active controller into a picture index when enabled, and turns clicks into a new index
 * and active controller. The index is static, so the previous and next buttons step the same
 * value.
 */
#include "menus/ControlsPanel.h"

#include "platform/runtime/Transform.h"
#include "vehicle/Controllers.h"

namespace {

constexpr float kPicturePositions[] = {0.0f, -300.0f, -600.0f};

int CounterOf(int controller) {
    if (controller == ControlsPanel::kLeft) return 0;
    if (controller == ControlsPanel::kRight) return 1;
    return 2;
}

}  // namespace

void ControlsPanel::OnEnable() {
    controllsPositions.assign(std::begin(kPicturePositions), std::end(kPicturePositions));
    controllerCounter = CounterOf(static_cast<int>(Controllers::getActiveController()));
    if (Transform* strip = controlPanel.Get()) {
        strip->SetLocalPosition(
            {controllsPositions[static_cast<std::size_t>(controllerCounter)], 0.0f, 0.0f});
    }
    click_.Bind(GetComponent<Button>(), this, &ControlsPanel::OnClick);
}

void ControlsPanel::OnDisable() {
    click_.Unbind();
}

void ControlsPanel::OnClick() {
    const int count = static_cast<int>(std::size(kPicturePositions));
    if (buttonType == ButtonType::NEXT) {
        // Wraps at both ends: with three pictures, NEXT from 2 gives 0 and PREV from 0 gives 2.
        controllerCounter = controllerCounter + 1 >= count ? 0 : controllerCounter + 1;
    } else {
        controllerCounter = controllerCounter - 1 < 0 ? count - 1 : controllerCounter - 1;
    }
    // Indexed by the counter, so its order must mirror CounterOf; picture 2 stores kTile, never
    // kWheel.
    static constexpr int kControllerOfCounter[] = {kLeft, kRight, kTile};
    Controllers::setController(
        static_cast<Controllers::controllerTypes>(kControllerOfCounter[controllerCounter]));
}
