/*
 * Tests when the game asks for a rating and where the answer goes: wins bring up the stars or the
 * store prompt, a low rating leads to a form, and its review goes to the server or is kept until
 * there is one. The fixture wires a Rate object to bare popups without a canvas, and the tests
 * call their methods directly. Counts and pending reviews live in OrvPlayerPrefs, so they carry
 * over from one step of a test to the next.
 */
#include "services/Rate.h"

#include "persistence/OrvPlayerPrefs.h"
#include "platform/net/OfflineNetService.h"
#include "platform/runtime/GameObject.h"
#include "platform/window/Device.h"
#include "services/FormPopup.h"
#include "services/ItunesRatePopup.h"
#include "services/OnlineTestSupport.h"
#include "services/RatePopup.h"
#include "services/StarElement.h"

namespace {

/// The "Rate" object with its three popups and five stars, all hidden.
class RateTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        GameObject* root = GameObject::Create("Rate");
        rate = root->AddComponent<Rate>();
        rate->androidRateUrl = "https://example.org/citybus";
        rate->androidAppId = 42;
        stars = MakePopup<RatePopup>("RatePopup");
        // Pushed in order, so star n is at index n - 1.
        for (int i = 1; i <= 5; ++i) {
            GameObject* star = GameObject::Create("Star_" + std::to_string(i));
            star->AddComponent<StarElement>()->ratePopup = stars;
            stars->stars.push_back(star);
        }
        stars->buttons = GameObject::Create("Buttons");
        form = MakePopup<FormPopup>("FormPopup");
        store = MakePopup<ItunesRatePopup>("ItunesRatePopup");
        rate->ratePopup = stars;
        rate->formPopup = form;
        rate->itunesRatePopup = store;
    }
    template <class T>
    static T* MakePopup(const char* name) {
        // Made inactive before the component is added, so the popup is hidden from the start.
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<T>();
    }
    /// Counts wins up to `last` and returns at which the stars and the store
    /// prompt were shown (each hidden again after it showed).
    std::pair<std::vector<int>, std::vector<int>> Wins(int last) {
        // Wins are numbered from 1 in each call, while the game's own count goes on from the last
        // call. Hiding a popup at once makes sure that the next hit is a new showing and not the
        // old one still open.
        std::vector<int> starsAt, storeAt;
        for (int win = 1; win <= last; ++win) {
            rate->checkRate();
            if (stars->gameObject()->activeSelf()) starsAt.push_back(win), stars->Hide();
            if (store->gameObject()->activeSelf()) storeAt.push_back(win), store->Hide();
        }
        return {starsAt, storeAt};
    }

    Rate* rate = nullptr;
    RatePopup* stars = nullptr;
    FormPopup* form = nullptr;
    ItunesRatePopup* store = nullptr;
};

TEST_F(RateTest, TheStarsShowAtTheThirdWinAndLaterAsksAgainAt7And12And17) {
    auto [starsAt, storeAt] = Wins(3);
    EXPECT_EQ(starsAt, std::vector<int>{3});
    EXPECT_TRUE(storeAt.empty());
    rate->RateLater();
    EXPECT_EQ(OrvPlayerPrefs::GetInt("rate_later"), 1);
    // 14 more wins take the count from 3 to 17. The prompts at 7, 12 and 17 are therefore found at
    // 4, 9 and 14 of this call.
    std::tie(starsAt, storeAt) = Wins(17 - 3);
    EXPECT_TRUE(starsAt.empty()) << "the stars show once, at the third win";
    EXPECT_EQ(storeAt, (std::vector<int>{7 - 3, 12 - 3, 17 - 3}));
    EXPECT_EQ(OrvPlayerPrefs::GetInt("game_win_count"), 17);

    rate->GoToRate();
    EXPECT_EQ(Device::LastOpenedLink(), "https://example.org/citybus");
    // Wins 18 to 27, long enough for a prompt every five wins to show up if it were still on.
    std::tie(starsAt, storeAt) = Wins(10);
    EXPECT_TRUE(storeAt.empty()) << "after going to the store it is not shown again";
}

TEST_F(RateTest, TwoStarsOpenTheFormAndFourTheStorePrompt) {
    struct Case {
        int star;
        bool form;
    };
    for (const Case& c : {Case{2, true}, Case{4, false}}) {
        SCOPED_TRACE(c.star);
        stars->Show();
        // The star's SendRate only picks the rating and leaves the popup open; the popup's own
        // SendRate below confirms it and opens the next one.
        stars->stars[c.star - 1].Get()->GetComponent<StarElement>()->SendRate();
        EXPECT_TRUE(stars->stars[c.star - 1].Get()->activeSelf());
        stars->SendRate();
        EXPECT_FALSE(stars->gameObject()->activeSelf());
        EXPECT_EQ(form->gameObject()->activeSelf(), c.form);
        EXPECT_EQ(store->gameObject()->activeSelf(), !c.form);
        EXPECT_EQ(rate->currentRate, c.star);
        // Both are hidden again so that the second case does not see a popup left open by the
        // first.
        form->Hide();
        store->Hide();
    }
}

TEST_F(RateTest, AReviewReachesTheServerWhole) {
    rate->SetRate(2);
    rate->SendForm("the doors & the ramp = too slow");
    ASSERT_TRUE(PumpAll());
    EXPECT_EQ(server->Database().ReviewCount(), 1);
    EXPECT_EQ(server->Database().LatestReview(), "the doors & the ramp = too slow");
}

TEST_F(RateTest, AReviewWrittenOfflineIsKeptAndSentLater) {
    // With no server to reach, the review has to end up in rate_pending instead of being lost.
    Network::SetService(std::make_unique<OfflineNetService>());
    rate->SetRate(1);
    rate->SendForm("no sound");
    ASSERT_TRUE(PumpAll());
    EXPECT_FALSE(OrvPlayerPrefs::GetString("rate_pending").empty());
    Connect(server->Address());
    // Connecting alone does not send the review; init picks up the pending one, and the entry is
    // empty once it has been delivered.
    rate->init();
    ASSERT_TRUE(PumpAll());
    EXPECT_EQ(server->Database().LatestReview(), "no sound");
    EXPECT_TRUE(OrvPlayerPrefs::GetString("rate_pending").empty());
}

}  // namespace
