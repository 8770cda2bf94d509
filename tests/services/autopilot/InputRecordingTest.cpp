/*
 * Checks recordings of driving input: their text form, their files and the way a frame is applied
 * to Input. The text is a header with the settings and the frame count, then a line for each frame
 * that differs from the one before, then an end line repeating the count. Reading fills the frames
 * between from the last one given. Damaged text is refused with a line number and a reason, while
 * text that merely stops early still gives the frames it is sure of.
 */
#include "services/autopilot/InputRecording.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/storage/StorageTestSupport.h"

namespace {

// Picks values that are hard to write as text: a path with spaces, a fraction with many digits, a
// small number and two keys held at once. K stays down over frames 2 and 3 and is let go in frame
// 4, so pressing, holding and releasing all occur.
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
    // Frames are compared exactly, so the floats must be written with enough digits to give back
    // the same value.
    for (std::size_t i = 0; i < recording.frames.size(); ++i)
        EXPECT_EQ(read->frames[i], recording.frames[i]) << "frame " << i;
}

TEST(InputRecordingTest, OnlyFramesThatChangeSomethingAreWritten) {
    InputRecording recording;
    recording.frames.resize(1000);
    for (std::size_t i = 500; i < recording.frames.size(); ++i)
        recording.frames[i].throttle = 1.0f;
    const std::string text = recording.ToText();
    // Frame 500 is the one change, so it gets the one frame line. Frames 501 to 999 repeat it, and
    // the reader has to carry the throttle on to them.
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
    const std::string header = "citybus-input 2\nseed 1\ncity a\nline b\nbus \nframes 3\n";
    struct Case {
        std::string text;
        std::string line;
        std::string what;
    };
    const std::vector<Case> cases = {
        {"", "line 0", "not a citybus-input 2 file"},
        {"citybus-input 3\n", "line 1", "not a citybus-input 2 file"},
        {"citybus-input 1\nseed 1\n", "line 1", "older version"},
        {"citybus-input 2\nseed x\n", "line 2", "seed"},
        {"citybus-input 2\nseed -1\n", "line 2", "seed"},
        {header + "5 throttle=1\n", "line 7", "bad frame number"},
        {header + "1 throttle=1\n0 brake=1\n", "line 8", "bad frame number"},
        {header + "1 key+Banana\n", "line 7", "bad input"},
        {header + "1 steer=nan\n", "line 7", "bad input"},
        {header + "end 4\n", "line 7", "repeat the frame count 3"},
        {header + "end\n", "line 7", "repeat the frame count 3"},
        {header + "end 3 3\n", "line 7", "repeat the frame count 3"},
        {header + "end 3\n1 throttle=1\n", "line 8", "after the end line"},
        {"citybus-input 2\nseed 1\ncity a\nline b\nbus \nframes 99999999999\n", "line 6",
         "at most 1080000 frames"},
        {"citybus-input 2\nseed 1\ncity a\nline b\nbus \nframes 1080001\nend 1080001\n", "line 6",
         "at most 1080000 frames"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputRecording::FromText(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(InputRecordingTest, ARecordingCutShortGivesOnlyTheFramesItHolds) {
    InputRecording recording;
    recording.frames.resize(100);
    // Throttle changes at frame 10 and steering at frame 40, which gives just two frame lines
    // ahead of the end line.
    for (std::size_t i = 10; i < 100; ++i)
        recording.frames[i].throttle = 1.0f;
    for (std::size_t i = 40; i < 100; ++i)
        recording.frames[i].steer = -0.25f;
    const std::string whole = recording.ToText();
    // Frame 40 lists the steering alone, as the throttle has not changed since frame 10. The cuts
    // below rely on this exact text.
    ASSERT_NE(whole.find("\n40 steer=-0.25\nend 100\n"), std::string::npos) << whole;

    struct Case {
        const char* name;
        std::string text;
        std::size_t frames;
    };
    const std::size_t lastLine = whole.find("40 steer");
    // The number is how many frames can be relied on, up to the last complete line: frames 0 to 40
    // make 41, frames 0 to 10 make 11, and a bare header gives none.
    const std::vector<Case> cases = {
        // The end line is missing: nothing after frame 40 is known.
        {"without the end line", whole.substr(0, whole.find("end 100")), 41},
        // The last line was cut in the middle of its value: it is dropped
        // rather than read as "steer=-0.2".
        {"in the middle of a line", whole.substr(0, lastLine + std::string("40 steer=-0.2").size()),
         11},
        {"right after the header", whole.substr(0, whole.find("10 throttle")), 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<InputRecording> read = InputRecording::FromText(c.text, error);
        ASSERT_TRUE(read) << c.name << ": " << error;
        EXPECT_FALSE(read->complete) << c.name;
        // The header still tells how long the drive was, so a caller can compare 100 recorded
        // frames with the fewer it got.
        EXPECT_EQ(read->recordedFrames, 100u) << c.name;
        ASSERT_EQ(read->frames.size(), c.frames) << c.name;
        for (std::size_t i = 0; i < read->frames.size(); ++i)
            EXPECT_EQ(read->frames[i], recording.frames[i]) << c.name << ", frame " << i;
    }
    std::string error;
    const std::optional<InputRecording> read = InputRecording::FromText(whole, error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->complete);
    EXPECT_EQ(read->frames.size(), 100u);
}

TEST(InputRecordingTest, EveryKeyHasANameThatReadsBack) {
    // Running up to Count takes in a newly added key at once, so one without a name of its own
    // fails here.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(InputRecording::KeyNamed(InputRecording::KeyName(key)), key);
    }
    EXPECT_FALSE(InputRecording::KeyNamed("None"));
}

class InputRecordingFileTest : public TempDataDirTest {};

// A missing file gives no recording and a message in error, the same way damaged text does.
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

// Apply takes the frame before and acts on the difference: a key held now but not then goes down,
// and one held then but not now goes up.
TEST(InputFrameTest, ApplyingAFrameHoldsItsKeysAndLetsGoOfTheOnesBefore) {
    // Input is shared by the whole process, so the test clears it before and after.
    Input::Reset();
    InputFrame first;
    first.Hold(KeyCode::K);
    first.throttle = 1.0f;
    first.Apply(InputFrame{});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));
    EXPECT_EQ(Input::GetAxis("Throttle"), 1.0f);
    // Begins a new input frame, so the release of K is seen as a change of its own and not
    // together with the press.
    Input::NewFrame();
    InputFrame second;
    second.mouse = {10.0f, 20.0f};
    second.mouseDown = true;
    second.Apply(first);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::K));
    EXPECT_FALSE(Input::GetKey(KeyCode::K));
    // The second frame does not mention the throttle; its default of 0 replaces the 1 set before,
    // so axes do not linger.
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(10.0f, 20.0f));
    Input::Reset();
}

}  // namespace
