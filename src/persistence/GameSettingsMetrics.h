#pragma once
#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"

/// One units choice in the options screen, on a Toggle: before its first
/// frame the toggle is on exactly when `metric` is the current units; a click
/// makes `metric` the units.
class GameSettingsMetrics : public Component, public IPointerClickHandler {
public:
    enum class MetricTypes { METRIC = 0, IMPERIAL = 1 };

    /// The units this toggle stands for (set in the scene).
    MetricTypes metric = MetricTypes::METRIC;

    void Start() override;
    void OnPointerClick(PointerEventData& eventData) override;
};
