/*
 * Turns one of two objects on and the other off; an empty reference is skipped, so either may be
 * left unset.
 */
#include "menus/DailyReward.h"

#include "platform/runtime/GameObject.h"

namespace {

void Show(const ObjectPtr<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

void DailyReward::SetActive() {
    Show(active, true);
    Show(inactive, false);
}

void DailyReward::SetInactive() {
    Show(active, false);
    Show(inactive, true);
}
