// The player's keys: a change to a key another action holds or the game
// keeps is refused and changes nothing, the choice is stored and read on
// the next start, stored keys that no longer fit are mended as they load,
// and the driving reads the new key, not the old one.
#include "vehicle/DesktopBindings.h"

#include <set>

#include "persistence/OrvPlayerPrefs.h"
#include "platform/input/Input.h"
#include "platform/storage/StorageTestSupport.h"

namespace {

using A = DesktopBindings::Action;
using R = DesktopBindings::Refusal;

// The bindings and the input state are process-wide, so each test begins by clearing held keys and
// reading the bindings again. The base set-up must come first: Reload reads the settings store,
// and it has to be the fresh one.
class DesktopBindingsTest : public TempDataDirTest {
protected:
    void SetUp() override {
        TempDataDirTest::SetUp();
        Input::Reset();
        DesktopBindings::Reload();
    }
    void TearDown() override {
        Input::Reset();
        DesktopBindings::Reload();
        TempDataDirTest::TearDown();
    }
    /// One frame's key press as the window feeds it.
    static bool PressedDoes(KeyCode key, A action) {
        // The action is read before NewFrame, since a press counts as "down" just in the frame it
        // arrives. The key is then released and another frame begun, so that a later call for the
        // same key sees a new press.
        Input::SetKey(key, true);
        const bool down = DesktopBindings::ActionDown(action);
        Input::NewFrame();
        Input::SetKey(key, false);
        Input::NewFrame();
        return down;
    }
};

TEST_F(DesktopBindingsTest, EveryActionHasItsOwnDefaultKeyNameAndText) {
    std::set<KeyCode> keys;
    std::set<std::string> names;
    for (A action : DesktopBindings::Actions()) {
        const KeyCode key = DesktopBindings::DefaultKey(action);
        EXPECT_NE(key, KeyCode::None) << DesktopBindings::Name(action);
        EXPECT_FALSE(DesktopBindings::IsReserved(key)) << DesktopBindings::Name(action);
        // The insert fails on a key already seen, so two actions sharing a default are reported
        // here, with the name of the second.
        EXPECT_TRUE(keys.insert(key).second) << DesktopBindings::Name(action) << " shares a key";
        EXPECT_TRUE(names.insert(DesktopBindings::Name(action)).second);
        EXPECT_EQ(DesktopBindings::Key(action), key);
    }
    // Count stands after the last action, so its value is the number of actions; a new action
    // without a row in the table would break this.
    EXPECT_EQ(DesktopBindings::Actions().size(), static_cast<std::size_t>(A::Count));
    EXPECT_STREQ(DesktopBindings::Name(A::Map), "Map") << "the table follows the actions' order";
    EXPECT_STREQ(DesktopBindings::Name(A::DebugLog), "DebugLog");
}

TEST_F(DesktopBindingsTest, AKeyAnotherActionHoldsOrTheGameKeepsIsRefused) {
    // The holder is the action that already owns the key. It is Count when nobody does, which
    // includes reserved keys and accepted changes.
    struct Case {
        const char* what;
        A action;
        KeyCode key;
        R refusal;
        A holder;
        KeyCode hornAfter;
    };
    // The order matters, as nothing is reset between cases. The horn moves from H to J first, so H
    // is free when the kneel asks for it, while J is refused to the kneel because the horn now
    // holds it. Asking for the key an action already has is accepted.
    const Case cases[] = {
        {"a free key", A::Horn, KeyCode::J, R::None, A::Count, KeyCode::J},
        {"the kneel's key", A::Horn, KeyCode::K, R::Taken, A::Kneel, KeyCode::J},
        {"the pause's Esc", A::Horn, KeyCode::Escape, R::Taken, A::Pause, KeyCode::J},
        {"Space, the screenshot", A::Horn, KeyCode::Space, R::Reserved, A::Count, KeyCode::J},
        {"an arrow, the menus'", A::Horn, KeyCode::UpArrow, R::Reserved, A::Count, KeyCode::J},
        {"its own key again", A::Horn, KeyCode::J, R::None, A::Count, KeyCode::J},
        {"the horn's old H, now free", A::Kneel, KeyCode::H, R::None, A::Count, KeyCode::J},
        {"the key the horn took", A::Kneel, KeyCode::J, R::Taken, A::Horn, KeyCode::J},
    };
    for (const Case& c : cases) {
        const DesktopBindings::Change change = DesktopBindings::SetKey(c.action, c.key);
        EXPECT_EQ(change.refusal, c.refusal) << c.what;
        EXPECT_EQ(change.holder, c.holder) << c.what;
        EXPECT_EQ(DesktopBindings::Key(A::Horn), c.hornAfter) << c.what;
    }
    EXPECT_EQ(DesktopBindings::Key(A::Kneel), KeyCode::H);
    EXPECT_TRUE(PressedDoes(KeyCode::J, A::Horn));
    EXPECT_FALSE(PressedDoes(KeyCode::H, A::Horn)) << "the old key no longer sounds the horn";
    EXPECT_TRUE(PressedDoes(KeyCode::H, A::Kneel));
}

TEST_F(DesktopBindingsTest, ChangedKeysAreStoredAndResetToDefaultsDeletesThem) {
    ASSERT_TRUE(DesktopBindings::SetKey(A::Horn, KeyCode::J).Ok());
    ASSERT_TRUE(DesktopBindings::SetKey(A::Lights, KeyCode::F5).Ok());
    EXPECT_EQ(OrvPlayerPrefs::GetString("Binding_Horn"), "J");
    // Going back to the default key removes the stored entry, so an action left at its default
    // follows that default if it is ever changed.
    ASSERT_TRUE(DesktopBindings::SetKey(A::Lights, KeyCode::L).Ok());
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("Binding_Lights")) << "a default is not stored";

