#pragma once
#include <functional>
#include <string>

class Scene;

/// One piece of a scene's build that a loading screen can show progress
/// over: a scene built asynchronously runs one step a frame. `weight` is the
/// step's share of the whole build's work (any positive scale). `run`
/// returns false with `error` set when the scene cannot be built; the steps
/// after it are not run.
struct SceneBuildStep {
    std::string name;
    float weight = 1.0f;
    std::function<bool(Scene&, std::string& error)> run;
};
