#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Graphic;
class Image;
class Toggle;

/// The look of a bus-stop toggle (a door, kneeling, the platform): while it
/// is on, its icon takes `activeIconColor` and its outline shows; off, the
/// icon is `inactiveIconColor` and the outline hidden.
///
/// It follows the toggle's value changes and, after each frame's updates,
/// a state set without notice (the stop panel keeps its toggles as the bus
/// is), so the button always shows what the bus does.
class UIBusButtonAnimation : public Component {
public:
    /// The toggle on this object, taken at creation.
    ObjectPtr<Toggle> toggle;
    /// The icon whose colour follows the state.
    ObjectPtr<Image> sprite;
    glm::vec4 inactiveIconColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 activeIconColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// The outline round the icon, on while the toggle is.
    ObjectPtr<Graphic> outline;

    void Awake() override;
    void LateUpdate() override;
    /// Shows the toggle's state; bound to its value change, run at creation.
    void RefeshState();

private:
    bool shownOn_ = false;
};
