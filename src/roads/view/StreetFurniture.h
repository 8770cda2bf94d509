#pragma once
#include <glm/glm.hpp>

class MeshBuilder;

/// The pavement's furniture, in vertex colours (drawn with "Painted", so it
/// merges into the static scenery): benches, litter bins and bollards. Each
/// stands on `base`, its front facing +z turned by `yawDegrees`.
class StreetFurniture {
public:
    static void AddBench(MeshBuilder& b, const glm::vec3& base, float yawDegrees);
    static void AddBin(MeshBuilder& b, const glm::vec3& base, float yawDegrees);
    static void AddBollard(MeshBuilder& b, const glm::vec3& base);
};
