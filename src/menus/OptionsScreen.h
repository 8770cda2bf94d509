#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Button;
class GameObject;
class NavigationScope;
class PopupTabs;

/// The options popup, which any screen can open over itself: the menu's
/// options button, the HUD's pause and settings panels and the lines panel
/// raise `HudEvents.OnShowOptionsAction` (`HudEvents::GetInstance()->
/// ShowOptions()`), the options key (F10) opens and closes it,
/// and code may call `OptionsScreen::Find()->Open()`.
///
/// How it works: the component sits on the popup's root ("OptionsPopup",
/// a canvas over the HUD), always active; `window` is the popup itself,
/// shown while it is open. Opening freezes the world (time scale 0) unless
/// it already stood still, and closing gives the time scale back; every
/// option is stored and applied the moment it changes, and closing also
/// writes the settings store to disk, so nothing chosen is lost. While open
/// the popup takes the keys and the pad (`NavigationScope`): Esc, pad B and
/// the Close button close it; Page Up and Page Down or the pad's shoulder
/// buttons go to the previous and next tab.
class OptionsScreen : public Component {
public:
    static constexpr const char* kObjectName = "OptionsPopup";

    ObjectPtr<GameObject> window;
    ObjectPtr<PopupTabs> tabs;
    ObjectPtr<Button> closeButton;
    ObjectPtr<NavigationScope> scope;

    /// Raised with true when the popup opens, false when it closes.
    Event<bool> openChanged;

    /// The popup of the loaded scenes, or null.
    static OptionsScreen* Find();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Shows the popup (on the tab whose page is named `tab`, when given).
    /// Listens to `closeButton` and `scope` (again): the builder calls it
    /// once it has set them, as enabling does.
    void BindControls();

    void Open(const std::string& tab = {});
    void Close();
    bool IsOpen() const;
    /// Goes `steps` tabs on (negative: back), wrapping round.
    void StepTab(int steps);

private:
    void HandleOnShowOptions() { Open(); }
    /// Esc or pad B: closes, unless a page is busy with the keys itself.
    void HandleCancel();
    void ApplyPendingChanges();
    void UnbindControls();

    EventConnections connections_;
    ObjectPtr<Button> boundClose_;
    ObjectPtr<NavigationScope> boundScope_;
    Event<>::ListenerToken closeToken_ = 0;
    Event<>::ListenerToken cancelToken_ = 0;
    bool froze_ = false;
    float timeScaleBefore_ = 1.0f;
};
