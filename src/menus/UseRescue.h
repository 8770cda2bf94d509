#pragma once
#include "persistence/ButtonBinding.h"
#include "persistence/PurchaseReceiver.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class Inapp;
class RescueCounterInfo;

/// The rescue button of the lost panel. A click (the Button on its object,
/// bound while enabled) spends one rescue item and continues the game; with
/// none left it asks the wallet for the rescue pack, whose purchase sets the
/// items to 25.
class UseRescue : public Component, public PurchaseReceiver {
public:
    enum class RescueType { TIME = 0, COLLISION = 1 };

    /// Items a bought pack sets the count to.
    static constexpr int kPackItems = 25;

    RescueType rescueType = RescueType::TIME;  ///< not read
    ObjectPtr<RescueCounterInfo> rescueCounter;
    /// The rescue pack shop item.
    Inapp* inapp = nullptr;
    ObjectPtr<GameObject> lostPanel;

    void OnEnable() override;
    void OnDisable() override;
    void OnClick();
    /// The pack was bought: "rescue_items" = 25, flushed with the purchase.
    void purchaseSuccessful() override;

private:
    void RefreshCounter();
    ButtonBinding<UseRescue> click_;
};
