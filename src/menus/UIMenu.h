#pragma once
#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// The menu's screens, on the scene object "MenuCanvas"
/// (`UIMenu::GetInstance()`): the profiles (`profileSelection`, the
/// screen the menu opens on), the city map (`mapSelection`) and the
/// garage's bus choice (`vehicleSelection`). One screen shows at a time;
/// `Back()` leaves the screen shown for the one before it (the map and the
/// bus choice for the profiles).
class UIMenu : public Component {
public:
    static constexpr const char* kObjectName = "MenuCanvas";
    enum class Screens { NONE = 0, MAP = 1, VEHICLE = 2, LINE = 3 };

    ObjectPtr<GameObject> mapSelection;
    ObjectPtr<GameObject> vehicleSelection;
    ObjectPtr<GameObject> profileSelection;
    Screens currentScreen = Screens::NONE;

    static UIMenu* GetInstance() { return _instance.Get(); }

    /// `VEHICLE` shows the bus choice, `MAP` the map (hiding the profiles);
    /// other values do nothing.
    void Show(Screens screen);
    /// Hides the map and the bus choice.
    void Hide();
    /// The profiles again, the other screens hidden.
    void ShowProfiles();
    /// One screen back: from the map or the bus choice to the profiles.
    /// False on the profiles screen, which is the first.
    bool Back();

private:
    static inline NamedInstance<UIMenu> _instance{kObjectName};
};
