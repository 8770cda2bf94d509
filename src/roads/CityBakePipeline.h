#pragma once
#include <functional>
#include <string>
#include <vector>

#include "roads/CityFile.h"

class BakeLookups;
class BakedJsonWriter;
class OrvRoadManager;
class Scene;

/// The bake of a city file: a list of steps run in order on the city's
/// authoring scene, each writing one section of the baked file.
///
/// The road step comes first (`RoadStep`): it bakes the road network until
/// it no longer changes — normally two passes, since streets made in a pass
/// get their lanes in the next — then builds the crossing boxes, and writes
/// the "roads" section. Later steps (the bus lines' stop-to-stop legs) are
/// added with `AddStep` and can query the baked roads through the context.
class CityBakePipeline {
public:
    /// What a step works on. `roads` is baked once the road step has run.
    struct Context {
        const CityFile::City& city;
        Scene& scene;
        OrvRoadManager& roads;
        /// Road bake passes made (set by the road step).
        int roadPasses = 0;
    };

    struct Step {
        /// The section's key in the baked file.
        std::string section;
        /// Does the step's work; false with `error` set stops the bake.
        std::function<bool(Context& context, std::string& error)> run;
        /// Writes the section's value.
        std::function<void(const Context& context, BakedJsonWriter& writer)> write;
        /// Whether the step belongs to the bake of `city` (unset: always);
        /// a step that does not neither runs nor writes its section.
        std::function<bool(const CityFile::City& city)> applies;
    };

    /// What a bake made, for the command's summary.
    struct Report {
        int roadPasses = 0;
        int points = 0;
        int routes = 0;
        int crossings = 0;
    };

    /// At most this many road bake passes before the bake gives up.
    static constexpr int kMaxRoadPasses = 8;

    /// A pipeline with the road step.
    CityBakePipeline();

    void AddStep(Step step);

    /// Builds `city` in a new scene of the running engine, runs every step
    /// and returns the baked file's text in `text`.
    bool Run(const CityFile::City& city, std::string& text, std::string& error,
             Report* report = nullptr) const;

    /// The road step.
    static Step RoadStep();

    /// Bakes `roads` until a pass leaves the streets and their connections
    /// as it found them, so the next pass would give the same network.
    /// Returns the passes made, or -1 when `maxPasses` did not settle it.
    static int BakeUntilStable(OrvRoadManager& roads, int maxPasses = kMaxRoadPasses,
                               BakeLookups* lookups = nullptr);

private:
    std::vector<Step> steps_;
};
