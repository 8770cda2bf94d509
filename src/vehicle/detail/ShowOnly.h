#pragma once
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/ObjectPtr.h"

namespace citybus::vehicle {

/// Shows element `index` of `objects` and hides the others.
inline void ShowOnly(const std::vector<ObjectPtr<GameObject>>& objects, int index) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (GameObject* object = objects[i].Get()) object->SetActive(static_cast<int>(i) == index);
    }
}

}  // namespace citybus::vehicle
