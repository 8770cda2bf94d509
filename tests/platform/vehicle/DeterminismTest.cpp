/*
 * Runs the same scripted drive twice and demands identical poses, so that any source of variation
 * in the simulation shows up. DriveOnce builds its own track, moves a bus, an AI car and loose
 * crates by step number alone, and returns the sampled poses for the test to compare in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/VehicleTestTrack.h"

namespace {

struct Sample {
    glm::vec3 position;
    glm::quat rotation;
    // Compares the floats exactly; a tolerance would hide small drift.
    bool operator==(const Sample&) const = default;
};

/// A bus driven by a script, an AI car beside it, and a stack of crates the
/// bus runs into; every vehicle's pose sampled each 10 steps.
std::vector<Sample> DriveOnce() {
    VehicleTestTrack track;
    GameObject* bus = track.Spawn("citybus12");
    GameObject* car =
        VehicleFactory::BuildFromContent("vehicles/car_sedan", *track.scene, {6.0f, 0.0f, 0.0f});
    auto* ai = car->AddComponent<AiCarController>();
    for (int i = 0; i < 6; ++i) {
        GameObject* crate = GameObject::Create("Crate");
        // Crate centres rise from 0.5 to 5.5, shifted by 0.3 in turn.
        crate->transform().SetPosition({0.3f * (i % 2), 0.5f + i, 40.0f});
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>()->SetMass(50.0f);
    }
    ScriptedController& driver = VehicleTestTrack::Driver(bus);
    std::vector<Sample> samples;
    for (int step = 0; step < 1500; ++step) {
        driver.input.throttle = step < 700 ? 1.0f : 0.0f;
        driver.input.brake = step >= 1000 ? 1.0f : 0.0f;
        // Changes side every 200 steps: step 250 gives 250 / 200 = 1, odd, so 0.4.
        driver.input.steer = (step / 200) % 2 ? 0.4f : -0.2f;
        ai->Move(step < 600 ? 0.2f : -0.5f, step < 900 ? 1.0f : 0.0f, step < 900 ? 0.0f : 1.0f,
                 0.0f);
        track.Steps(1);
        // Steps 0 to 1490 are kept, 150 in all, each with the bus before the car: 300 samples.
        if (step % 10 != 0) continue;
        for (GameObject* object : {bus, car}) {
            samples.push_back({object->transform().Position(), object->transform().Rotation()});
        }
    }
    return samples;
}

TEST(Determinism, TwoIdenticalDrivesGiveIdenticalPoses) {
    const std::vector<Sample> first = DriveOnce();
    const std::vector<Sample> second = DriveOnce();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i], second[i]) << "sample " << i << " differs";
    }
    EXPECT_GT(glm::length(first.back().position - first.front().position), 50.0f)
        << "the drive went somewhere";
}

}  // namespace
