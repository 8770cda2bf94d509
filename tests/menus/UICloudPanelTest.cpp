/*
 * Checks the copying of saves between local and cloud slots by building the panel from its prefab,
 * clicking its objects and reading back texts, slot states and stored preferences. A test makes
 * its local saves first, then opens the panel and waits until no request is pending before it
 * looks at the slots. Picking a slot on both sides raises a question, and Yes starts the copy.
 * Preferences, save files, the clock and the network service are shared by the panel and the
 * tests, so the order in which they are set matters.
 */
#include "menus/UICloudPanel.h"

#include <memory>

#include "menus/CloudPanelPrefab.h"
#include "menus/UICloudButton.h"
#include "menus/UICloudSlot.h"
#include "menus/UIConfimPopup.h"
#include "menus/UIErrorPopup.h"
#include "menus/UITwoChoiceDialog.h"
#include "menus/art/PanelKit.h"
#include "persistence/GameProfiles.h"
#include "persistence/OnlineSettings.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/input/Input.h"
#include "platform/net/NetworkSystem.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "services/OnlineTestSupport.h"

namespace {

/// The cloud save panel as a player uses it: clicks on its widgets and
/// buttons, frames running, the network answering from a server on
/// 127.0.0.1.
class UICloudPanelTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        SetClock(2024, 5, 1, 10, 30);
        Input::Reset();
        Input::SetScreen(Canvas::kReferenceResolution, 96.0f);
        // The engine takes ownership of the system; ui merely borrows it and must not be used
        // after the engine is gone. With readsInput off, clicks come from the tests' own calls to
        // ui->Click.
        ui = engine.AddSystem(std::make_unique<UIEventSystem>());
        ui->readsInput = false;
        engine.AddSystem(std::make_unique<NetworkSystem>());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        parts = CloudPanelPrefab::Build(canvas->transform());
        Frames(1);
    }

    /// Local saves of profiles 1… with these coins, saved at these minutes.
    static void MakeLocalSaves(const std::vector<std::pair<int, int>>& coinsAndMinute) {
        // The clock is set before the slot is created, so the saves carry different times and
        // their order in the panel is known. The coins go under the number CreateSlot gives:
        // {{300, 10}, {500, 40}} on empty storage puts 300 in coinsNum_1 and 500 in coinsNum_2.
        // ASSERT macros return from the enclosing function, so this helper has to return void.
        for (const auto& [coins, minute] : coinsAndMinute) {
            SetClock(2024, 5, 1, 10, minute);
            GameProfiles profiles;
            ASSERT_NE(profiles.CreateSlot("Ann", "", "avatar_1"), nullptr);
            GameSlots slots;
            const auto slot = slots.CreateSlot();
            ASSERT_NE(slot, nullptr);
            OrvPlayerPrefs::SetInt("coinsNum_" + std::to_string(slot->slotNumber), coins);
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(0.02f);
    }
    /// Frames until `done` or 10 s.
    template <class Done>
    bool FramesUntil(Done done) {
        // The frame runs before the check, so done looks at the state after a frame and not at
        // what the last click left behind.
        return Pump([&] {
            engine.Frame(0.02f);
            return done();
        });
    }
    /// Opens the panel and waits for the cloud's answer.
    void Open() {
        // Activating the panel makes it read the cloud. The extra frame after the wait gives the
        // widgets a chance to show the answer.
        parts.panel->gameObject()->SetActive(true);
        ASSERT_TRUE(FramesUntil([] { return Network::Service().PendingCount() == 0; }));
        Frames(1);
    }
    // The index is the place in the panel's list, not the slot number: Local(0) can hold slot 2.
    // An index outside the list makes at() throw.
    UICloudSlot& Local(int i) { return *parts.panel->localSlots.at(i).Get(); }
    UICloudSlot& Cloud(int i) { return *parts.panel->cloudSlots.at(i).Get(); }
    bool Press(UICloudSlot& slot) { return ui->Click(*slot.gameObject()); }
    bool PressNamed(const std::string& path) {
        GameObject* target = FindUnder(path);
        return target && ui->Click(*target);
    }
    // The path is relative to the canvas, as in "CloudPanel/CloudConfirm/Box/Yes". A wrong path
    // records a failure and gives null, which PressNamed turns into false, so the caller's ASSERT
    // stops the test.
    static GameObject* FindUnder(const std::string& path) {
        Transform* found = GameObject::Find("Canvas")->transform().Find(path);
        if (!found) ADD_FAILURE() << "no " << path;
        return found ? found->gameObject() : nullptr;
    }
    bool ConfirmShown() const { return parts.panel->confirmPopup->IsShown(); }
    std::string ConfirmText() const { return parts.panel->confirmPopup->text->text(); }
    /// Confirms the copy and waits until the panel has read the cloud again.
    void ConfirmAndWait() {
        ASSERT_TRUE(PressNamed("CloudPanel/CloudConfirm/Box/Yes"));
        // Checked with no frame in between, so the click itself has to bring the popup up.
        EXPECT_TRUE(parts.panel->processingPopup->activeSelf()) << "processing while it copies";
        // Both conditions are needed: Busy covers the copy, while the pending count covers
        // requests still under way, such as the reread of the cloud that follows.
        ASSERT_TRUE(FramesUntil(
            [&] { return !parts.panel->Busy() && Network::Service().PendingCount() == 0; }));
        Frames(1);
    }
    // Takes the slot number, which starts at 1, unlike the list index that Local takes.
    static int LocalCoins(int slot) {
        return OrvPlayerPrefs::GetInt("coinsNum_" + std::to_string(slot));
    }

    UIEventSystem* ui = nullptr;
    CloudPanelPrefab::Parts parts;
};

