#pragma once
#include <memory>

#include <glm/glm.hpp>

class GameObject;
class Mesh;
class Transform;

/// The map's icons as flat shapes in a few colours, drawn for the map camera
/// only (layer "Map"). An icon lies in its object's x–y plane facing −z, so
/// an object turned by `MapIcon` shows it to the camera looking down; its
/// up on the map is +x. Sizes are the icon's radius in its object's units.
class MapIconGeometry {
public:
    enum class Kind {
        /// The driven bus: an amber arrow pointing along the bus.
        Bus,
        /// The player running along a previewed line: a blue arrow.
        Player,
        /// The stop driven to: a large green pin with a white dot.
        NextStop,
        /// A stop still to come: a blue dot ringed white.
        LaterStop,
        /// A stop already served: a small grey dot.
        ServedStop,
        /// The line's terminal: a red square with a white bar.
        Terminal,
        /// The compass's needle along +y (`MapCompas` turns it): red to the
        /// north, white to the south.
        Compass
    };

    static std::shared_ptr<Mesh> Build(Kind kind);
    /// A child "Icon" of `parent` drawing the icon of `kind`, `radius` big.
    static GameObject* Add(Transform& parent, Kind kind, float radius);
};
