// The headless game's speed: a whole line driven by the autopilot with the
// city's traffic and lights running, on one core. Reports simulated seconds
// per wall-clock second ("x_real_time"; Harbor City's line 10 is to run at
// least 600 times real time, "of_target" the ratio to that) and the share of
// the frames' time spent in physics (the physics world's step and every
// vehicle's dynamics), traffic (the AI drivers, their scheduler, pool and
// spawn zones, pedestrians and movers, with their animations), passengers
// (with their animations), the autopilot's own deciding, and the rest (the
// bus, lights, HUD, tweens, routines, everything else).
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>

#include <benchmark/benchmark.h>

#include "busline/BusNPC.h"
#include "busline/BusNPCManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/EngineSystem.h"
#include "platform/runtime/HookTimer.h"
#include "platform/runtime/Time.h"
#include "platform/vehicle/CarDynamics.h"
#include "roads/AICar.h"
#include "roads/AiControlManager.h"
#include "roads/OrvAIController.h"
#include "roads/OrvAIPoolManager.h"
#include "roads/OrvAiSpawnZone.h"
#include "roads/OrvPedestrian.h"
#include "roads/VehicleAIControlHigh.h"
#include "services/autopilot/Autopilot.h"
#include "services/autopilot/DriveScene.h"
#include "support/BenchMain.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Times real time a line is to run at headless on one core.
constexpr double kLeastTimesRealTime = 600.0;

/// Seconds spent per part of the frame.
struct Shares {
    double physics = 0.0;
    double traffic = 0.0;
    double passengers = 0.0;
    /// The autopilot deciding the player's inputs between frames.
    double autopilot = 0.0;
};

Shares& Measured() {
    static Shares shares;
    return shares;
}

enum class Part { Physics, Traffic, Passengers, Rest };

template <class... T>
bool IsAny(const Component& component) {
    return (... || (dynamic_cast<const T*>(&component) != nullptr));
}

/// A component's part: by its own kind, else by the kind of the object it
/// is on (a passenger's animation is the passengers' work).
Part PartOf(const Component& component) {
    if (IsAny<CarDynamics>(component)) return Part::Physics;
    if (IsAny<VehicleAIControlHigh, AiControlManager, OrvAIPoolManager, OrvAiSpawnZone,
              OrvPedestrian, OrvAIController, AICar>(component))
        return Part::Traffic;
    if (IsAny<BusNPC, BusNPCManager>(component)) return Part::Passengers;
    const GameObject& object = *component.gameObject();
    if (object.GetComponent<BusNPC>()) return Part::Passengers;
    if (object.GetComponent<VehicleAIControlHigh>() || object.GetComponent<OrvPedestrian>() ||
        object.GetComponent<AICar>())
        return Part::Traffic;
    return Part::Rest;
}

void Record(const Component& component, double seconds) {
    // Sorted once per component: the sink runs for every hook call.
    static std::unordered_map<const Component*, Part> parts;
    auto found = parts.find(&component);
    if (found == parts.end()) found = parts.emplace(&component, PartOf(component)).first;
    Shares& shares = Measured();
    switch (found->second) {
        case Part::Physics:
            shares.physics += seconds;
            break;
        case Part::Traffic:
            shares.traffic += seconds;
            break;
        case Part::Passengers:
            shares.passengers += seconds;
            break;
        case Part::Rest:
            break;
    }
}

/// Put before and after the physics world: their steps time its step.
class StepStart : public EngineSystem {
public:
    void FixedStep(float) override { start = Clock::now(); }
    Clock::time_point start;
};
class StepEnd : public EngineSystem {
public:
    explicit StepEnd(const StepStart& start) : start_(start) {}
    void FixedStep(float) override {
        Measured().physics += std::chrono::duration<double>(Clock::now() - start_.start).count();
    }

private:
    const StepStart& start_;
};

/// One whole line from the lines panel to the terminal; its frames' wall
/// time, or a negative time (with `error`) when it could not be driven.
double DriveLine(const char* city, const char* line, bool measureParts, double& gameSeconds,
                 std::string& error) {
    Engine engine(EngineOptions{1});
    StepStart* start = nullptr;
    if (measureParts) start = engine.AddSystem(std::make_unique<StepStart>());
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    if (measureParts) engine.AddSystem(std::make_unique<StepEnd>(*start));
    std::unique_ptr<DriveScene> scene = DriveScene::Build({city, line, "", ""}, error);
    if (!scene) return -1.0;
    Autopilot pilot(*scene);
    Measured() = Shares{};
    if (measureParts) HookTimer::SetSink(&Record);
    const double startGame = Time::GameTime();
    InputFrame previous;
    const Clock::time_point begin = Clock::now();
    while (!pilot.Done()) {
        const Clock::time_point deciding = Clock::now();
        const InputFrame inputs = pilot.NextFrame();
        if (measureParts)
            Measured().autopilot += std::chrono::duration<double>(Clock::now() - deciding).count();
        inputs.Apply(previous);
        previous = inputs;
        engine.Frame(0.02f);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    HookTimer::SetSink(nullptr);
    gameSeconds = Time::GameTime() - startGame;
    if (!pilot.Report().finished) {
        error = "the line was not finished: " + pilot.Report().failure;
        return -1.0;
    }
    return seconds;
}

/// The line is driven twice the same way (same seed, same inputs): once
/// untimed for the speed, once with every part timed for the shares (the
/// timing itself costs, so the shares are of the untimed frames).
void BM_FullLineWithTraffic(benchmark::State& state, const char* city, const char* line) {
    double gameSeconds = 0.0, frameSeconds = 0.0;
    Shares parts;
    for (auto _ : state) {
        std::string error;
        double game = 0.0;
        const double seconds = DriveLine(city, line, false, game, error);
        if (seconds < 0.0 || DriveLine(city, line, true, game, error) < 0.0) {
            state.SkipWithError(error.c_str());
            return;
        }
        frameSeconds += seconds;
        gameSeconds += game;
        parts.physics += Measured().physics;
        parts.traffic += Measured().traffic;
        parts.passengers += Measured().passengers;
        parts.autopilot += Measured().autopilot;
    }
    const double measured = parts.physics + parts.traffic + parts.passengers + parts.autopilot;
    state.counters["x_real_time"] = gameSeconds / frameSeconds;
    state.counters["of_target"] = gameSeconds / frameSeconds / kLeastTimesRealTime;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["physics_pct"] = 100.0 * parts.physics / frameSeconds;
    state.counters["traffic_pct"] = 100.0 * parts.traffic / frameSeconds;
    state.counters["passengers_pct"] = 100.0 * parts.passengers / frameSeconds;
    state.counters["autopilot_pct"] = 100.0 * parts.autopilot / frameSeconds;
    state.counters["rest_pct"] = 100.0 * (frameSeconds - measured) / frameSeconds;
}

BENCHMARK_CAPTURE(BM_FullLineWithTraffic, testtown_12, "testtown", "12")
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FullLineWithTraffic, maplewood_1, "maplewood", "1")
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FullLineWithTraffic, harborcity_10, "harborcity", "10")
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return BenchMain(argc, argv);
}