    // Closing the store before the reload makes the keys come back from what was saved, not from
    // values still in memory.
    SettingsStore::Close();
    DesktopBindings::Reload();
    EXPECT_EQ(DesktopBindings::Key(A::Horn), KeyCode::J)
        << "the choice comes back on the next start";

    DesktopBindings::ResetToDefaults();
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("Binding_Horn"));
    for (A action : DesktopBindings::Actions())
        EXPECT_EQ(DesktopBindings::Key(action), DesktopBindings::DefaultKey(action));
}

TEST_F(DesktopBindingsTest, StoredKeysThatNoLongerFitAreMendedAsTheyLoad) {
    // The horn was given K, which the kneel's default holds; the lights a key
    // name the game does not know; the camera the reserved Space.
    OrvPlayerPrefs::SetString("Binding_Horn", "K");
    OrvPlayerPrefs::SetString("Binding_Lights", "NoSuchKey");
    OrvPlayerPrefs::SetString("Binding_Camera", "Space");
    LogRecorder log;
    DesktopBindings::Reload();
    EXPECT_EQ(DesktopBindings::Key(A::Horn), KeyCode::K) << "the player's choice keeps its key";
    // A stored choice beats another action's default: the kneel loses K and is left without a key,
    // with a warning, and is not moved to some other key. Unknown and reserved keys instead fall
    // back to the action's default, L for the lights and C for the camera.
    EXPECT_EQ(DesktopBindings::Key(A::Kneel), KeyCode::None);
    EXPECT_EQ(DesktopBindings::Key(A::Lights), KeyCode::L);
    EXPECT_EQ(DesktopBindings::Key(A::Camera), KeyCode::C);
    EXPECT_TRUE(log.Has(LogType::Warning, "Kneel has no key"));
    EXPECT_TRUE(log.Has(LogType::Warning, "\"NoSuchKey\""));
    // H is free because the horn moved to K, so the player can repair the kneel with an ordinary
    // change.
    EXPECT_TRUE(DesktopBindings::SetKey(A::Kneel, KeyCode::H).Ok())
        << "the key-less action takes the horn's old key";
    EXPECT_TRUE(PressedDoes(KeyCode::H, A::Kneel));
}

}  // namespace
