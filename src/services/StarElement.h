#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class RatePopup;

/// One star button of the star popup. Its scene object is named with the
/// star's number after "_" ("Star_4").
class StarElement : public Component {
public:
    ObjectPtr<RatePopup> ratePopup;

    /// Chooses this star's number; a name without a number is logged.
    void SendRate();
};
