/*
 * Drives the daily strip, the rescue button, the follow rewards, the coin display and the coin
 * popup, and checks what they leave in the preferences, in the wallet and on screen. They share
 * state through OrvPlayerPrefs and the wallet singleton, whose balance belongs to the current
 * slotNum, so tests that count coins choose the slot first. Where a component reads its fields as
 * it becomes active, it is added to an inactive object, wired, and then switched on.
 */
#include "core/GameController.h"
#include "menus/CoinPopup.h"
#include "menus/CoinsValue.h"
#include "menus/DailyReward.h"
#include "menus/FreeFB.h"
#include "menus/FreeTwitter.h"
#include "menus/RescueCounterInfo.h"
#include "menus/RewardsSlider.h"
#include "menus/UseRescue.h"
#include "menus/WatchAd.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/PersistenceTestSupport.h"
#include "platform/runtime/GameObject.h"
#include "platform/services/HeadlessMachine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

class RewardsTest : public PersistenceTest {
protected:
    static OrvPaymentSystem& wallet() { return OrvPaymentSystem::getInstance(); }
    /// The game controller of a game being played.
    static GameController* PlayingGame() {
        // The status is set by hand so that a following pauseGame has a running game to pause.
        GameController* game = GameObject::Create("GameController")->AddComponent<GameController>();
        game->changeStatus(GameController::status::RUNNING);
        return game;
    }

    /// A reward strip with five cells, started on the clock's day.
    RewardsSlider* StartStrip() {
        GameObject* object = GameObject::Create("Rewards");
        // Kept inactive while the rewards, the label and the cells are filled in; otherwise the
        // strip could start with an empty list.
        object->SetActive(false);
        auto* strip = object->AddComponent<RewardsSlider>();
        strip->rewards = {10, 20, 30, 40, 50};
        strip->bonus = GameObject::Create("Bonus")->AddComponent<Text>();
        for (int i = 0; i < 5; ++i) {
            auto* cell = GameObject::Create("Day")->AddComponent<DailyReward>();
            cell->active = GameObject::Create("On");
            cell->inactive = GameObject::Create("Off");
            strip->days.push_back(cell);
        }
        object->SetActive(true);
        // By the end of this frame the strip has compared the stored day with the clock and shown
        // its result.
        engine.Frame(0.02f);
        return strip;
    }
    // Adds one for each cell whose lit object is on. It tells how many cells are lit, not which
    // ones.
    static int LitCells(const RewardsSlider& strip) {
        int lit = 0;
        for (const auto& cell : strip.days)
            lit += cell->active->activeSelf();
        return lit;
    }
};

TEST_F(RewardsTest, TheDailyStreakFollowsTheCalendar) {
    struct Day {
        int year, month, day;
        int streak;
        bool granted;
    };
    // Each row builds on the preferences the row before it left, so the order matters. A second
    // start on 27 February keeps streak 2 and grants nothing; 1 March follows 29 February in a
    // leap year; 2 March stays at 5, the last cell; 4 March skips a day and falls back to 1; 1
    // January continues from 31 December.
    const Day days[] = {
        {2016, 2, 26, 1, true}, {2016, 2, 27, 2, true}, {2016, 2, 27, 2, false},
        {2016, 2, 28, 3, true}, {2016, 2, 29, 4, true}, {2016, 3, 1, 5, true},
        {2016, 3, 2, 5, true},  {2016, 3, 4, 1, true},  {2016, 12, 31, 1, true},
        {2017, 1, 1, 2, true},
    };
    for (const Day& day : days) {
        SetClock(day.year, day.month, day.day);
        // Removed so that its presence afterwards tells whether this start granted a bonus. The
        // day and the counter stay, as they carry the streak.
        OrvPlayerPrefs::DeleteKey("reward_bonus");
        RewardsSlider* strip = StartStrip();
        const std::string date = LocalClock::Today();
        EXPECT_EQ(OrvPlayerPrefs::GetInt("reward_days_counter"), day.streak) << date;
        EXPECT_EQ(OrvPlayerPrefs::HasKey("reward_bonus"), day.granted) << date;
        EXPECT_EQ(OrvPlayerPrefs::GetString("reward_last_day"), date);
        EXPECT_EQ(LitCells(*strip), day.streak) << date;
        // The rewards rise in tens, so streak 4 shows "40%"; a start that grants nothing leaves
        // the label empty.
        EXPECT_EQ(strip->bonus->text(), day.granted ? std::to_string(day.streak * 10) + "%" : "")
            << date;
    }
}

TEST_F(RewardsTest, TheThirdDayGrantsItsPercent) {
    // Two days are counted up to 6 March, so 7 March is the third. The third reward is 30, shown
    // as "30%" and stored as the factor 1 + 30/100 = 1.3.
    OrvPlayerPrefs::SetString("reward_last_day", "2016-03-06");
    OrvPlayerPrefs::SetInt("reward_days_counter", 2);
    SetClock(2016, 3, 7);
    RewardsSlider* strip = StartStrip();
    EXPECT_EQ(strip->bonus->text(), "30%");
    EXPECT_FLOAT_EQ(OrvPlayerPrefs::GetFloat("reward_bonus"), 1.3f);
}

