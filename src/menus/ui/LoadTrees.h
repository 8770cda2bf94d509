#pragma once
#include <string>

#include "platform/runtime/Component.h"

/// Before its first frame, loads the scene `sceneName` (the city's trees)
/// beside the loaded ones.
class LoadTrees : public Component {
public:
    std::string sceneName;

    void Start() override;
};
