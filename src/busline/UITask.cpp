#include "busline/UITask.h"

#include "platform/animation/Animator.h"
#include "platform/runtime/GameObject.h"

void UITask::SetDone() {
    SetTick(true);
}

void UITask::SetNotDone() {
    SetTick(false);
}

void UITask::SetTick(bool done) {
    ticked_ = done;
    if (GameObject* mark = tick.Get()) {
        if (Animator* animation = mark->GetComponent<Animator>())
            animation->SetBool(kTickParameter, done);
    }
}
