/*
 * Holds back component callbacks by counting open scopes in the engine's scene state. Touch
 * collects objects while a scope is open, and the outermost destructor hands them to Lifecycle.
 */
#include "platform/runtime/AwakeDeferral.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/detail/Lifecycle.h"
#include "platform/runtime/detail/SceneState.h"

AwakeDeferral::AwakeDeferral() {
    ++Engine::Current().Scenes().deferralDepth;
}

AwakeDeferral::~AwakeDeferral() {
    SceneManager::State& state = Engine::Current().Scenes();
    if (--state.deferralDepth > 0) return;
    // Bring up each touched tree once, from its topmost touched object.
    std::vector<ObjectPtr<GameObject>> touched;
    // Emptying the shared list first lets callbacks open a new scope and touch objects without
    // disturbing this loop.
    touched.swap(state.deferredObjects);
    for (auto& handle : touched) {
        GameObject* object = handle.Get();
        if (!object) continue;
        // An object below another touched one is skipped, since syncing the ancestor's tree
        // reaches it too.
        bool coveredByAncestor = false;
        for (Transform* p = object->transform().Parent(); p && !coveredByAncestor;
             p = p->Parent()) {
            for (auto& other : touched) {
                if (other.Get() == p->gameObject()) {
                    coveredByAncestor = true;
                    break;
                }
            }
        }
        if (!coveredByAncestor) Lifecycle::SyncTree(*object);
    }
}

bool AwakeDeferral::Active() {
    // Exists is checked first so that asking without an engine gives false.
    return Engine::Exists() && Engine::Current().Scenes().deferralDepth > 0;
}

void AwakeDeferral::Touch(GameObject& object) {
    auto& list = Engine::Current().Scenes().deferredObjects;
    for (auto& handle : list) {
        if (handle.Get() == &object) return;
    }
    list.emplace_back(&object);
}
