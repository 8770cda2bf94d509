#include "busline/UITask.h"

#include "platform/animation/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"

void UITask::SetDone() {
    SetTick(true);
}

void UITask::SetNotDone() {
    SetTick(false);
}

void UITask::SetTick(bool done) {
    ticked_ = done;
    GameObject* mark = tick.Get();
    if (!mark) return;
    if (Animator* animation = mark->GetComponent<Animator>())
        animation->SetBool(kTickParameter, done);
    // A met task shows a tick, an open one an empty ring.
    if (Image* picture = mark->GetComponent<Image>())
        picture->sprite = done ? kTickSprite : kOpenSprite;
}
