/*
 * Back hides both panels; one that isn't set is skipped.
 */
#include "menus/MapBack.h"

#include "platform/runtime/GameObject.h"

void MapBack::Back() {
    if (GameObject* panel = mapPanel.Get()) panel->SetActive(false);
    if (GameObject* panel = profilePanel.Get()) panel->SetActive(false);
}
