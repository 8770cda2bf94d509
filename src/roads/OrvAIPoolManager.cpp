/*
 * Keeps cars in a first-in, first-out queue: Awake fills it, GetItem takes from the front and
 * SetItem adds at the back. An entry may have lost its object, so GetItem and Count pass over such
 * entries.
 */
#include "roads/OrvAIPoolManager.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "roads/OrvAiSpawnZone.h"
#include "roads/detail/SceneInstance.h"

namespace {
TrafficDetail::SceneInstance<OrvAIPoolManager> instance;
}

OrvAIPoolManager* OrvAIPoolManager::GetInstance() {
    return instance.Get();
}

void OrvAIPoolManager::Awake() {
    for (int i = 0; i < gameObject()->ChildCount(); ++i)
        queue.emplace_back(gameObject()->Child(i));
}

GameObject* OrvAIPoolManager::GetItem() {
    while (!queue.empty()) {
        GameObject* car = queue.front().Get();
        queue.pop_front();
        if (car) return car;
    }
    return nullptr;
}

void OrvAIPoolManager::SetItem(GameObject* car) {
    if (!car) return;
    // Done even for a car that is already queued.
    OrvAiSpawnZone::ForgetEverywhere(*car);
    if (!Contains(car)) queue.emplace_back(car);
    car->transform().SetParent(&transform(), true);
    // Follows SetParent because the local position is relative to the new parent.
    car->transform().SetLocalPosition(glm::vec3(0.0f));
}

// Can be less than the queue's size, as empty entries are not counted.
int OrvAIPoolManager::Count() const {
    return static_cast<int>(std::count_if(queue.begin(), queue.end(),
                                          [](const ObjectPtr<GameObject>& c) { return c; }));
}

bool OrvAIPoolManager::Contains(const GameObject* car) const {
    return std::any_of(queue.begin(), queue.end(),
                       [car](const ObjectPtr<GameObject>& queued) { return queued == car; });
}
