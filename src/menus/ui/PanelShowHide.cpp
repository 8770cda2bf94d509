/*
 * Slides a panel between two x positions and keeps the open state in the icon's x scale alone.
 * That scale flips as a slide starts, so a click during a slide reverses it from where the panel
 * then is.
 */
#include "menus/ui/PanelShowHide.h"

#include "hubs/HudEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

void PanelShowHide::OnEnable() {
    connections_.Connect(HudEvents::OnShowLeftPanel, this, &PanelShowHide::ShowPanel);
}

void PanelShowHide::OnDisable() {
    connections_.DisconnectAll();
}

bool PanelShowHide::IsOpen() const {
    const RectTransform* mark = icon.Get();
    // Exact comparison works because this class writes only −1 and 1; without an icon the panel
    // counts as closed, so every click opens it.
    return mark && mark->transform().LocalScale().x == -1.0f;
}

void PanelShowHide::ShowPanel() {
    if (RectTransform* mark = icon.Get()) mark->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    SlideTo(0.0f, kShowSeconds, true);
}

void PanelShowHide::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (!IsOpen()) {
        ShowPanel();
        return;
    }
    if (RectTransform* mark = icon.Get()) mark->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    SlideTo(kHiddenX, kHideSeconds, false);
}

void PanelShowHide::SlideTo(float x, float seconds, bool opening) {
    RectTransform* rect = panel.Get();
    if (!rect) return;
    GameObject* owner = rect->gameObject();
    // Ends a running slide first, or two tweens would both write x.
    Tweens::Kill(*owner);
    ObjectPtr<RectTransform> target = rect;
    Tweens::To<float>(
        owner, [target] { return target ? target->anchoredPosition.x : 0.0f; },
        [target](float value) {
            if (RectTransform* r = target.Get()) r->anchoredPosition.x = value;
        },
        x, seconds)
        .SetEase(opening ? Ease::OutCirc : Ease::InCirc)
        .SetUnscaledTime();
}
