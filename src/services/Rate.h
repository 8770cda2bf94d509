#pragma once
#include <string>

#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class RatePopup;
class FormPopup;
class ItunesRatePopup;

/// The rating prompt (on the scene object "Rate"). After the third counted
/// win the star popup asks for a rating: 3 stars or more lead to the store
/// prompt (the game's page), 1 or 2 open the feedback form, whose text is sent
/// with the rating to the server's "/reviews/save/". A player who chose to rate
/// later is asked again at the win counts 7, 12, 17… ("rate_later",
/// "game_win_count" in the settings store).
///
/// A review the server could not be reached for is kept ("rate_pending") and
/// sent again with the next review or `init()`, so nothing typed is lost.
class Rate : public Component {
public:
    static constexpr const char* kRateLaterKey = "rate_later";
    static constexpr const char* kWinCountKey = "game_win_count";
    static constexpr const char* kPendingKey = "rate_pending";
    /// The win count at which the star popup shows.
    static constexpr int kAskAtWin = 3;

    ObjectPtr<RatePopup> ratePopup;
    ObjectPtr<FormPopup> formPopup;
    ObjectPtr<ItunesRatePopup> itunesRatePopup;
    /// The page opened to rate the game.
    std::string androidRateUrl;
    /// Sent with a review.
    int androidAppId = 0;
    int gameWinCount = 0;
    bool rateLater = false;
    int currentRate = 0;

    static Rate* getInstance();

    /// Resets the choice, hides the popups, reads "rate_later", shows the stars.
    void init();
    bool ShowRateAgain() const { return rateLater; }
    /// Counts a won line.
    void checkRate();
    void SetRate(int rate);
    void GoToRate();
    void RateLater();
    void DontRateLater();
    void SendForm(const std::string& text);

private:
    void HideAll();
    void SendReview(int rate, const std::string& text);
    void SendPending();

    static inline NamedInstance<Rate> _instance{"Rate"};
};
