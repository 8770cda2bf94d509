/*
 * Checks the path from a city to its baked file and back to a road manager. Cities are baked to
 * text, written to a temporary file and loaded through RoadSceneBuilder::CreateRoadManagerForPlay,
 * and the result is compared with the text or network it came from. Other tests check the float
 * format by itself, samples that differ from their curves, the state of the roads after one frame
 * of play, and the errors for damaged files. The cities in the content directory must also match
 * their baked files byte for byte.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "busline/BusManager.h"
#include "platform/physics/BoxCollider.h"
#include "roads/BakedCityFile.h"
#include "roads/OrvLights.h"
#include "roads/RoadTestSupport.h"

namespace {

// Opens in binary mode so that line ends reach the comparison unchanged. A file that cannot be
// opened gives an empty string, so callers check that it exists first.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class BakedFileTest : public RoadTest {
protected:
    // Bakes with CityBakePipeline, while the test of the committed cities uses
    // BusManager::GamePipeline(). A failed bake is reported but does not stop the test, so the
    // caller still gets whatever text there is.
    std::string BakeText(const CityFile::City& city) {
        std::string text, error;
        EXPECT_TRUE(CityBakePipeline().Run(city, text, error)) << error;
        return text;
    }
    std::string WriteTemp(const std::string& name, const std::string& text) {
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller opens the path. A file left under the same name is overwritten.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(BakedFileTest, ReBakingTheCommittedCitiesReproducesTheirBakedFiles) {
    int cities = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::string(CITYBUS_DEFAULT_CONTENT_DIR) + "/cities")) {
        const std::string path = entry.path().string();
        // The extension of "x.baked.json" is also ".json", so baked files need the second check to
        // be kept out of the list of sources.
        if (entry.path().extension() != ".json" || path.ends_with(".baked.json")) continue;
        CityFile::City city;
        std::string error;
        ASSERT_TRUE(CityFile::Load(path, city, error)) << error;
        const std::string baked = BakedCityFile::PathFor(path);
        ASSERT_TRUE(std::filesystem::exists(baked)) << "run citybus bake " << path;
        std::string text;
        EXPECT_TRUE(BusManager::GamePipeline().Run(city, text, error)) << error;
        // Compared inside EXPECT_TRUE so that a mismatch prints the short advice below and not
        // both whole files.
        EXPECT_TRUE(text == ReadText(baked))
            << baked << " is out of date: run citybus bake " << path;
        ++cities;
    }
    // Without this the test would pass on a directory that holds no cities.
    EXPECT_GE(cities, 1);
}

TEST_F(BakedFileTest, FloatsComeBackBitForBit) {
    // The hard cases for a text format: a negative zero, 1e-40 below the smallest normal float,
    // 16777216 (2 to the 24th) where whole numbers begin to have gaps, the largest finite float,
    // and a third, which has no exact decimal form.
    const float values[] = {0.1f,        0.4f,         -0.0f,         1e-8f, 1e-40f,
                            16777216.0f, 123456792.0f, 3.4028235e38f, -2.5f, 1.0f / 3.0f};
    BakedJsonWriter writer;
    writer.BeginArray();
    for (float value : values)
        writer.Float(value);
    writer.EndArray();
    const BakedJson read = BakedJson::parse(writer.Text());
    ASSERT_EQ(read.size(), std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // A whole value such as 16777216 must keep a mark of being a float in the text. Written as
        // a plain "-0", negative zero would be read as an integer and lose its sign.
        ASSERT_TRUE(read[i].is_number_float()) << writer.Text();
        const float back = read[i].get<float>();
        // Compares bytes because -0.0f == 0.0f is true, so EXPECT_EQ on the floats would miss a
        // lost sign.
        EXPECT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << writer.Text();
    }
}

TEST_F(BakedFileTest, ABakedNetworkReadsBackExactlyAndWritesTheSameText) {
    const CityFile::City city = LoadFixtureCity("small.json");
    const std::string text = BakeText(city);
    const std::string path = WriteTemp("citybus-small.baked.json", text);
    std::string error;
    OrvRoadManager* roads = RoadSceneBuilder::CreateRoadManagerForPlay(*scene, city, path, error);
    ASSERT_NE(roads, nullptr) << error;
    // The header is written here by hand, and its keys must come in the same order and layout as
    // in the baked file, since the whole text is compared below.
    BakedJsonWriter writer;
    writer.BeginObject(true);
    writer.Key("format");
    writer.String(BakedCityFile::kFormat);
    writer.Key("version");
    writer.Int(BakedCityFile::kVersion);
    writer.Key("city");
    writer.String(city.name);
    writer.Key("roads");
    BakedRoads::Write(roads->CaptureNetwork(), writer);
    writer.EndObject();
    EXPECT_TRUE(writer.Text() == text);
    // Routes find their target points again.
    for (int r = 0; r < roads->RouteCount(); ++r)
        EXPECT_GE(roads->Route(r).toPoint, 0);
    std::filesystem::remove(path);
}

TEST_F(BakedFileTest, SamplesTheCurvesDoNotGiveAreKeptAsTheFileHasThem) {
    // Three routes along a street; the file's samples of the second were
    // moved by hand, and the third's list is a sample short.
    NetworkBuilder b;
    // Points at z 0, 20, 40 and 60, so route 0 runs from z 0 to z 20 and ends at the point checked
    // near the end of the test.
    for (int i = 0; i < 4; ++i)
        b.Point({0, 0, 20.0f * static_cast<float>(i)});
    for (int i = 0; i < 3; ++i)
        b.Route(i, i + 1);
    OrvRoadManager::BakedNetwork network = b.Build();
    OrvRoadManager::RouteCurve& moved = network.curves[1];
    // Moves each sample of route 1 sideways by 0.25, so that the curve's own points no longer
    // match the list.
    for (int s = moved.firstSample; s < moved.firstSample + moved.sampleCount; ++s)
        network.samples[static_cast<std::size_t>(s)].x += 0.25f;
    // The count and the list must shrink together. Dropping the last element only fits route 2
    // because its samples are at the end of the shared array.
    network.curves[2].sampleCount -= 1;
    network.samples.pop_back();
    OrvRoadManager& roads = ManagerWith(network);
    for (int r = 0; r < roads.RouteCount(); ++r) {
        const OrvRoadManager::RouteCurve& file = network.curves[static_cast<std::size_t>(r)];
        const OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(r));
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(file.sampleCount)) << "route " << r;
        std::size_t i = 0;
        for (const glm::vec3& sample : samples) {
            EXPECT_EQ(sample, network.samples[static_cast<std::size_t>(file.firstSample) + i])
                << "route " << r << " sample " << i;
            ++i;
        }
        // The view must agree with itself whichever way it is read: by iterator, by index or
        // through back().
        EXPECT_EQ(samples.back(), samples[samples.size() - 1]);
        EXPECT_EQ(samples.end() - samples.begin(), static_cast<std::ptrdiff_t>(samples.size()));
    }
    EXPECT_EQ(roads.Samples(roads.Route(0)).back(), glm::vec3(0, 0, 20)) << "worked out";
    // Capturing the network and building a second manager from it must lose neither the moved
    // samples nor the short list.
    EXPECT_EQ(RoadsText(roads), RoadsText(ManagerWith(roads.CaptureNetwork())));
    EXPECT_EQ(roads.CaptureNetwork().samples, network.samples);
}

TEST_F(BakedFileTest, PlayLoadsTheBakedNetworkCollectsNodesAndStartsTheLights) {
    CityFile::City city = LoadFixtureCity("small.json");
    // Set before the bake, so that the baked file and the city given to the loader agree.
    city.roadManager.isRouteMap = true;
    const std::string path = WriteTemp("citybus-small-play.baked.json", BakeText(city));
    std::string error;
    OrvRoadManager* roads = RoadSceneBuilder::CreateRoadManagerForPlay(*scene, city, path, error);
    ASSERT_NE(roads, nullptr) << error;
    engine.Frame(0.02f);
    EXPECT_EQ(roads->navNodes.size(), 7u);
    EXPECT_TRUE(roads->IsRoutineRunning("ChangeLights"));
    EXPECT_EQ(roads->crossings.size(), 2u);
    EXPECT_EQ(roads->crossings[0].centralNode.Get(), &NodeNamed(*roads, "C"));
    // Route-map cities index each point's first lasting route to its target.
    const int out = PointAt(*roads, glm::vec3(0.4f, 0.0f, -90.0f));
    EXPECT_EQ(roads->GetNextHighwayPoint(out), PointAt(*roads, glm::vec3(0.4f, 0.0f, -10.0f)));
    // The heads took their colour from the road at creation.
    Transform* south = roads->transform().Find("Lights/LightSouth");
    Transform* west = roads->transform().Find("Lights/LightWest");
    // Both pointers are followed below, so a missing light has to end the test here.
    ASSERT_TRUE(south && west);
    EXPECT_EQ(south->gameObject()->GetComponent<OrvLights>()->currentColor,
              OrvNode::RoadLightColor::GREEN);
    EXPECT_EQ(west->gameObject()->GetComponent<OrvLights>()->currentColor,
              OrvNode::RoadLightColor::RED);
    // The nodes carry their baked exits.
    EXPECT_EQ(NodeNamed(*roads, "C").nodeExits.size(), 8u);
    std::filesystem::remove(path);
}

TEST_F(BakedFileTest, BadBakedFilesAreErrorsAndBuildNothing) {
    const CityFile::City city = LoadFixtureCity("small.json");
    const std::string good = BakeText(city);
    // Changes the first match in a copy of the good text. The pattern must match the writer's
    // spacing and number format exactly; if it is not found, the expectation fails and replace
    // then throws std::out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        std::string expected;
    };
    // Each case damages one thing, from broken JSON through wrong names and values to the last,
    // which is well formed but names a node that the city does not have.
    const Case cases[] = {
        {good.substr(0, good.size() / 2), "not valid JSON"},
        {replaced("citybus-baked-city", "something-else"), "\"format\": must be"},
        {replaced("\"roads\"", "\"rodes\""), "has no \"roads\" section"},
        {replaced("\"to\": [-0.4, 0.0, -10.0]", "\"to\": [-0.4, 0.0, -11.0]"),
         "no point at that position"},
        {replaced("\"type\": \"IN\"", "\"type\": \"INN\""), "unknown value \"INN\""},
        {replaced("\"curve\": 0", "\"curve\": 100000"), "\"curve\": must be from 0"},
        {replaced("\"name\": \"S\"", "\"name\": \"South\""), "was baked from another version"},
    };
    for (const Case& c : cases) {
        const std::string path = WriteTemp("citybus-bad.baked.json", c.text);
        std::string error;
        EXPECT_EQ(RoadSceneBuilder::CreateRoadManagerForPlay(*scene, city, path, error), nullptr);
        // A result of 0 from rfind with start 0 means that the message begins with the path.
        EXPECT_EQ(error.rfind(path, 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        std::filesystem::remove(path);
    }
    // All cases share one scene, so a road object left behind by any failed load would show here.
    EXPECT_EQ(scene->RootCount(), 0) << "nothing was built";
}

}  // namespace
