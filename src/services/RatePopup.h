#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// The star popup of the rating prompt: stars 1 to 5 (shown up to the chosen
/// one) and the confirm buttons, hidden until a star is chosen.
class RatePopup : public Component {
public:
    /// The star images, in order.
    std::vector<ObjectPtr<GameObject>> stars;
    ObjectPtr<GameObject> buttons;
    int currentRate = 0;

    /// Shows the popup with no star chosen.
    void Show();
    void Hide();
    void SelectRate(int rate);
    /// `Rate.SetRate(currentRate)`.
    void SendRate();
};
