#include "vehicle/view/BusLivery.h"

namespace {
struct Entry {
    const char* model;
    BusLivery livery;
};
constexpr glm::vec4 kWhiteRoof{0.92f, 0.92f, 0.9f, 1.0f};
const Entry kLiveries[] = {
    // The starter midi: the city's yellow with a blue band.
    {"CityMidi", {{0.95f, 0.78f, 0.12f, 1}, {0.12f, 0.35f, 0.75f, 1}, kWhiteRoof}},
    // The twelve-metre solo: red with a white band.
    {"CitySolo12", {{0.78f, 0.14f, 0.13f, 1}, {0.95f, 0.95f, 0.93f, 1}, {0.3f, 0.3f, 0.32f, 1}}},
    // The low-floor: white with a teal band and skirt.
    {"CityLowFloor",
     {{0.94f, 0.94f, 0.92f, 1}, {0.05f, 0.55f, 0.55f, 1}, {0.85f, 0.86f, 0.86f, 1}}},
    // The articulated: deep blue with a yellow band.
    {"CityArticulated18", {{0.1f, 0.28f, 0.62f, 1}, {0.98f, 0.8f, 0.15f, 1}, kWhiteRoof}},
    // The electric: green and white.
    {"CityElectric", {{0.2f, 0.62f, 0.32f, 1}, {0.95f, 0.96f, 0.95f, 1}, {0.2f, 0.45f, 0.25f, 1}}},
};
}  // namespace

BusLivery BusLivery::For(std::string_view modelName) {
    for (const Entry& e : kLiveries)
        if (modelName == e.model) return e.livery;
    return kLiveries[0].livery;
}
