#pragma once
#include "platform/runtime/Component.h"

class GameObject;

/// Fades and locks a whole UI subtree: the object it sits on and everything
/// below it. Alphas multiply down the tree; `interactable` and
/// `blocksRaycasts` hold only while every group above agrees, unless a group
/// sets `ignoreParentGroups`, which starts afresh from it. A disabled group
/// has no effect. Game code sets the fields (panels fading in, a locked
/// screen); the view multiplies the alpha into what it draws.
class CanvasGroup : public Component {
public:
    /// Opacity of the subtree, 0…1.
    float alpha = 1.0f;
    /// When false, no button, toggle, slider or input field below reacts.
    bool interactable = true;
    /// When false, pointers pass through the subtree to what lies beneath.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// The combined effect of every group on `object` and above it.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State StateOf(const GameObject& object);
    /// Folds the groups on one object into `inherited` (used top-down).
    static State Apply(const State& inherited, const GameObject& object);
};
