/*
 * Sizes the icon once at start, using the normal scale without a road manager.
 */
#include "roads/MapPlayer.h"

#include "platform/runtime/GameObject.h"
#include "roads/OrvRoadManager.h"

void MapPlayer::Start() {
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    transform().SetLocalScale(glm::vec3(roads && roads->isRouteMap ? kRouteMapScale : kScale));
}
