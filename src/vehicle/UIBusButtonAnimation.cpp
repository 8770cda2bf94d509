/*
 * Gives a toggle's icon and outline the look of its on or off state. RefeshState() does the
 * drawing, called by the value change and by LateUpdate() when the toggle no longer matches
 * `shownOn_`.
 */
#include "vehicle/UIBusButtonAnimation.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

void UIBusButtonAnimation::Awake() {
    toggle = GetComponent<Toggle>();
    if (Toggle* own = toggle.Get()) {
        own->onValueChanged.AddListener([button = ObjectPtr<UIBusButtonAnimation>(this)](bool) {
            if (button) button->RefeshState();
        });
    }
    RefeshState();
}

void UIBusButtonAnimation::LateUpdate() {
    const Toggle* own = toggle.Get();
    if (own && own->isOn() != shownOn_) RefeshState();
}

void UIBusButtonAnimation::RefeshState() {
    const Toggle* own = toggle.Get();
    // Without a toggle the button takes the off look.
    shownOn_ = own && own->isOn();
    if (Graphic* ring = outline.Get()) ring->SetEnabled(shownOn_);
    if (Image* icon = sprite.Get()) icon->color = shownOn_ ? activeIconColor : inactiveIconColor;
}
