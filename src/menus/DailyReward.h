#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;

/// One day's cell of the daily reward strip: an `active` look for the days
/// of the streak so far and an `inactive` one for the rest.
class DailyReward : public Component {
public:
    ObjectPtr<GameObject> active;
    ObjectPtr<GameObject> inactive;

    /// Shows `active` and hides `inactive`.
    void SetActive();
    /// Shows `inactive` and hides `active`.
    void SetInactive();
};
