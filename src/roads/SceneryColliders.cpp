/*
 * Plans the city's scenery and puts a box collider where each usable block and each solid single
 * building stands. The plan gives ground-level outlines and sizes, which are turned here into box
 * centres half a height above the ground. The boxes share one parent object and one layer.
 */
#include "roads/SceneryColliders.h"

#include <algorithm>
#include <string>

#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "roads/view/detail/CityPlanning.h"

namespace {

using RoadViewDetail::CityPlan;
using RoadViewDetail::CityPlanning;

// `center` is the middle of the box, not its foot. A negative `layer` leaves the object on the
// layer it was created with.
void AddBox(Transform& parent, const char* name, const glm::vec3& center, float yawDegrees,
            const glm::vec3& size, int layer) {
    GameObject* box = GameObject::Create(name, parent);
    if (layer >= 0) box->layer = layer;
    box->transform().SetPositionAndRotation(center, Rotations::Euler(0.0f, yawDegrees, 0.0f));
    box->AddComponent<BoxCollider>()->SetSize(size);
}

}  // namespace

int SceneryColliders::Build(const CityFile::City& city, const OrvRoadManager& roads,
                            std::uint32_t townSeed, Transform* parent) {
    bool planned = false;
    const CityPlan plan =
        CityPlanning::Plan(city, CityPlanning::LayoutOf(roads), townSeed, planned);
    GameObject* root = parent ? GameObject::Create("SceneryColliders", *parent)
                              : GameObject::Create("SceneryColliders");
    const int layer = Layers::NameToLayer("Building");
    int boxes = 0;
    // A block is lined with buildings along its edges; its yard is out of
    // reach anyway, so one box as tall as its lowest house stands for it.
    for (const BlockStyle& block : plan.blocks) {
        const glm::vec2 size = block.max - block.min;
        // A block without area in either direction would give a flat or inverted box, so it gets
        // none and is not counted.
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        const glm::vec2 middle = (block.min + block.max) * 0.5f;
        // At least 1 m tall, so that a block with a minimum height of zero still gets a box with
        // volume.
        const float height = std::max(block.minHeightMetres, 1.0f);
        // The plan's second coordinate is the world's z. With the ground at 2 m and a height of 6
        // m the centre lies at y = 5, so the box spans 2 to 8 m.
        AddBox(root->transform(), "Block",
               glm::vec3(middle.x, block.groundHeight + height * 0.5f, middle.y), 0.0f,
               glm::vec3(size.x, height, size.y), layer);
        ++boxes;
    }
    for (const CityPlan::Building& building : plan.buildings) {
        if (!building.solid) continue;
        const glm::vec3 size = building.style.size;
        // `groundCenter` is at the building's foot, so the box is raised by half its height;
        // unlike a block, it is turned by the building's yaw.
        AddBox(root->transform(), "Building",
               building.groundCenter + glm::vec3(0.0f, size.y * 0.5f, 0.0f), building.yawDegrees,
               size, layer);
        ++boxes;
    }
    return boxes;
}
