#pragma once
#include <vector>

#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Transform;

/// A previous or next button of the driving-controller chooser in the
/// options screen. The chooser is a strip of controller pictures side by
/// side (`controlPanel`); `controllerCounter` is the picture shown, shared by
/// both buttons.
///
/// When enabled it reads the active controller (LEFT 0, RIGHT 1, TILE and
/// WHEEL both 2) and moves the strip to show it. A click (the Button on its
/// object, bound when enabled) steps the counter with wrap-around and makes
/// LEFT, RIGHT or TILE the active controller; the strip moves the next time a
/// chooser button is enabled.
class ControlsPanel : public Component {
public:
    enum class ButtonType { PREV = 0, NEXT = 1 };

    /// Controller types of the driving controls.
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;
    static constexpr int kTile = 2;
    static constexpr int kWheel = 3;

    ButtonType buttonType = ButtonType::NEXT;
    /// The strip of controller pictures.
    ObjectPtr<Transform> controlPanel;
    /// The strip's local x for each picture, in canvas units.
    std::vector<float> controllsPositions;
    bool isCareousel = false;     ///< not read
    bool slidingEnabled = false;  ///< not read

    /// The picture shown, 0..2.
    static inline int controllerCounter = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnClick();

private:
    ButtonBinding<ControlsPanel> click_;
};