TEST_F(UICloudPanelTest, PickingSlotsAsksTheRightQuestion) {
    MakeLocalSaves({{300, 10}, {500, 40}});
    Open();
    // Newest first.
    ASSERT_TRUE(Local(0).slot && Local(1).slot);
    // Slot 2 was saved at 10:40 and slot 1 at 10:10, so slot 2 comes first with its 500 coins.
    EXPECT_EQ(Local(0).slot->slotNumber, 2);
    EXPECT_EQ(Local(0).coinText->text(), "500");
    EXPECT_EQ(Local(0).dateText->text(), "2024-05-01 10:40");
    // Two saves fill indices 0 and 1, which makes index 2 the first empty place.
    EXPECT_EQ(Local(2).State(), UICloudSlot::kEmptySlot);
    EXPECT_EQ(Cloud(0).dateText->text(), "EMPTY");
    EXPECT_EQ(parts.panel->statusText->text(), "ONLINE");

    // A local save, then the same again: deselected.
    ASSERT_TRUE(Press(Local(1)));
    // The selection is a list index, with -1 for none.
    EXPECT_EQ(parts.panel->localSlotSelected, 1);
    EXPECT_EQ(Local(1).State(), UICloudSlot::kSelectedSlot);
    ASSERT_TRUE(Press(Local(1)));
    EXPECT_EQ(parts.panel->localSlotSelected, -1);
    EXPECT_EQ(Local(1).State(), UICloudSlot::kSlot);
    // An empty local slot twice: back to nothing.
    ASSERT_TRUE(Press(Local(2)));
    EXPECT_EQ(Local(2).State(), UICloudSlot::kEmptySelectedSlot);
    ASSERT_TRUE(Press(Local(2)));
    EXPECT_EQ(Local(2).State(), UICloudSlot::kEmptySlot);
    EXPECT_EQ(parts.panel->localSlotSelected, -1);
    EXPECT_FALSE(ConfirmShown());
    // An empty cloud slot with nothing local picked selects nothing.
    ASSERT_TRUE(Press(Cloud(1)));
    // The click lands, so Press is true, yet the selection stays at -1 because there is no save to
    // copy in either direction.
    EXPECT_EQ(parts.panel->cloudSlotSelected, -1);
    // A local save, then an empty cloud slot: the upload question.
    ASSERT_TRUE(Press(Local(0)));
    ASSERT_TRUE(Press(Cloud(1)));
    EXPECT_EQ(Cloud(1).State(), UICloudSlot::kEmptySelectedSlot);
    ASSERT_TRUE(ConfirmShown());
    // Compared with the panel's own constant, so the wording can change without breaking the test.
    EXPECT_EQ(ConfirmText(), UICloudPanel::kUploadQuestion);
    // No: nothing copied, nothing selected.
    ASSERT_TRUE(PressNamed("CloudPanel/CloudConfirm/Box/No"));
    EXPECT_FALSE(ConfirmShown());
    EXPECT_EQ(parts.panel->localSlotSelected, -1);
}

