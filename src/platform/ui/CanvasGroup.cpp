/*
 * Works out the effective group state of an object by walking its parents. StateOf gathers the
 * chain from the object upwards, then folds it from the root down through Apply, each result
 * feeding the next object.
 */
#include "platform/ui/CanvasGroup.h"

#include <vector>

#include "platform/runtime/GameObject.h"

CanvasGroup::State CanvasGroup::Apply(const State& inherited, const GameObject& object) {
    const std::vector<CanvasGroup*> groups = object.GetComponents<CanvasGroup>();
    State state = inherited;
    // Resets run before any group is folded in, so one ignoring group drops the inherited state
    // for its siblings too, whatever their order.
    for (const CanvasGroup* group : groups) {
        if (group->IsEnabled() && group->ignoreParentGroups) state = State{};
    }
    for (const CanvasGroup* group : groups) {
        if (!group->IsEnabled()) continue;
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    return state;
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* at = &object; at;) {
        chain.push_back(at);
        const Transform* parent = at->transform().Parent();
        at = parent ? parent->gameObject() : nullptr;
    }
    State state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        state = Apply(state, **it);
    return state;
}
