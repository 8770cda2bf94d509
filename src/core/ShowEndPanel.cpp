/*
 * Swaps the lost panel for the end panel, skipping whichever is absent.
 */
#include "core/ShowEndPanel.h"

#include "platform/runtime/GameObject.h"

void ShowEndPanel::OnClick() {
    if (GameObject* end = endPanel.Get()) end->SetActive(true);
    if (GameObject* lost = lostPanel.Get()) lost->SetActive(false);
}
