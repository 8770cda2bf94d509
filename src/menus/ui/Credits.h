#pragma once
#include <string>

#include "platform/runtime/Component.h"

/// The credits screen's links: the makers' page, the game's home page, its
/// store page (to rate it) and the support address, each opened in the
/// desktop's browser or mail program (`MachineServices::Browser`). The
/// credits file (content/credits.json, `CreditsData`) may set other links;
/// these are the defaults.
class Credits : public Component {
public:
    std::string devPage = "https://citybus.example.org/developers";
    std::string homepage = "https://citybus.example.org";
    std::string rateUrlAndroid = "https://citybus.example.org/rate";
    std::string rateUrlIOS;     ///< not read
    std::string rateUrlAmazon;  ///< not read
    std::string supportEmail = "support@citybus.example.org";

    void OpenDevPage();
    void OpenHomePage();
    void OpenRate();
    /// "mailto:" + `supportEmail`.
    void OpenSupportEmail();
};
