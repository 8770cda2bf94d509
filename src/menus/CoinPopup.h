#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;

/// The popup telling the player the coins do not suffice: while enabled it
/// shows itself whenever the wallet refuses a purchase.
class CoinPopup : public Component {
public:
    ObjectPtr<GameObject> popup;

    void OnEnable() override;
    void OnDisable() override;
    /// Shows `popup` and draws this object on top of its siblings.
    void Show();
    /// Hides `popup` and draws this object first among its siblings.
    void Close();

private:
    EventConnections connections_;
};
