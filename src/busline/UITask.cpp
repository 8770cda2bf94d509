/*
 * Keeps the tick in a flag besides the animation, so `IsTicked` answers even without a mark
 * object.
 */
#include "busline/UITask.h"

#include "busline/BusLineLinks.h"
#include "platform/runtime/GameObject.h"

void UITask::SetDone() {
    SetTick(true);
}

void UITask::SetNotDone() {
    SetTick(false);
}

void UITask::SetTick(bool done) {
    ticked_ = done;
    if (GameObject* mark = tick.Get()) BusLineLinks::SetAnimatorBool(*mark, kTickParameter, done);
}
