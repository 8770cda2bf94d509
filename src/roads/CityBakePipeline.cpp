/*
 * Runs a city's bake in two sweeps over one list of steps: first every step that applies does its
 * work on a freshly built scene, then the same steps write their sections into a single JSON
 * object. The steps share a `Context` holding the city, the scene and the road manager. The road
 * step is added on construction, so it runs ahead of whatever `AddStep` appends. It repeats the
 * road bake until a snapshot of its inputs stops changing.
 */
#include "roads/CityBakePipeline.h"

#include <cstdint>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "roads/BakeLookups.h"
#include "roads/BakedCityFile.h"
#include "roads/BakedJsonWriter.h"
#include "roads/BakedRoads.h"
#include "roads/OrvRoadManager.h"
#include "roads/RoadSceneBuilder.h"

namespace {

/// Everything a road bake reads that an earlier pass may have written: the
/// list of streets (baking makes some), the direction of one-way streets and
/// the street connections every node holds.
std::vector<std::uint64_t> BakeInputs(const OrvRoadManager& roads) {
    std::vector<std::uint64_t> inputs;
    auto id = [](const Object* object) {
        if (!object) return std::uint64_t{0};
        const ObjectId value = object->GetInstanceID();
        // Generation in the high half and index in the low half: generation 1, index 5 gives
        // 0x100000005, so a reused index with a new generation still compares as different.
        return (static_cast<std::uint64_t>(value.generation) << 32) | value.index;
    };
    for (const OrvStreet* street : roads.gameObject()->GetComponentsInChildren<OrvStreet>()) {
        inputs.push_back(id(street));
        if (street->isOneWay) inputs.push_back(id(street->startNode.Get()));
    }
    for (const OrvNode* node : roads.gameObject()->GetComponentsInChildren<OrvNode>()) {
        inputs.push_back(id(node));
        for (const auto& connection : node->streets) {
            // The connection's address stands for its identity, so a connection added, dropped or
            // reordered makes the snapshot differ.
            inputs.push_back(reinterpret_cast<std::uintptr_t>(connection.get()));
        }
    }
    return inputs;
}

}  // namespace

CityBakePipeline::CityBakePipeline() {
    steps_.push_back(RoadStep());
}

void CityBakePipeline::AddStep(Step step) {
    steps_.push_back(std::move(step));
}

int CityBakePipeline::BakeUntilStable(OrvRoadManager& roads, int maxPasses, BakeLookups* lookups) {
    std::unique_ptr<BakeLookups> own;
    if (!lookups) {
        // `own` keeps the lookups alive across all passes when the caller gave none.
        own = BakeLookups::CreateIndexed();
        lookups = own.get();
    }
    for (int pass = 1; pass <= maxPasses; ++pass) {
        const std::vector<std::uint64_t> before = BakeInputs(roads);
        roads.Bake(*lookups);
        // The pass that changes nothing is counted too: if pass 1 makes streets and pass 2 leaves
        // them alone, the result is 2.
        if (BakeInputs(roads) == before) return pass;
    }
    return -1;
}

CityBakePipeline::Step CityBakePipeline::RoadStep() {
    Step step;
    step.section = "roads";
    step.run = [](Context& context, std::string& error) {
        context.roadPasses = BakeUntilStable(context.roads);
        if (context.roadPasses < 0) {
            error = "the road network still changes after " + std::to_string(kMaxRoadPasses) +
                    " bake passes";
            return false;
        }
        // Done only after the network has settled, on the final roads.
        context.roads.InitializeCrossings();
        return true;
    };
    step.write = [](const Context& context, BakedJsonWriter& writer) {
        BakedRoads::Write(context.roads.CaptureNetwork(), writer);
    };
    return step;
}

bool CityBakePipeline::Run(const CityFile::City& city, std::string& text, std::string& error,
                           Report* report) const {
    Scene& scene = SceneManager::CreateScene("Bake " + city.name);
    OrvRoadManager& roads = RoadSceneBuilder::CreateRoadManager(scene, city);
    Context context{city, scene, roads};
    auto belongs = [&city](const Step& step) { return !step.applies || step.applies(city); };
    for (const Step& step : steps_) {
        if (belongs(step) && !step.run(context, error)) return false;
    }
    // Writing starts once every step has run, so a failed step leaves `text` and `report`
    // untouched.
    BakedJsonWriter writer;
    writer.BeginObject(true);
    writer.Key("format");
    writer.String(BakedCityFile::kFormat);
    writer.Key("version");
    writer.Int(BakedCityFile::kVersion);
    writer.Key("city");
    writer.String(city.name);
    for (const Step& step : steps_) {
        if (!belongs(step)) continue;
        writer.Key(step.section);
        step.write(context, writer);
    }
    writer.EndObject();
    text = writer.Text();
    if (report) {
        *report = Report{context.roadPasses, roads.PointCount(), roads.RouteCount(),
                         static_cast<int>(roads.crossings.size())};
    }
    return true;
}
