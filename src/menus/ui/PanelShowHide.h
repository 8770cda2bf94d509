#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/PointerHandlers.h"

class RectTransform;

/// A side panel that slides in from the left, opened and closed by a click
/// on its icon (this component's object) and opened by the HUD's
/// `OnShowLeftPanel`. Open, the icon is mirrored (x scale −1) and the
/// panel's horizontal anchored position is 0; closed, the icon is as drawn
/// and the panel sits at `kHiddenX`. The slides run in real time, so they
/// work while the game is paused.
class PanelShowHide : public Component, public IPointerClickHandler {
public:
    static constexpr float kHiddenX = -355.0f;
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.3f;

    ObjectPtr<RectTransform> icon;
    ObjectPtr<RectTransform> panel;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;

    /// Mirrors the icon and slides the panel in.
    void ShowPanel();
    /// Whether the icon says the panel is open.
    bool IsOpen() const;

private:
    void SlideTo(float x, float seconds, bool opening);

    EventConnections connections_;
};
