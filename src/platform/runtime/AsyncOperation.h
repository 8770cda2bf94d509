#pragma once
#include <string>

#include "platform/runtime/Event.h"

/// Progress of a scene load or unload spread over frames. `progress` runs
/// from 0 to 1; `isDone` turns true in the frame the scene is ready, when
/// `completed` is raised. A load whose build failed is done with `error`
/// saying why (and its scene unloaded again).
class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    /// The step being built ("roads", "traffic"), for a staged build.
    std::string step;
    std::string error;
    Event<AsyncOperation&> completed;
};
