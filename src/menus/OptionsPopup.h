#pragma once

class GameObject;

/// Builds the options popup (`OptionsScreen`) as a canvas of its own over
/// the HUD, closed: the frame with its title, the tabs Game, Graphics,
/// Controls, Keys and Credits (`PopupTabs`), their pages (`OptionsPages`,
/// `KeyBindingsPanel`, `CreditsPage`), the Close button and the keys'
/// scope. A scene that shows the options calls `Create()` once; every
/// screen then opens it with `HudEvents.OnShowOptionsAction`.
class OptionsPopup {
public:
    /// Above the HUD and the tutorial's hints, below the pads' notice.
    static constexpr int kSortingOrder = 95;

    /// The popup's root, named `OptionsScreen::kObjectName`, in the active scene.
    static GameObject* Create();
};
