// Fuzzes the city file reader with arbitrary text. Besides never crashing,
// hanging or running out of memory (nesting, huge numbers and long lists are
// refused with a message), a city it accepts holds only what a city may (its
// name a plain name, every position within the world, its lists within their
// bounds) and survives being written: the written file reads back and writes
// again to the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "roads/CityFile.h"

namespace {

bool InTheWorld(const glm::vec3& p) {
    const float most = CityFile::kWorldHalfSizeMetres;
    return std::fabs(p.x) <= most && std::fabs(p.y) <= most && std::fabs(p.z) <= most;
}

bool HoldsOnlyWhatACityMay(const CityFile::City& city) {
    if (!CityFile::IsPlainName(city.name)) return false;
    if (city.nodes.size() > static_cast<std::size_t>(CityFile::kMostNodes)) return false;
    for (const CityFile::Node& node : city.nodes) {
        if (!InTheWorld(node.position)) return false;
    }
    for (const CityFile::LightHead& light : city.lights) {
        if (!InTheWorld(light.position) || !InTheWorld(light.connectionPosition)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CityFile::City city;
    std::string error;
    if (!CityFile::Parse(text, "fuzz.json", city, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!HoldsOnlyWhatACityMay(city)) std::abort();
    const std::string written = CityFile::ToJson(city);
    CityFile::City again;
    if (!CityFile::Parse(written, "fuzz.json", again, error)) std::abort();
    if (CityFile::ToJson(again) != written) std::abort();
    return 0;
}
