#pragma once
#include <memory>
#include <string_view>

class Material;

/// The shared materials of the generated city, made on first use. Most
/// generated meshes carry their colours in their vertices, so a whole city
/// draws with a handful of materials (which is what lets static batching
/// bring it down to a few draw calls).
///
/// Names: "Asphalt", "RoadMarking", "Pavement", "Grass", "Wall", "Window",
/// "Painted" (props, trees, poles: vertex colours), "LampGlow", "Glass",
/// "CarPaint", "CarLamp", "BusBody" (livery in "_Color0"…"_Color2"),
/// "HeadLamp", "RearLamp",
/// "Indicator", "TrafficRed", "TrafficYellow", "TrafficGreen", "Display",
/// "Sky", "Rain", "RouteLine". Lamps start switched off ("_LightSwitch" 0).
/// An unknown name logs an error and gives "Painted".
class MaterialLibrary {
public:
    static const std::shared_ptr<Material>& Get(std::string_view name);
    /// A new copy, for an object that changes its material alone (a bus's
    /// livery and lamps).
    static std::shared_ptr<Material> Copy(std::string_view name);
    /// Forgets every material (tests, a new city).
    static void Clear();
};
