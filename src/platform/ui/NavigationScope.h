#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectPtr.h"

/// A screen or popup the keys and the game pad can operate (`UINavigation`):
/// while it is the front-most active scope, the arrows, the d-pad and the
/// left stick move the focus among the controls below it, Enter and pad A
/// press the focused one, and Esc and pad B raise `onCancel` (the screen
/// goes back or closes).
class NavigationScope : public Component {
public:
    /// Focused when the scope comes to the front (the first control when unset).
    ObjectPtr<GameObject> firstSelected;
    /// While in front, the game's own keys read nothing: the keys belong to
    /// the menu (a popup over the drive).
    bool takesKeys = true;
    /// While set, the keys and the pad are left to a control of the scope
    /// that reads them itself (a key being bound): nothing is moved, pressed
    /// or cancelled, and the game still reads nothing.
    bool keysToControl = false;
    /// Esc or pad B while this scope is in front.
    Event<> onCancel;

    void OnEnable() override;
    void OnDisable() override;

    /// The scopes enabled now, in the order they were enabled.
    static const std::vector<NavigationScope*>& Enabled();

private:
    static std::vector<NavigationScope*>& List();
};
