#pragma once

class AchievementNotice;
class AchievementsScreen;
class GameObject;
class LeaderboardScreen;
class OnlineMenu;
class OnlineOptionsPanel;
class ShareAction;
class UICloudPanel;
class UIErrorPopup;

/// Puts the online services' screens into the scene being built, on a
/// canvas of their own ("OnlineCanvas", over the HUD): the cloud save
/// panel with its dialogs, the achievements and leaderboard screens, the
/// rating prompt's popups (handed to the start scene's `Rate`), sharing,
/// the online options, the notice of an unlocked achievement, and the menu
/// that opens them (F4).
class OnlineScreens {
public:
    struct Parts {
        GameObject* canvas = nullptr;
        OnlineMenu* menu = nullptr;
        UICloudPanel* cloud = nullptr;
        UIErrorPopup* cloudError = nullptr;
        AchievementsScreen* achievements = nullptr;
        LeaderboardScreen* leaderboard = nullptr;
        OnlineOptionsPanel* options = nullptr;
        ShareAction* share = nullptr;
        AchievementNotice* notice = nullptr;
    };
    /// Over the HUD's canvases, under the tutorial's hints.
    static constexpr int kSortingOrder = 80;

    static Parts Build();
};