TEST_F(RewardsTest, ADamagedStreakCountStillGivesAShowableStreak) {
    SetClock(2016, 3, 7);
    for (int stored : {-4, 0, 9}) {
        // Written again on each pass, because the start before it moved the day to 7 March and the
        // next one would count as a second visit that day.
        OrvPlayerPrefs::SetString("reward_last_day", "2016-03-06");
        OrvPlayerPrefs::SetInt("reward_days_counter", stored);
        StartStrip();
        const int streak = OrvPlayerPrefs::GetInt("reward_days_counter");
        // Only the range is fixed, 1 to 5 for the five cells, not which streak a damaged count
        // turns into.
        EXPECT_GE(streak, 1) << stored;
        EXPECT_LE(streak, 5) << stored;
    }
}

TEST_F(RewardsTest, RescueItemsAreSpentThenAPackIsBought) {
    GameController* game = PlayingGame();
    OrvPlayerPrefs::SetInt("rescue_items", 2);
    wallet().slotNum = 1;
    Inapp* pack = Inapp::Load("catalogue/shop/rescue_pack");
    ASSERT_NE(pack, nullptr);

    GameObject* lostPanel = GameObject::Create("LostPanel");
    GameObject* button = GameObject::Create("Rescue");
    Button* click = button->AddComponent<Button>();
    auto* rescue = button->AddComponent<UseRescue>();
    rescue->inapp = pack;
    rescue->lostPanel = lostPanel;
    auto* counter = GameObject::Create("Counter")->AddComponent<RescueCounterInfo>();
    counter->counterText = counter->gameObject()->AddComponent<Text>();
    rescue->rescueCounter = counter;
    // The label was wired after the component was added, so the first count is drawn by hand;
    // later changes must come from the button.
    counter->Refresh();
    EXPECT_EQ(counter->counterText->text(), "2");

    // Two items are in stock: each click spends one, hides the panel and resumes the game, until
    // none is left.
    for (int expected : {1, 0}) {
        lostPanel->SetActive(true);
        game->pauseGame();
        click->onClick.Invoke();
        EXPECT_EQ(game->getStatus(), GameController::status::RUNNING) << "the game goes on";
        EXPECT_EQ(OrvPlayerPrefs::GetInt("rescue_items"), expected);
        EXPECT_EQ(counter->counterText->text(), std::to_string(expected));
        EXPECT_FALSE(lostPanel->activeSelf());
    }

    GameObject* popupObject = GameObject::Create("CoinPopup");
    auto* coinPopup = popupObject->AddComponent<CoinPopup>();
    // The window is an object of its own, so the CoinPopup stays active and can answer while its
    // window is hidden.
    coinPopup->popup = GameObject::Create("NotEnoughCoins");
    coinPopup->popup->SetActive(false);
    lostPanel->SetActive(true);
    game->pauseGame();
    click->onClick.Invoke();
    EXPECT_TRUE(coinPopup->popup->activeSelf()) << "too few coins: the coin popup shows";
    EXPECT_EQ(OrvPlayerPrefs::GetInt("rescue_items"), 0);
    EXPECT_TRUE(lostPanel->activeSelf());

    // Exactly the price goes in, so a balance of 0 afterwards shows that the pack was charged
    // once. The game is still paused from the failed attempt.
    wallet().addCoins(pack->coinPrice);
    click->onClick.Invoke();
    EXPECT_EQ(OrvPlayerPrefs::GetInt("rescue_items"), 25);
    EXPECT_EQ(counter->counterText->text(), "25");
    EXPECT_EQ(wallet().getCoins(), 0);
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 0u) << "the bought pack is flushed";
    EXPECT_EQ(game->getStatus(), GameController::status::PAUSE)
        << "buying a pack does not continue the game by itself";
}

TEST_F(RewardsTest, AMissingRescueCountShowsZero) {
    auto* counter = GameObject::Create("Counter")->AddComponent<RescueCounterInfo>();
    GameObject* object = counter->gameObject();
    Text* label = object->AddComponent<Text>();
    // counterText is left unset, so the component has to find the label on its own object.
    // Switching off and on makes it look again now that the label exists.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(label->text(), "0");
}

TEST_F(RewardsTest, AVideoContinuesTheGame) {
    GameController* game = PlayingGame();
    game->pauseGame();
    GameObject* lostPanel = GameObject::Create("LostPanel");
    auto* watch = GameObject::Create("Watch")->AddComponent<WatchAd>();
    watch->lostPanel = lostPanel;
    // The two ways to continue are tried in turn: the notice that a video was shown, and the
    // button's own handler. No frame runs between the call and the checks, so both must act at
    // once.
    watch->OnGameVideoAdDisplayed("network", "rescue");
    EXPECT_FALSE(lostPanel->activeSelf());
    EXPECT_EQ(game->getStatus(), GameController::status::RUNNING);
    lostPanel->SetActive(true);
    game->pauseGame();
    watch->OnClick();
    EXPECT_FALSE(lostPanel->activeSelf());
    EXPECT_EQ(game->getStatus(), GameController::status::RUNNING);
}

