#pragma once
#include "platform/runtime/Component.h"

/// The tasks of a line that grant experience when met.
class LineTasks : public Component {
public:
    class Task {};
};
