/*
 * Drives the online menu and the screens behind it from end to end: each test clicks widgets on a
 * built canvas, lets the client talk to the test server, then checks texts, sprites, stored
 * settings and the server's database. The base fixture starts the server and connects the network
 * before the screens are built. A click only starts a request, so Settle has to run before a test
 * reads what the server's answer changed. Widgets are found by their path under the canvas, which
 * ties these tests to the names the builder gives them.
 */
#include "services/OnlineScreens.h"

#include <memory>

#include "menus/OnlineOptionsPanel.h"
#include "menus/UICloudPanel.h"
#include "menus/UIErrorPopup.h"
#include "persistence/GameProfiles.h"
#include "persistence/OnlineSettings.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/input/Input.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/ServicesProtocol.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Device.h"
#include "services/AchievementNotice.h"
#include "services/AchievementsScreen.h"
#include "services/LeaderboardScreen.h"
#include "services/OnlineContent.h"
#include "services/OnlineMenu.h"
#include "services/OnlineTestSupport.h"
#include "services/Rate.h"
#include "services/RatePopup.h"
#include "services/ShareAction.h"
#include "services/ZedudarAchievements.h"

namespace {

/// The online screens as the window's game builds them, used with clicks
/// and keys, against a server on 127.0.0.1 (or none).
class OnlineScreensTest : public OnlineTest {
protected:
    // The order counts: the base connects the network, the profile "Ann" is created and put in
    // play, and only then are the screens built and given a first frame. The offline leaderboard
    // later shows that profile's name and experience.
    void SetUp() override {
        OnlineTest::SetUp();
        ZedudarAchievements::Clear();
        Input::Reset();
        Input::SetScreen(Canvas::kReferenceResolution, 96.0f);
        ui = engine.AddSystem(std::make_unique<UIEventSystem>());
        // The tests call Click, TypeText, Backspace and Submit on this system directly, so it must
        // not take its events from Input as well. Only the F4 key goes through Input.
        ui->readsInput = false;
        engine.AddSystem(std::make_unique<NetworkSystem>());
        rate = GameObject::Create("Rate")->AddComponent<Rate>();
        GameProfiles profiles;
        profile = profiles.CreateSlot("Ann", "", "avatar_1");
        Play(profile.get());
        parts = OnlineScreens::Build();
        Frames(1);
    }
    void TearDown() override {
        ZedudarAchievements::Clear();
        OnlineTest::TearDown();
    }

    // A frame is 0.02 s of game time, so 50 of them make a second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(0.02f);
    }
    // Waits for the network and the screens together. The frame runs before the count is read, so
    // a request that a screen starts in that frame is already counted. The last frame lets the
    // screens take in the final answer. Pump gives up after 10 s, which fails the test here.
    void Settle() {
        ASSERT_TRUE(Pump([&] {
            engine.Frame(0.02f);
            return Network::Service().PendingCount() == 0;
        }));
        Frames(1);
    }
    // A wrong path records a failure and gives null, which Press turns into false and TextOf into
    // an empty string.
    GameObject* Part(const std::string& path) {
        Transform* found = parts.canvas->transform().Find(path);
        if (!found) ADD_FAILURE() << "no " << path;
        return found ? found->gameObject() : nullptr;
    }
    // False when the path is missing as well as when the click is not taken, so callers wrap it in
    // ASSERT_TRUE to stop at the first step that fails.
    bool Press(const std::string& path) {
        GameObject* target = Part(path);
        return target && ui->Click(*target);
    }
    std::string TextOf(const std::string& path) {
        GameObject* object = Part(path);
        return object ? object->GetComponent<Text>()->text() : "";
    }
    // The key is down for one frame and up for the next, so it is released again before the test
    // goes on.
    void OpenMenu() {
        Input::SetKey(KeyCode::F4, true);
        Frames(1);
        Input::SetKey(KeyCode::F4, false);
        Frames(1);
        ASSERT_TRUE(parts.menu->IsShown()) << "F4 opens the online menu";
    }
    /// Another installation's score on the server.
    void OtherInstallationScores(std::int64_t value) {
        // The registration is put aside and cleared, so the post below has to go out under a new
        // one. The client is reset after each change of identity, so that the next request starts
        // from a fresh client and not from one used under the other identity.
        const std::string token = OnlineSettings::Token();
        const std::string id = OnlineSettings::InstallationId();
        OnlineSettings::ClearRegistration();
        OnlineClient::ResetInstance();
        bool done = false;
        OnlineClient::getInstance().Post(
            ServicesProtocol::kScoresPath,
            {{"board", ServicesProtocol::kExperienceBoard}, {"value", value}},
            [&](const OnlineClient::Result& r) { done = r.ok; });
        // The callback writes to a local by reference, and the old registration may come back only
        // once the score has been accepted under the new one.
        ASSERT_TRUE(Pump([&] { return done; }));
        OnlineSettings::SetRegistration(token, id);
        OnlineClient::ResetInstance();
    }