TEST_F(RewardsTest, FollowRewardsAreGrantedOncePerInstallation) {
    // A reference to the machine's own list, so links opened later in the test show up in it.
    const std::vector<std::string>& opened = HeadlessMachine::Last()->links;
    // Generic because both reward types have the same fields but are separate classes; the word
    // template is needed as the type of reward depends on the parameter.
    auto makeReward = [](auto* reward) {
        reward->buyButton = GameObject::Create("Buy");
        reward->buyButton->template AddComponent<Button>();
        reward->buyDone = GameObject::Create("Done");
        return reward;
    };
    wallet().slotNum = 1;
    GameObject* first = GameObject::Create("FreeFB");
    first->SetActive(false);
    FreeFB* fb = makeReward(first->AddComponent<FreeFB>());
    first->SetActive(true);
    EXPECT_TRUE(fb->buyButton->activeSelf());
    EXPECT_FALSE(fb->buyDone->activeSelf());

    fb->buyButton->GetComponent<Button>()->onClick.Invoke();
    // A second claim straight after the button's: 1000 coins and one opened link show that it had
    // no effect.
    fb->OnClick();
    EXPECT_EQ(wallet().getCoins(), 1000);
    EXPECT_EQ(opened, (std::vector<std::string>{FreeFB::kUrl}));
    EXPECT_FALSE(fb->buyButton->activeSelf());
    EXPECT_TRUE(fb->buyDone->activeSelf());
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 0u);

    // Slot 2 has its own, empty balance, but the mark that the reward was taken is shared between
    // slots.
    wallet().slotNum = 2;
    GameObject* second = GameObject::Create("FreeFB2");
    second->SetActive(false);
    FreeFB* again = makeReward(second->AddComponent<FreeFB>());
    second->SetActive(true);
    EXPECT_FALSE(again->buyButton->activeSelf()) << "another profile sees it taken";
    // Calls the handler directly although the button is hidden, so the handler itself must refuse.
    again->OnClick();
    EXPECT_EQ(wallet().getCoins(), 0);

    FreeTwitter* twitter =
        makeReward(GameObject::Create("FreeTwitter")->AddComponent<FreeTwitter>());
    // Slot 2 is still current, so its balance goes from 0 to 1000.
    twitter->OnClick();
    EXPECT_EQ(wallet().getCoins(), 1000) << "each service has its own reward";
    EXPECT_TRUE(OrvPlayerPrefs::HasKey("FreeTwitterShop"));
}

TEST_F(RewardsTest, TheBalanceCountsToEachNewValue) {
    // The count is a tween, so it needs this system in the engine to move.
    engine.AddSystem(std::make_unique<TweenSystem>());
    wallet().slotNum = 1;
    OrvPlayerPrefs::SetInt("coinsNum_1", 1000);
    GameObject* object = GameObject::Create("Coins");
    object->SetActive(false);
    auto* display = object->AddComponent<CoinsValue>();
    display->coinValue = object->AddComponent<Text>();
    object->SetActive(true);
    EXPECT_EQ(display->coinValue->text(), "1000");

    wallet().addCoins(1000);
    // Ten frames of 0.02 s stop at 0.2 s, in the middle of the count; thirty more bring it to 0.8
    // s, when it must have ended on 2000.
    engine.RunFrames(10, 0.02f);
    const std::string halfway = display->coinValue->text();
    EXPECT_NE(halfway, "1000");
    EXPECT_NE(halfway, "2000");
    engine.RunFrames(30, 0.02f);
    EXPECT_EQ(display->coinValue->text(), "2000");

    // The count starts from the text on screen. "12.5" gives no whole number to start from, so the
    // label jumps to 2000 - 500 = 1500 without a frame being run.
    display->coinValue->SetText("12.5");
    wallet().addCoins(-500);
    EXPECT_EQ(display->coinValue->text(), "1500") << "not a whole number: shown at once";

    object->SetActive(false);
    wallet().addCoins(100);
    EXPECT_EQ(display->coinValue->text(), "1500") << "a disabled display does not follow";
    EXPECT_EQ(CoinsValue::FormatStep(1234.5f), "1234.5");
}

TEST_F(RewardsTest, TheCoinPopupComesToTheFrontWhenCoinsDoNotSuffice) {
    GameObject* parent = GameObject::Create("Canvas");
    GameObject* popupObject = GameObject::Create("CoinPopup", parent->transform());
    // Created second, so the popup starts at index 0 with this sibling after it. Showing it moves
    // the popup to index 1, the last place, and closing puts it back.
    GameObject::Create("Other", parent->transform());
    auto* popup = popupObject->AddComponent<CoinPopup>();
    popup->popup = GameObject::Create("Window");
    popup->popup->SetActive(false);
    OrvPaymentSystem::getInstance().SendCoinFailed();
    EXPECT_TRUE(popup->popup->activeSelf());
    EXPECT_EQ(popupObject->transform().GetSiblingIndex(), 1);
    popup->Close();
    EXPECT_FALSE(popup->popup->activeSelf());
    EXPECT_EQ(popupObject->transform().GetSiblingIndex(), 0);
}

}  // namespace
