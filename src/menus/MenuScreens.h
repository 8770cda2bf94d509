#pragma once

class Profiles;
class SelectMap;
class UIFocus;
class UIMenu;

/// The menu scene's canvas "MenuCanvas", laid out in the game's panel
/// style: the profiles screen (the rows, the entry to the creation form,
/// the form with its name field and avatars, the delete confirmation) and
/// the city map, with the keys' and pad's focus over whichever is shown.
class MenuScreens {
public:
    struct Built {
        UIMenu* menu = nullptr;
        Profiles* profiles = nullptr;
        SelectMap* map = nullptr;
        UIFocus* focus = nullptr;
    };

    /// Builds the canvas into the active scene (and registers the profile
    /// row's prefab).
    static Built Build();
    /// Registers the prefab of a profile row ("UI/ProfileRow").
    static void RegisterPrefabs();
};
