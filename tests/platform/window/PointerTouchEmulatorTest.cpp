/*
 * Checks how mouse and wheel events become touches, and how Device treats links and a few queries.
 * Pointer events only collect in the emulator; each TakeFrame call hands out one frame of touches
 * and moves their phases on. The tests therefore count TakeFrame calls as frames, and an extra
 * call changes what the next one returns.
 */
#include <gtest/gtest.h>

#include "platform/window/Device.h"
#include "platform/window/PointerTouchEmulator.h"

namespace {

std::vector<TouchPhase> Phases(const std::vector<Touch>& touches) {
    std::vector<TouchPhase> out;
    for (const Touch& t : touches)
        out.push_back(t.phase);
    return out;
}

TEST(PointerTouchEmulatorTest, MouseDragIsOneFingerWithDeltas) {
    PointerTouchEmulator e;
    EXPECT_TRUE(e.TakeFrame().empty());
    e.PointerDown({100, 200});
    std::vector<Touch> t = e.TakeFrame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_EQ(t[0].position, glm::vec2(100, 200));
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(e.TakeFrame()[0].phase, TouchPhase::Stationary);
    // From (100, 200) the two moves add (10, -10) and (20, -10), so the frame reports (30, -20)
    // and not just the last move.
    e.PointerMove({110, 190});
    e.PointerMove({130, 180});
    t = e.TakeFrame();
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    EXPECT_EQ(t[0].deltaPosition, glm::vec2(30, -20)) << "moves within a frame add up";
    e.PointerUp({130, 180});
    t = e.TakeFrame();
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(e.TakeFrame().empty());
}

TEST(PointerTouchEmulatorTest, AClickInsideOneFrameStillBeginsBeforeItEnds) {
    PointerTouchEmulator e;
    e.PointerDown({5, 5});
    e.PointerUp({5, 5});
    // Press and release arrived before any frame was taken, so the release is held back one frame;
    // otherwise the game would never see the touch begin.
    EXPECT_EQ(Phases(e.TakeFrame()), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(Phases(e.TakeFrame()), std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_TRUE(e.TakeFrame().empty());
}

TEST(PointerTouchEmulatorTest, WheelPinchesTwoFingersApartAndLiftsThemWhenIdle) {
    PointerTouchEmulator e;
    e.Wheel(1.0f, {640, 360});
    std::vector<Touch> t = e.TakeFrame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(Phases(t), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Began}));
    const float startSpread = glm::distance(t[0].position, t[1].position);
    EXPECT_FLOAT_EQ(startSpread, PointerTouchEmulator::kPinchStartSpreadPixels);
    // The first frame shows both fingers at the starting spread, and the wheel step only takes
    // effect in this second one.
    t = e.TakeFrame();
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(glm::distance(t[0].position, t[1].position),
                    startSpread + PointerTouchEmulator::kPinchPixelsPerStep)
        << "wheel up spreads the fingers (zoom in)";
    EXPECT_LT(t[0].deltaPosition.x, 0.0f);
    EXPECT_GT(t[1].deltaPosition.x, 0.0f);
    // One step up and three down leave two steps inward, hence a spread below the start. The new
    // pointer position is ignored while the pinch lasts.
    e.Wheel(-3.0f, {0, 0});
    t = e.TakeFrame();
    EXPECT_LT(glm::distance(t[0].position, t[1].position), startSpread);
    EXPECT_EQ(t[0].position.y, 360.0f) << "the pinch stays where it began";
    int frames = 0;
    // Counts the frames that still hold touches: the idle ones plus the one that reports the lift.
    // The limit of 100 ends the loop if the fingers are never lifted.
    while (!e.TakeFrame().empty() && frames < 100)
        ++frames;
    EXPECT_EQ(frames, PointerTouchEmulator::kPinchIdleFrames + 1) << "idle frames, then the lift";
}

TEST(PointerTouchEmulatorTest, LosingFocusCancelsEveryTouch) {
    PointerTouchEmulator e;
    e.PointerDown({1, 1});
    e.Wheel(1.0f, {1, 1});
    // Lets the mouse finger and both pinch fingers begin, which makes three touches to cancel.
    e.TakeFrame();
    e.Cancel();
    EXPECT_EQ(Phases(e.TakeFrame()),
              (std::vector<TouchPhase>{TouchPhase::Canceled, TouchPhase::Canceled,
                                       TouchPhase::Canceled}));
    EXPECT_TRUE(e.TakeFrame().empty());
}

TEST(DeviceTest, OnlyPlainWebAndMailLinksAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/citybus?rate=5", true},
        {"mailto:support@example.org", true},
        {"file:///etc/passwd", false},
        {"https://example.org/$(reboot)", true},
        {"https://example.org/a b", false},
        {"https://example.org/\"; rm -rf ~", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Device::OpenLink(c.url), c.opened) << c.url;
    // The last accepted link in the table. The four after it are refused and must leave the stored
    // link alone, so an accepted case added below it would change this value.
    EXPECT_EQ(Device::LastOpenedLink(), "https://example.org/$(reboot)")
        << "handed to the browser as one argument, never to a shell";
    Device::SetKeepAwake(true);
    EXPECT_TRUE(Device::KeepAwake());
    Device::SetKeepAwake(false);
    EXPECT_EQ(Device::GraphicsDeviceType(), "Null");
    EXPECT_GT(Device::SystemMemorySizeMB(), 0);
}

}  // namespace
