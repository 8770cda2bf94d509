#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// The store prompt of the rating prompt: rate the game on its page, or later.
class ItunesRatePopup : public Component {
public:
    ObjectPtr<GameObject> firstLabel;
    ObjectPtr<GameObject> nextLabel;

    /// Shows the prompt (`isFirst` is not used).
    void Show(bool isFirst);
    void Hide();
    /// `Rate.RateLater()`.
    void Later();
    /// `Rate.GoToRate()`.
    void GoToRate();
};