    // Owned by the engine, which took the unique_ptr in SetUp.
    UIEventSystem* ui = nullptr;
    Rate* rate = nullptr;
    // Held here so that the raw pointer handed to Play stays valid for the whole test.
    std::shared_ptr<GameProfiles::GameProfile> profile;
    OnlineScreens::Parts parts;
};

TEST_F(OnlineScreensTest, WithoutAServerEveryScreenSaysOffline) {
    // The server itself keeps running; only the game's side loses its connection. The screens then
    // have to fall back on what this computer has stored: the two values set below come back as
    // the leaderboard's rows.
    Network::Reset();
    OrvPlayerPrefs::SetInt("overall_score", 321);
    profile->setExperience(1500);
    OpenMenu();
    EXPECT_EQ(TextOf("OnlineMenu/Box/Status"), "Services server: OFFLINE");

    ASSERT_TRUE(Press("OnlineMenu/Box/Cloud"));
    EXPECT_TRUE(parts.cloudError->IsShown()) << "the cloud button says why it does not open";
    EXPECT_NE(parts.cloudError->text->text().find("OFFLINE"), std::string::npos);
    ASSERT_TRUE(Press("CloudError/Box/Ok"));

    ASSERT_TRUE(Press("OnlineMenu/Box/Achievements"));
    Settle();
    EXPECT_EQ(parts.achievements->statusText->text(), AchievementsScreen::kOfflineText);
    ASSERT_TRUE(Press("AchievementsScreen/Box/Close"));

    ASSERT_TRUE(Press("OnlineMenu/Box/Leaderboard"));
    Settle();
    EXPECT_EQ(parts.leaderboard->statusText->text(), LeaderboardScreen::kOfflineText);
    EXPECT_EQ(TextOf("LeaderboardScreen/Box/Row0/Name"), "Ann (this computer)");
    EXPECT_EQ(TextOf("LeaderboardScreen/Box/Row0/Value"), "1500");
    // The other board reads another stored value: the same row goes from the profile's experience,
    // 1500, to overall_score, 321. There is a single local entry, so the second row is hidden.
    ASSERT_TRUE(Press("LeaderboardScreen/Box/Overall"));
    Settle();
    EXPECT_EQ(TextOf("LeaderboardScreen/Box/Row0/Value"), "321");
    EXPECT_FALSE(Part("LeaderboardScreen/Box/Row1")->activeSelf());
    ASSERT_TRUE(Press("LeaderboardScreen/Box/Close"));

    ASSERT_TRUE(Press("OnlineMenu/Box/Options"));
    Frames(1);
    EXPECT_EQ(TextOf("OnlineOptions/Box/Status"), "OFFLINE");
}