TEST_F(UICloudPanelTest, AnUploadedSaveComesBackDownOverTheLocalOne) {
    MakeLocalSaves({{4321, 30}});
    Open();
    // The side clicked first is the source: local then cloud uploads, cloud then local downloads.
    ASSERT_TRUE(Press(Local(0)));
    ASSERT_TRUE(Press(Cloud(2)));
    ConfirmAndWait();
    ASSERT_TRUE(Cloud(2).slot);
    EXPECT_EQ(Cloud(2).coinText->text(), "4321");
    // The cloud slot carries the time of the local save, 10:30.
    EXPECT_EQ(Cloud(2).dateText->text(), "2024-05-01 10:30");
    EXPECT_FALSE(parts.error->IsShown());

    // The player spends, then takes the cloud copy back: cloud first, then local.
    OrvPlayerPrefs::SetInt("coinsNum_1", 12);
    // The local coins are now 12 and the cloud's still 4321, so reading 4321 below proves that the
    // download wrote them.
    ASSERT_TRUE(Press(Cloud(2)));
    ASSERT_TRUE(Press(Local(0)));
    ASSERT_TRUE(ConfirmShown());
    EXPECT_EQ(ConfirmText(), UICloudPanel::kDownloadQuestion);
    ConfirmAndWait();
    EXPECT_EQ(LocalCoins(1), 4321);
    EXPECT_EQ(Local(0).coinText->text(), "4321");

    // Into the empty local slot: a new profile with the save.
    ASSERT_TRUE(Press(Cloud(2)));
    // With one local save, index 1 is empty. The download creates the second profile, so its coins
    // are found under slot number 2.
    ASSERT_TRUE(Press(Local(1)));
    ConfirmAndWait();
    EXPECT_EQ(GameProfiles().GetProfiles().size(), 2u);
    EXPECT_EQ(LocalCoins(2), 4321);
}

