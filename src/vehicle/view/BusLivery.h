#pragma once
#include <string_view>

#include <glm/glm.hpp>

/// The paint of each bus model: the main colour, the band along the window
/// line and the roof (the body material's "_Color0", "_Color1", "_Color2").
/// The garage may tint a bus over it.
struct BusLivery {
    glm::vec4 main;
    glm::vec4 band;
    glm::vec4 roof;

    /// The livery of the model built at "TrucksPrefabs/" + name; the city
    /// yellow for a model without one of its own.
    static BusLivery For(std::string_view modelName);
};
