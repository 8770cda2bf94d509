/*
 * Derives the frame's visibility afresh each frame; a missing panel, page or map counts as closed,
 * and SetActive is called just on a change.
 */
#include "busline/HudWhileDriving.h"

#include "busline/LinesPanel.h"
#include "platform/runtime/GameObject.h"

void HudWhileDriving::LateUpdate() {
    GameObject* shown = frame.Get();
    if (!shown) return;
    const LinesPanel* panel = lines.Get();
    const GameObject* page = panel ? panel->content.Get() : nullptr;
    const GameObject* big = bigMap.Get();
    const bool visible = !(page && page->activeSelf()) && !(big && big->activeSelf());
    if (shown->activeSelf() != visible) shown->SetActive(visible);
}
