/*
 * Turns a win counter and a star choice into a store prompt or a feedback form, and delivers the
 * form's text to the server. SetRate keeps the stars in currentRate and SendForm reads them later,
 * so the rating has to be set before the form is sent. The wish to be asked later lives both in
 * rateLater and in the settings store, and the answers that change it write both.
 */
#include "services/Rate.h"

#include <nlohmann/json.hpp>

#include "persistence/OnlineClient.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/net/ServicesProtocol.h"
#include "platform/runtime/Debug.h"
#include "platform/window/Device.h"
#include "services/FormPopup.h"
#include "services/ItunesRatePopup.h"
#include "services/RatePopup.h"

namespace {

/// Wins apart at which a player who chose "later" is asked again.
constexpr int kAskAgainEvery = 5;
/// (count + kAskAgainOffset) divisible by 5: the counts 7, 12, 17…
constexpr int kAskAgainOffset = 3;
/// Stars from which the store prompt shows instead of the form.
constexpr int kStoreRateFrom = 3;

}  // namespace

Rate* Rate::getInstance() {
    return _instance.Get();
}

void Rate::HideAll() {
    if (RatePopup* popup = ratePopup.Get()) popup->Hide();
    if (FormPopup* popup = formPopup.Get()) popup->Hide();
    if (ItunesRatePopup* popup = itunesRatePopup.Get()) popup->Hide();
}

void Rate::init() {
    currentRate = 0;
    HideAll();
    rateLater = OrvPlayerPrefs::HasKey(kRateLaterKey) && OrvPlayerPrefs::GetInt(kRateLaterKey) != 0;
    if (RatePopup* popup = ratePopup.Get()) popup->Show();
    SendPending();
}

void Rate::checkRate() {
    // With no stored count this is the first win: the count starts at 1, too early for the star
    // popup.
    if (OrvPlayerPrefs::HasKey(kWinCountKey)) {
        gameWinCount = OrvPlayerPrefs::GetInt(kWinCountKey) + 1;
        OrvPlayerPrefs::SetInt(kWinCountKey, gameWinCount);
        // Tested for equality, so a count past 3 does not bring the stars up again from here.
        if (gameWinCount == kAskAtWin)
            if (RatePopup* popup = ratePopup.Get()) popup->Show();
    } else {
        OrvPlayerPrefs::SetInt(kWinCountKey, 1);
        gameWinCount = 1;
    }
    // At 7 wins, 7 + 3 = 10 divides by 5 and the prompt shows; at 8 the remainder is 1 and it does
    // not.
    if (rateLater && (gameWinCount + kAskAgainOffset) % kAskAgainEvery == 0)
        if (ItunesRatePopup* popup = itunesRatePopup.Get()) popup->Show(false);
}

void Rate::SetRate(int rate) {
    if (RatePopup* popup = ratePopup.Get()) popup->Hide();
    currentRate = rate;
    if (rate >= kStoreRateFrom) {
        if (ItunesRatePopup* popup = itunesRatePopup.Get()) popup->Show(true);
    } else if (FormPopup* popup = formPopup.Get()) {
        popup->Show();
    }
}

void Rate::GoToRate() {
    if (ItunesRatePopup* popup = itunesRatePopup.Get()) popup->Hide();
    rateLater = false;
    OrvPlayerPrefs::SetInt(kRateLaterKey, 0);
    Device::OpenLink(androidRateUrl);
}

void Rate::RateLater() {
    rateLater = true;
    OrvPlayerPrefs::SetInt(kRateLaterKey, 1);
    HideAll();
}

void Rate::DontRateLater() {
    rateLater = false;
    OrvPlayerPrefs::SetInt(kRateLaterKey, 0);
    if (FormPopup* popup = formPopup.Get()) popup->Hide();
}

void Rate::SendForm(const std::string& text) {
    if (FormPopup* popup = formPopup.Get()) popup->Hide();
    SendPending();
    SendReview(currentRate, text);
}

void Rate::SendReview(int rate, const std::string& text) {
    const int appId = androidAppId;
    // The callback holds its own copies of the rating and the text and no pointer to this
    // component, so it does not depend on the component still being there.
    OnlineClient::getInstance().Get(
        ServicesProtocol::kReviewPath,
        {{"rate", std::to_string(rate)}, {"review", text}, {"app_id", std::to_string(appId)}},
        [rate, text](const OnlineClient::Result& result) {
            Debug::Log("Rate sent");
            if (!result.ok)
                Debug::Log(result.error);
            else
                Debug::Log(result.body.dump());
            // Only an unreachable server keeps the review for later; any other error is just
            // logged.
            if (result.offline) {
                // Kept to send again: the player's words are not lost offline.
                OrvPlayerPrefs::SetString(kPendingKey,
                                          nlohmann::json{{"rate", rate}, {"review", text}}.dump());
                OrvPlayerPrefs::Save();
            }
        });
}

void Rate::SendPending() {
    const std::string pending = OrvPlayerPrefs::GetString(kPendingKey);
    if (pending.empty()) return;
    // With exceptions off, broken text gives a discarded value, which fails the is_object test
    // below instead of throwing.
    const nlohmann::json review = nlohmann::json::parse(pending, nullptr, false);
    // Removed before the send: if the server is still out of reach the callback stores the review
    // again, and a later delete could wipe that copy. A malformed entry is dropped here too.
    OrvPlayerPrefs::DeleteKey(kPendingKey);
    if (!review.is_object() || !review.contains("rate") || !review["rate"].is_number_integer() ||
        !review.contains("review") || !review["review"].is_string())
        return;
    SendReview(review["rate"].get<int>(), review["review"].get<std::string>());
}
