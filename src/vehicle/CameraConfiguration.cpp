/*
 * Translates camera modes to and from their content names through one shared table, and recognises
 * the in-cab camera by its object's name.
 */
#include "vehicle/CameraConfiguration.h"

#include <array>
#include <utility>

#include "platform/runtime/GameObject.h"

namespace {

// The array size must match the rows: a spare slot would hold a null name, which the comparison in
// `ModeNamed` cannot take.
constexpr std::array<std::pair<CameraConfiguration::Mode, const char*>, 5> kModeNames{{
    {CameraConfiguration::Mode::Fixed, "Fixed"},
    {CameraConfiguration::Mode::SmoothFollow, "SmoothFollow"},
    {CameraConfiguration::Mode::Orbit, "Orbit"},
    {CameraConfiguration::Mode::SmoothFollowOrbit, "SmoothFollowOrbit"},
    {CameraConfiguration::Mode::BusStopCam, "BusStopCam"},
}};

}  // namespace

std::optional<CameraConfiguration::Mode> CameraConfiguration::ModeNamed(std::string_view name) {
    for (const auto& [mode, text] : kModeNames) {
        if (name == text) return mode;
    }
    return std::nullopt;
}

const char* CameraConfiguration::NameOf(Mode mode) {
    for (const auto& [each, text] : kModeNames) {
        if (each == mode) return text;
    }
    return "";
}

bool CameraConfiguration::IsInside() const {
    return gameObject()->name == kInsideName;
}
