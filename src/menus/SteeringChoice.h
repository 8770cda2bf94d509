#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class SettingsPopup;

/// Gives the options popup's steering chooser (`SettingsPopup::steeringName`)
/// the steering modes' names in the player's language, now and whenever
/// the language changes, and shows the current one again.
class SteeringChoice : public Component {
public:
    ObjectPtr<SettingsPopup> popup;
    /// The text keys of the modes, in steering-value order.
    std::vector<std::string> nameKeys;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill();
    void Refill();

    EventConnections connections_;
};
