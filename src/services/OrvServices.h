#pragma once
#include <string>

#include "platform/services/Analytics.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/SocialServices.h"

/// The machine services the windowed game gives itself: analytics
/// (`OrvAnalytics`), the rating prompt (`Rate`) and the social services
/// (`SocialManager`), each reached on its scene object of the start scene.
/// app/ sets it for the window; a scene without one of those objects fails
/// the game's assembly test, which names it.
class OrvServices : public Analytics, public RatingPrompt, public SocialServices {
public:
    void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                  int value) override;
    void LogScene(const std::string& sceneName) override;
    void Offer() override;
    void Start() override;
};
