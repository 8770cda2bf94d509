#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "roads/CityFile.h"

class OrvRoadManager;

/// The city as the map shows it, drawn by the renderer for the map camera
/// alone: on the layer "Map", flat shapes in a few map colours — the
/// grounds (grass, paving, water), the blocks of buildings, and the streets
/// and junctions in white over a grey casing — and the names of the
/// streets where the city names them.
///
/// How it works: the city scene's builder adds it with the views and calls
/// `Build` once the road network exists. Everything is one mesh of vertex
/// colours with one unlit material, so the map costs one draw call. The
/// street names are data (`labels`) that the map's pictures write over
/// themselves where the map camera sees them. Nothing of the game changes.
class MapView : public Component {
public:
    /// The map's land, where nothing else is drawn (the map camera's
    /// background colour).
    static constexpr glm::vec4 kLandColour{0.92f, 0.91f, 0.87f, 1.0f};

    /// A street's name and where the map writes it: the middle of its
    /// longest stretch (a name's numbered parts are one street).
    struct Label {
        std::string text;
        glm::vec3 position{0.0f};
        float lengthMetres = 0.0f;
    };

    /// Builds the map of `city` round `roads`; a city without scenery gets
    /// the town planned from `townSeed`, as its view does.
    void Build(const CityFile::City& city, const OrvRoadManager& roads, std::uint32_t townSeed);
    const std::vector<Label>& labels() const { return labels_; }

    /// "Harbour Drive 3" → "Harbour Drive": the street a part belongs to.
    static std::string StreetName(const std::string& part);
    /// The labels of a city file: one per street name, at its longest part.
    static std::vector<Label> LabelsOf(const CityFile::City& city);

private:
    std::vector<Label> labels_;
};
