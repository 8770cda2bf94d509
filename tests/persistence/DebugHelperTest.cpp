/*
 * Tests the debug helper, which listens to log entries, keeps them in a static overlay text,
 * passes some of them on and shows an error panel that fades away. An entry enters through Debug,
 * is formatted with the clock's time and appended to the shared text, and also reaches a text
 * field if one is set. The clock is fixed and the static text is cleared around each test, since
 * exact strings are compared.
 */
#include "persistence/DebugHelper.h"

#include "persistence/PersistenceTestSupport.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {

class DebugHelperTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        SetClock(2016, 3, 7, 9, 5);
        DebugHelper::text.clear();
    }
    void TearDown() override {
        // The text is static and would otherwise carry one test's entries into the next.
        DebugHelper::text.clear();
        PersistenceTest::TearDown();
    }
};

TEST_F(DebugHelperTest, ExceptionsAreWrittenAsTextThenStackTrace) {
    LogRecorder log;
    DebugHelper::HandleException("Load profiles error: bad", "GameProfiles", "at LoadProfiles");
    // Two entries in a fixed order, message first and stack trace second. The source name passed
    // in between appears in neither of them.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "Load profiles error: bad");
    EXPECT_EQ(log.Entries()[1].message, "at LoadProfiles");
    EXPECT_EQ(log.Entries()[0].type, LogType::Error);
}

TEST_F(DebugHelperTest, TheOverlayShowsSelectedEntriesInItsFormat) {
    auto* helper = GameObject::Create("Debug")->AddComponent<DebugHelper>();
    EXPECT_EQ(DebugHelper::GetInstance(), helper);
    Debug::Log("hello");
    Debug::LogWarning("careful");
    // Entries are appended oldest first, and their time carries seconds, unlike the stamps stored
    // for profiles.
    EXPECT_EQ(DebugHelper::text,
              "\n 2016-03-07 09:05:00 Log \n hello\n Null"
              "\n 2016-03-07 09:05:00 Warning \n careful\n Null");
    helper->showLogs = false;
    Debug::Log("hidden");
    EXPECT_EQ(DebugHelper::text.find("hidden"), std::string::npos);
}

TEST_F(DebugHelperTest, SentEntriesArePassedOnOnceWithoutEchoing) {
    GameObject::Create("Debug")->AddComponent<DebugHelper>();
    LogRecorder log;
    Debug::LogError("disk full");
    // The entry itself and its pass-on; the pass-on is neither shown nor
    // passed on again.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "disk full");
    EXPECT_EQ(log.Entries()[1].message, "disk full");
    std::size_t shown = 0;
    for (std::size_t at = 0; (at = DebugHelper::text.find("disk full", at)) != std::string::npos;
         ++at) {
        ++shown;
    }
    EXPECT_EQ(shown, 1u);
}

TEST_F(DebugHelperTest, TheOverlayTextIsBounded) {
    GameObject::Create("Debug")->AddComponent<DebugHelper>();
    const std::string line(1000, 'x');
    // Offers more than 100,000 characters, numbered so that the newest can be recognised. Trimming
    // has to cut at the start of an entry and keep number 99.
    for (int i = 0; i < 100; ++i)
        Debug::Log(line + std::to_string(i));
    EXPECT_LE(DebugHelper::text.size(), DebugHelper::kMaxOverlayText);
    EXPECT_EQ(DebugHelper::text.rfind("\n ", 0), 0u) << "whole entries only";
    EXPECT_NE(DebugHelper::text.find(line + "99"), std::string::npos);
}

TEST_F(DebugHelperTest, ADestroyedHelperStopsListening) {
    GameObject* object = GameObject::Create("Debug");
    object->AddComponent<DebugHelper>();
    GameObject::Destroy(object);
    // A frame runs before the next entry, so that a removal carried out at the end of a frame has
    // taken place.
    engine.Frame(0.02f);
    Debug::Log("after");
    EXPECT_TRUE(DebugHelper::text.empty());
    EXPECT_EQ(DebugHelper::GetInstance(), nullptr);
}

TEST_F(DebugHelperTest, TheErrorPanelFadesOutOverThreeSeconds) {
    auto* helper = GameObject::Create("Debug")->AddComponent<DebugHelper>();
    GameObject* panel = GameObject::Create("ErrorPanel");
    panel->SetActive(false);
    helper->errorO = panel;
    helper->errorT = GameObject::Create("ErrorText")->AddComponent<Text>();
    helper->cg = panel->AddComponent<CanvasGroup>();
    helper->ShowException("Save failed");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(helper->errorT->text(), "Save failed");
    // The panel stays opaque for 2 s and fades during the third: at 2.5 s alpha is about 0.5, and
    // at 3.1 s the panel is switched off.
    engine.RunFor(2.0f);
    EXPECT_NEAR(helper->cg->alpha, 1.0f, 0.05f);
    engine.RunFor(0.5f);
    EXPECT_NEAR(helper->cg->alpha, 0.5f, 0.05f);
    engine.RunFor(0.6f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(DebugHelperTest, TheOverlayFieldShowsTheWholeText) {
    auto* helper = GameObject::Create("Debug")->AddComponent<DebugHelper>();
    helper->t = GameObject::Create("Overlay")->AddComponent<Text>();
    Debug::LogWarning("first");
    Debug::LogWarning("second");
    EXPECT_EQ(helper->t->text(), DebugHelper::text);
    // With its object inactive the field is not updated, so it keeps the two earlier entries and
    // lacks the third.
    helper->t->gameObject()->SetActive(false);
    Debug::LogWarning("third");
    EXPECT_EQ(helper->t->text().find("third"), std::string::npos);
}

}  // namespace
