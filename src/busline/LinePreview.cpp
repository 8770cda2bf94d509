/*
 * Derives the picture's visibility on each late update from the panel's two lock notes, so no
 * event has to keep them in step.
 */
#include "busline/LinePreview.h"

#include "busline/LinesPanel.h"
#include "platform/runtime/GameObject.h"

namespace {

bool Shown(const ObjectPtr<GameObject>& object) {
    return object && object->activeSelf();
}

}  // namespace

void LinePreview::LateUpdate() {
    GameObject* shown = picture.Get();
    const LinesPanel* panel = lines.Get();
    if (!shown || !panel) return;
    const bool visible = !Shown(panel->levelLocked) && !Shown(panel->busLocked);
    if (shown->activeSelf() != visible) shown->SetActive(visible);
}