// The panel read cloud slot 0; then another game on this installation wrote
// it. The upload is refused and the dialog asks which copy to keep.
TEST_F(UICloudPanelTest, AChangedCloudSlotAsksWhichSaveToKeep) {
    // The coins are what both sides must hold after the choice: keeping the local save leaves 100
    // on both, keeping the cloud's leaves 999.
    struct Case {
        const char* button;
        int cloudCoins;
        int localCoins;
    };
    for (const Case& c : {Case{"TwoChoiceDialog/Box/Confirm", 100, 100},
                          Case{"TwoChoiceDialog/Box/Decline", 999, 999}}) {
        SCOPED_TRACE(c.button);
        // A new server and a cleared registration keep the second round from meeting the cloud
        // slot written in the first.
        StartServer(ServicesServer::Options{});
        Connect(server->Address());
        OnlineSettings::ClearRegistration();
        // The profile made in the first round is still there in the second, so it is created once
        // and just its coins are set again.
        if (GameProfiles().GetProfiles().empty()) MakeLocalSaves({{100, 30}});
        OrvPlayerPrefs::SetInt("coinsNum_1", 100);
        // The panel is still open after the first round. It has to be closed first, or the
        // activation in Open would change nothing and start no new read.
        parts.panel->gameObject()->SetActive(false);
        Open();

        // A second client stands for the other game. It reads the same preferences, so the coins
        // are 999 just for its upload and go back to 100 afterwards. It and the flag captured by
        // reference must live until the answer has come.
        CloudSaves otherGame;
        OrvPlayerPrefs::SetInt("coinsNum_1", 999);
        bool written = false;
        otherGame.Upload(1, 0, true, [&](const CloudSaves::Answer& a) {
            written = a.outcome == CloudSaves::Outcome::Done;
        });
        ASSERT_TRUE(FramesUntil([&] { return written; }));
        OrvPlayerPrefs::SetInt("coinsNum_1", 100);

        // The panel has not been reopened, so it still goes by the cloud slot as it was before the
        // other upload.
        ASSERT_TRUE(Press(Local(0)));
        ASSERT_TRUE(Press(Cloud(0)));
        ConfirmAndWait();
        UITwoChoiceDialog* dialog = UITwoChoiceDialog::Instance();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->gameObject()->activeSelf()) << "the player is asked";
        EXPECT_EQ(dialog->confirmButtonText->text(), "KEEP LOCAL");
        EXPECT_EQ(dialog->declineButtonText->text(), "KEEP CLOUD");
        ASSERT_TRUE(PressNamed(c.button));
        // The choice starts work of its own. ConfirmAndWait does not fit here because it presses
        // Yes in the other popup.
        ASSERT_TRUE(FramesUntil(
            [&] { return !parts.panel->Busy() && Network::Service().PendingCount() == 0; }));
        Frames(1);
        EXPECT_FALSE(dialog->gameObject()->activeSelf());
        EXPECT_EQ(Cloud(0).coinText->text(), std::to_string(c.cloudCoins));
        EXPECT_EQ(LocalCoins(1), c.localCoins);
    }
}

TEST_F(UICloudPanelTest, OfflineEverySlotSaysSoAndNothingIsLost) {
    MakeLocalSaves({{250, 30}});
    OrvPlayerPrefs::Save();
    Network::Reset();
    // Taken before the first click, so that the comparison at the end shows whether the failed
    // copy touched the slot file.
    const auto slotFile = AtomicFile::Read(GameSlots::FilePath()).bytes;

    // The menu's button says why the panel does not open.
    Button* open = PanelKit::PushButton(GameObject::Find("Canvas")->transform(), "OpenCloud",
                                        {640.0f, 680.0f}, {200.0f, 50.0f}, "CLOUD");
    CloudPanelPrefab::MakeOpenButton(*open, parts);
    ASSERT_TRUE(ui->Click(*open->gameObject()));
    ASSERT_TRUE(parts.error->IsShown());
    EXPECT_EQ(parts.error->text->text(), UICloudButton::kOfflineMessage);
    EXPECT_FALSE(parts.panel->gameObject()->activeSelf());
    ASSERT_TRUE(PressNamed("CloudError/Box/Ok"));
    EXPECT_FALSE(parts.error->IsShown());

    // Opened all the same (from a screen that does not ask), it reads offline.
    Open();
    // Open still succeeds offline, since it waits for an empty request queue and not for a good
    // answer.
    EXPECT_EQ(parts.panel->statusText->text(), "OFFLINE");
    for (int i = 0; i < CloudPanelPrefab::kSlotsPerSide; ++i)
        EXPECT_EQ(Cloud(i).dateText->text(), "OFFLINE");
    ASSERT_TRUE(Press(Local(0)));
    ASSERT_TRUE(Press(Cloud(0)));
    // Being offline does not stop the question from being asked; the error comes after Yes, with
    // the panel's message and not the button's.
    ConfirmAndWait();
    ASSERT_TRUE(parts.error->IsShown());
    EXPECT_EQ(parts.error->text->text(), UICloudPanel::kOfflineMessage);
    EXPECT_EQ(AtomicFile::Read(GameSlots::FilePath()).bytes, slotFile);
    EXPECT_EQ(LocalCoins(1), 250);
    EXPECT_EQ(Local(0).coinText->text(), "250");
}

}  // namespace
