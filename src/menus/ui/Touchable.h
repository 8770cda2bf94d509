#pragma once
#include "platform/ui/Text.h"

/// An invisible touch target: a text without text, so the UI's raycast
/// finds the rectangle while nothing is drawn (a wide strip over a small
/// picture, say).
class Touchable : public Text {
public:
    void Awake() override;
};
