#include "roads/MapIconControl.h"

#include "platform/runtime/GameObject.h"
#include "roads/OrvRoadManager.h"

void MapIconControl::Start() {
    glm::vec3 at = transform().Position();
    at.y = kBaseHeightMetres + static_cast<float>(index);
    transform().SetPosition(at);
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    const float wanted = roads && roads->isRouteMap ? kRouteMapWorldScale : kWorldScale;
    // The parent's scale is taken out, so the icon's own size is `wanted`.
    const glm::vec3 parent =
        transform().Parent() ? transform().Parent()->LossyScale() : glm::vec3(1.0f);
    transform().SetLocalScale(glm::vec3(wanted) / glm::max(parent, glm::vec3(1e-4f)));
    ++index;
}
