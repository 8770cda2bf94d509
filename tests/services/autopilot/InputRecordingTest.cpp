#include "services/autopilot/InputRecording.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/storage/StorageTestSupport.h"

namespace {

InputRecording SampleRecording() {
    InputRecording recording;
    recording.seed = 42;
    recording.city = "cities with spaces/testtown.json";
    recording.line = "N7";
    recording.bus = "3";
    recording.frames.resize(6);
    recording.frames[1].throttle = 1.0f;
    recording.frames[2].throttle = 1.0f;
    recording.frames[2].steer = -0.123456789f;
    recording.frames[2].Hold(KeyCode::K);
    recording.frames[3].Hold(KeyCode::Alpha1);
    recording.frames[3].Hold(KeyCode::K);
    recording.frames[4].mouse = {640.5f, 1e-3f};
    recording.frames[4].mouseDown = true;
    recording.frames[5].brake = 1.0f;
    recording.frames[5].mouse = {640.5f, 1e-3f};
    return recording;
}

TEST(InputRecordingTest, TextReadsBackToTheSameFramesAndSettings) {
    const InputRecording recording = SampleRecording();
    std::string error;
    const std::optional<InputRecording> read = InputRecording::FromText(recording.ToText(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, 42u);
    EXPECT_EQ(read->city, recording.city);
    EXPECT_EQ(read->line, "N7");
    EXPECT_EQ(read->bus, "3");
    ASSERT_EQ(read->frames.size(), recording.frames.size());
    for (std::size_t i = 0; i < recording.frames.size(); ++i)
        EXPECT_EQ(read->frames[i], recording.frames[i]) << "frame " << i;
}

TEST(InputRecordingTest, OnlyFramesThatChangeSomethingAreWritten) {
    InputRecording recording;
    recording.frames.resize(1000);
    for (std::size_t i = 500; i < recording.frames.size(); ++i)
        recording.frames[i].throttle = 1.0f;
    const std::string text = recording.ToText();
    EXPECT_NE(text.find("\n500 throttle=1\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\n501"), std::string::npos);
    std::string error;
    const std::optional<InputRecording> read = InputRecording::FromText(text, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->frames.size(), 1000u);
    EXPECT_EQ(read->frames[499].throttle, 0.0f);
    EXPECT_EQ(read->frames[999].throttle, 1.0f);

    // A long run without any input is a header alone, and reads back all the same.
    InputRecording idle;
    idle.frames.resize(100000);
    const std::optional<InputRecording> idleRead = InputRecording::FromText(idle.ToText(), error);
    ASSERT_TRUE(idleRead) << error;
    EXPECT_EQ(idleRead->frames.size(), idle.frames.size());
}

TEST(InputRecordingTest, DamagedRecordingsAreRefusedNamingTheLine) {
    const std::string good = SampleRecording().ToText();
    struct Case {
        std::string text;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"", "line 0"},
        {"citybus-input 2\n", "line 1"},
        {"citybus-input 1\nseed x\n", "line 2"},
        {"citybus-input 1\nseed 1\ncity a\nline b\nbus \nframes 3\n5 throttle=1\n", "line 7"},
        {"citybus-input 1\nseed 1\ncity a\nline b\nbus \nframes 3\n1 throttle=1\n0 brake=1\n",
         "line 8"},
        {"citybus-input 1\nseed 1\ncity a\nline b\nbus \nframes 3\n1 key+Banana\n", "line 7"},
        {"citybus-input 1\nseed 1\ncity a\nline b\nbus \nframes 3\n1 steer=nan\n", "line 7"},
        {"citybus-input 1\nseed 1\ncity a\nline b\nbus \nframes 99999999999\n", "line 6"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputRecording::FromText(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
    }
}

TEST(InputRecordingTest, EveryKeyHasANameThatReadsBack) {
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(InputRecording::KeyNamed(InputRecording::KeyName(key)), key);
    }
    EXPECT_FALSE(InputRecording::KeyNamed("None"));
}

class InputRecordingFileTest : public TempDataDirTest {};

TEST_F(InputRecordingFileTest, AFileWrittenReadsBackAndAMissingOneIsAnError) {
    const std::string path = (root_ / "drive.txt").string();
    std::string error;
    ASSERT_TRUE(SampleRecording().Write(path, error)) << error;
    const std::optional<InputRecording> read = InputRecording::Read(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->frames.size(), 6u);
    EXPECT_FALSE(InputRecording::Read(path + ".missing", error));
    EXPECT_FALSE(error.empty());
}

TEST(InputFrameTest, ApplyingAFrameHoldsItsKeysAndLetsGoOfTheOnesBefore) {
    Input::Reset();
    InputFrame first;
    first.Hold(KeyCode::K);
    first.throttle = 1.0f;
    first.Apply(InputFrame{});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));
    EXPECT_EQ(Input::GetAxis("Throttle"), 1.0f);
    Input::NewFrame();
    InputFrame second;
    second.mouse = {10.0f, 20.0f};
    second.mouseDown = true;
    second.Apply(first);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::K));
    EXPECT_FALSE(Input::GetKey(KeyCode::K));
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(10.0f, 20.0f));
    Input::Reset();
}

}  // namespace
