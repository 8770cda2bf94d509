#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// The map screen's back button: hides the map panel and the profile panel
/// behind it (`Back`, bound to the button).
class MapBack : public Component {
public:
    ObjectPtr<GameObject> mapPanel;
    ObjectPtr<GameObject> profilePanel;
    /// Not used.
    ObjectPtr<GameObject> profiles;

    void Back();
};
