#pragma once
#include "platform/runtime/Event.h"

/// Progress of a scene load or unload spread over frames. `progress` runs
/// from 0 to 1; `isDone` turns true in the frame the scene is ready, when
/// `completed` is raised.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    Event<AsyncOperation&> completed;
};
