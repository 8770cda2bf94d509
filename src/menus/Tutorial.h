#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;

/// A simpler step marker: `showTutorial(step)` stores "tutorial_" + step
/// once, when one of `guiElements` is named `step`. It shows nothing.
class Tutorial : public Component {
public:
    std::vector<ObjectPtr<GameObject>> guiElements;
    ObjectPtr<GameObject> wrapper;

    void showTutorial(const std::string& stepName);
};