TEST_F(OnlineScreensTest, AchievementsShowThisComputersAndTheServersUnlocks) {
    ZedudarAchievements::EnsureLoaded();
    const auto& all = ZedudarAchievements::dbAchievements;
    // Two get unlocked below, so a third is needed for at least one row to show the empty tick.
    ASSERT_GE(all.size(), 3u);
    // The first unlocked on this computer while offline, the second on the
    // server from another game of this installation.
    all[0].setDone(true);
    bool posted = false;
    // Posted through the client and not through ZedudarAchievements, so the local table does not
    // hear of this unlock until the screen fetches it.
    OnlineClient::getInstance().Post(ServicesProtocol::kAchievementsPath, {{"ids", {all[1].id}}},
                                     [&](const OnlineClient::Result& r) { posted = r.ok; });
    ASSERT_TRUE(Pump([&] { return posted; }));

    // Showing the screen starts the exchange with the server. The count of 2 is one local unlock
    // plus one from the server, so it holds only if both sides are merged.
    parts.achievements->gameObject()->SetActive(true);
    Settle();
    EXPECT_EQ(parts.achievements->statusText->text(), "ONLINE");
    EXPECT_EQ(parts.achievements->countText->text(), "2 / " + std::to_string(all.size()));
    // The list holds pointers into the same table, so comparing addresses with all[0] and all[1]
    // tells which rows must be ticked, wherever the sorting puts them.
    const auto shown = AchievementsScreen::InShownOrder();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i]->id);
        const std::string row = "AchievementsScreen/Box/Row" + std::to_string(i);
        EXPECT_EQ(TextOf(row + "/Name"), shown[i]->name);
        const bool unlocked = shown[i] == &all[0] || shown[i] == &all[1];
        EXPECT_EQ(Part(row + "/Tick")->GetComponent<Image>()->sprite,
                  unlocked ? "icon_tick" : "icon_tick_empty");
        if (i > 0) {
            EXPECT_LE(shown[i - 1]->value, shown[i]->value) << "smallest first";
        }
    }
    // The unlock made offline reached the server.
    std::vector<std::string> onServer;
    // Asks the server directly, since the screen's own ticks would not prove that the local unlock
    // was sent. The ids are filled in by the callback, so Settle must come before the search.
    OnlineClient::getInstance().Get(ServicesProtocol::kAchievementsPath, {},
                                    [&](const OnlineClient::Result& r) {
                                        for (const auto& id : r.body["ids"])
                                            onServer.push_back(id.get<std::string>());
                                    });
    Settle();
    EXPECT_NE(std::find(onServer.begin(), onServer.end(), all[0].id), onServer.end());
}

TEST_F(OnlineScreensTest, AnUnlockWhileDrivingShowsANoticeForAFewSeconds) {
    ZedudarAchievements::EnsureLoaded();
    // Past the two smallest distance thresholds: one unlock per check.
    OrvPlayerPrefs::SetFloat("truck_distance", 20000.0f);
    // No frame runs between the two unlocks, so the second arrives while the first is still on
    // show and has to wait its turn.
    const ZedudarAchievement* first = ZedudarAchievements::updateAchievements("distance");
    const ZedudarAchievement* second = ZedudarAchievements::updateAchievements("distance");
    ASSERT_TRUE(first && second);
    const std::string firstName = first->name, secondName = second->name;
    GameObject* banner = Part("AchievementNotice");
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(TextOf("AchievementNotice/Name"), firstName);
    // Show time divided by the frame step, plus two frames to get past the rounding and the change
    // itself. A show time of 3 s, for example, would give 150 + 2 = 152 frames.
    Frames(static_cast<int>(AchievementNotice::kShowSeconds / 0.02f) + 2);
    EXPECT_EQ(TextOf("AchievementNotice/Name"), secondName) << "the second follows";
    Frames(static_cast<int>(AchievementNotice::kShowSeconds / 0.02f) + 2);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(parts.notice->Showing(), "");
}

