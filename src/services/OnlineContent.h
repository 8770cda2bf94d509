#pragma once
#include <string>

/// What the online screens show of the game itself (content/online.json):
/// the game's page (opened to rate it, shared with a friend), the app id
/// sent with a review, and the share text ("{km}" stands for the distance
/// the player has driven) and mail subject.
struct OnlineContent {
    static constexpr const char* kPath = "online.json";

    std::string pageUrl = "https://citybus.example.org";
    int appId = 1;
    std::string shareText = "I drive city buses in citybus:";
    std::string shareLink = "https://citybus.example.org";
    std::string mailSubject = "citybus";

    /// Reads the file; a missing or bad member keeps its default and is logged.
    static OnlineContent Load();
};
