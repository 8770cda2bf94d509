// What the cars foresee of the bus: where a turning bus's body will sweep.
#include "roads/detail/BusAhead.h"

#include <gtest/gtest.h>

namespace BusAhead = TrafficDetail::BusAhead;

namespace {

/// An 18 m bus at the origin facing +z going `mps`, turning at `turnRate`.
BusAhead::View LongBus(float mps, float turnRate) {
    BusAhead::View bus;
    bus.present = true;
    bus.half = glm::vec2(1.25f, 9.0f);
    bus.forwardMps = mps;
    bus.velocity = glm::vec2(0.0f, mps);
    bus.turnRate = turnRate;
    bus.reach = glm::length(bus.half);
    return bus;
}

bool Swept(const BusAhead::View& bus, const glm::vec2& point) {
    for (const BusAhead::Pose& pose : BusAhead::Foresee(bus)) {
        if (BusAhead::Covers(bus, pose, point, 0.0f)) return true;
    }
    return false;
}

}  // namespace

TEST(BusAheadTest, ATurningLongBusSweepsBeyondWhereItStandsNowAStandingOneDoesNot) {
    // Turning right (towards +x) at 5 m/s its front swings round to the
    // right: a car waiting 4 m to the right of the bus's nose lies in that
    // sweep, not in its present footprint.
    const glm::vec2 waiting(4.0f, 9.0f);
    const BusAhead::View turning = LongBus(5.0f, 0.5f);
    EXPECT_FALSE(BusAhead::Covers(turning, {turning.position, turning.forward}, waiting, 0.0f));
    EXPECT_TRUE(Swept(turning, waiting));
    EXPECT_FALSE(Swept(LongBus(0.0f, 0.0f), waiting));
    // Going straight on, it sweeps ahead only.
    EXPECT_FALSE(Swept(LongBus(5.0f, 0.0f), waiting));
    EXPECT_TRUE(Swept(LongBus(5.0f, 0.0f), glm::vec2(0.0f, 20.0f)));
}

TEST(BusAheadTest, FootprintsMeetWhenTheirBoxesOverlapSeenFromAbove) {
    const BusAhead::View bus = LongBus(0.0f, 0.0f);
    const BusAhead::Pose now{bus.position, bus.forward};
    const glm::vec2 carHalf(0.9f, 2.2f);
    struct Case {
        glm::vec2 centre, forward;
        bool meet;
    };
    const Case cases[] = {
        {{3.0f, 0.0f}, {0, 1}, false},             // alongside, 0.85 m apart
        {{2.0f, 0.0f}, {0, 1}, true},              // alongside, overlapping
        {{0.0f, 11.5f}, {0, 1}, false},            // 0.3 m ahead of the bus's front
        {{0.0f, 11.0f}, {0, 1}, true},             // touching it
        {{2.6f, 9.5f}, {0.7071f, 0.7071f}, true},  // turned across the bus's corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(BusAhead::FootprintsMeet(bus, now, c.centre, c.forward, carHalf), c.meet)
            << c.centre.x << ", " << c.centre.y;
}