TEST_F(OnlineScreensTest, TheLeaderboardLightsThisInstallationsRow) {
    bool mine = false;
    OnlineClient::getInstance().Post(ServicesProtocol::kScoresPath,
                                     {{"board", ServicesProtocol::kExperienceBoard}, {"value", 40}},
                                     [&](const OnlineClient::Result& r) { mine = r.ok; });
    ASSERT_TRUE(Pump([&] { return mine; }));
    // 90 from another installation beats the 40 posted above, which puts this one at number 2, in
    // Row1, as rows count from 0.
    OtherInstallationScores(90);

    parts.leaderboard->gameObject()->SetActive(true);
    Settle();
    EXPECT_EQ(parts.leaderboard->statusText->text(), "ONLINE: you are number 2");
    EXPECT_EQ(TextOf("LeaderboardScreen/Box/Row0/Value"), "90");
    EXPECT_EQ(TextOf("LeaderboardScreen/Box/Row1/Rank"), "2");
    EXPECT_EQ(TextOf("LeaderboardScreen/Box/Row1/Value"), "40");
    EXPECT_EQ(Part("LeaderboardScreen/Box/Row1")->GetComponent<Image>()->sprite, "row_active");
    EXPECT_EQ(Part("LeaderboardScreen/Box/Row0")->GetComponent<Image>()->sprite, "row");
    EXPECT_FALSE(Part("LeaderboardScreen/Box/Row2")->activeSelf());
}

TEST_F(OnlineScreensTest, TheRatingPopupsLeadToAReviewOrTheGamesPage) {
    OpenMenu();
    ASSERT_TRUE(Press("OnlineMenu/Box/Rate"));
    ASSERT_TRUE(Part("RatePopup")->activeSelf());
    EXPECT_FALSE(Part("RatePopup/Box/Buttons")->activeSelf()) << "no star chosen yet";
    // Choosing a star lights it and those below it, here 1 and 2, and brings up the buttons.
    ASSERT_TRUE(Press("RatePopup/Box/Star_2"));
    EXPECT_TRUE(Part("RatePopup/Box/Buttons")->activeSelf());
    for (int star = 1; star <= 5; ++star)
        EXPECT_EQ(Part("RatePopup/Box/Star_" + std::to_string(star) + "/Lit")->activeSelf(),
                  star <= 2)
            << star;
    ASSERT_TRUE(Press("RatePopup/Box/Buttons/Rate"));
    EXPECT_FALSE(Part("RatePopup")->activeSelf());
    ASSERT_TRUE(Part("FormPopup")->activeSelf()) << "two stars ask what to make better";
    ASSERT_TRUE(Press("FormPopup/Box/Review"));
    // The spaces, "&" and "=" would cut or change the text if it were sent as a form value without
    // encoding.
    ui->TypeText("more night lines & fewer=red lights");
    ASSERT_TRUE(Press("FormPopup/Box/Send"));
    // The review must have arrived before the database is read.
    Settle();
    EXPECT_FALSE(Part("FormPopup")->activeSelf());
    EXPECT_EQ(server->Database().ReviewCount(), 1);
    EXPECT_EQ(server->Database().LatestReview(), "more night lines & fewer=red lights");

    // Four stars: the game's page.
    ASSERT_TRUE(Press("OnlineMenu/Box/Rate"));
    ASSERT_TRUE(Press("RatePopup/Box/Star_4"));
    ASSERT_TRUE(Press("RatePopup/Box/Buttons/Rate"));
    ASSERT_TRUE(Part("ItunesRatePopup")->activeSelf());
    EXPECT_EQ(TextOf("ItunesRatePopup/Box/Page"), OnlineContent::Load().pageUrl);
    ASSERT_TRUE(Press("ItunesRatePopup/Box/GoToRate"));
    EXPECT_EQ(Device::LastOpenedLink(), OnlineContent::Load().pageUrl);
    EXPECT_FALSE(Part("ItunesRatePopup")->activeSelf());
}

