/*
 * Forwards the object's enable or disable callback, whichever `triggerMode` names, to the tutorial
 * manager with `tutorialId`.
 */
#include "menus/TutorialTrigger.h"

#include "menus/TutorialManager.h"

void TutorialTrigger::OnEnable() {
    if (triggerMode == TutorialTriggerMode::OnEnable)
        TutorialManager::ShowTutorialPopup(tutorialId);
}

void TutorialTrigger::OnDisable() {
    if (triggerMode == TutorialTriggerMode::OnDisable)
        TutorialManager::ShowTutorialPopup(tutorialId);
}
