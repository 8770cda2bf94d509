#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;

/// Makes the rain's particles from one of three templates when enabled:
/// `rainLevel` 1 "Rain", 2 "Heavy Rain", anything else "Soft Rain"
/// (the prefabs of `RainPrefabs`). The instance is put below this object
/// at `localPosition`; its own children are let go into the scene.
class RainCreator : public Component {
public:
    int rainLevel = 1;
    glm::vec3 localPosition{0.0f};
    /// The rain made from the chosen template (null until enabled).
    ObjectPtr<GameObject> instance;

    /// The template's prefab path for a level.
    static const char* TemplateFor(int level);

    void OnEnable() override;
};