TEST_F(OnlineScreensTest, SharingCopiesTheTextAndLinkAndMailsThem) {
    // 12600 m is 12.6 km and the shared text says 12: the distance is cut to whole kilometres, not
    // rounded.
    OrvPlayerPrefs::SetFloat("truck_distance", 12600.0f);
    const OnlineContent content = OnlineContent::Load();
    OpenMenu();
    ASSERT_TRUE(Press("OnlineMenu/Box/Share"));
    const std::string copied = Clipboard::LastText();
    EXPECT_NE(copied.find("12 km"), std::string::npos) << copied;
    // Compares the tail of the text, as long as the link, so the link has to come last with
    // nothing after it.
    EXPECT_EQ(copied.substr(copied.size() - content.shareLink.size()), content.shareLink);
    EXPECT_EQ(TextOf("OnlineMenu/Box/Feedback"), "Copied to the clipboard: paste it to a friend.");

    ASSERT_TRUE(Press("OnlineMenu/Box/Mail"));
    const std::string mail = Device::LastOpenedLink();
    // rfind with position 0 can match only at the start, so 0 means that the link begins this way.
    EXPECT_EQ(mail.rfind("mailto:?subject=", 0), 0u) << mail;
    EXPECT_EQ(mail, parts.share->MailLink());
    EXPECT_EQ(mail.find(' '), std::string::npos) << "every value is encoded";
    EXPECT_NE(mail.find(ShareAction::Encode(content.shareLink)), std::string::npos);
    // The "é" is two bytes in UTF-8, C3 and A9, and each is encoded by itself. A space becomes
    // %20, not "+".
    EXPECT_EQ(ShareAction::Encode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
}

TEST_F(OnlineScreensTest, TheOnlineOptionsSetTheServerAndTheAnalyticsOptIn) {
    const std::string address = OnlineSettings::ServerAddress().empty()
                                    ? server->Address()
                                    : OnlineSettings::ServerAddress();
    OnlineSettings::SetServerAddress(address);
    bool registered = false;
    // Any request that needs a registration would do: it leaves a token in the settings, which the
    // address changes below must keep or drop.
    OnlineClient::getInstance().Get(ServicesProtocol::kFriendsPath, {},
                                    [&](const OnlineClient::Result& r) { registered = r.ok; });
    ASSERT_TRUE(Pump([&] { return registered; }));
    ASSERT_FALSE(OnlineSettings::Token().empty());

    OpenMenu();
    ASSERT_TRUE(Press("OnlineMenu/Box/Options"));
    OnlineOptionsPanel* options = parts.options;
    EXPECT_FALSE(OnlineSettings::AnalyticsOptIn()) << "off by default";
    EXPECT_FALSE(Part("OnlineOptions/Box/Analytics/Check")->GetComponent<Image>()->IsEnabled());
    ASSERT_TRUE(Press("OnlineOptions/Box/Analytics"));
    EXPECT_TRUE(OnlineSettings::AnalyticsOptIn());
    ASSERT_TRUE(Press("OnlineOptions/Box/Analytics"));
    EXPECT_FALSE(OnlineSettings::AnalyticsOptIn());

    // The same server keeps the registration; another one starts a new one:
    // the token is never sent to a server that did not give it.
    ASSERT_TRUE(Press("OnlineOptions/Box/Address"));
    // Submitted unchanged, so the address is the same and the token has to survive.
    ui->Submit();
    EXPECT_FALSE(OnlineSettings::Token().empty());
    ASSERT_TRUE(Press("OnlineOptions/Box/Address"));
    // One backspace for each character empties the field before the new address is typed;
    // otherwise it would be added to the old one.
    for (std::size_t i = 0; i < address.size(); ++i)
        ui->Backspace();
    ui->TypeText("127.0.0.1:1");
    ui->Submit();
    EXPECT_EQ(OnlineSettings::ServerAddress(), "127.0.0.1:1");
    EXPECT_TRUE(OnlineSettings::Token().empty());
    ASSERT_TRUE(Press("OnlineOptions/Box/Close"));
    EXPECT_FALSE(options->gameObject()->activeSelf());
    // Emptied: offline again.
    OnlineSettings::SetServerAddress("");
    // Clearing the stored address is enough to turn the network offline, with no call to Network
    // here.
    EXPECT_EQ(Network::Service().GetState(), NetService::State::Offline);
}

}  // namespace
