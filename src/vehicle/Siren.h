#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;

/// The hazard button: each click turns the emergency signals on or off.
class Siren : public Component {
public:
    ObjectPtr<GameObject> emergencySignals;
    bool isActive = false;

    void OnClick();
};
