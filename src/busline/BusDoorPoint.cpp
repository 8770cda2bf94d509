/*
 * Plays a door's opening or closing animation if it has an animator, and records the state either
 * way.
 */
#include "busline/BusDoorPoint.h"

#include "platform/animation/Animator.h"

void BusDoorPoint::Open() {
    if (Animator* doorAnimation = animator.Get()) doorAnimation->Play("DoorOpen");
    isOpen = true;
}

void BusDoorPoint::Close() {
    if (Animator* doorAnimation = animator.Get()) doorAnimation->Play("DoorClose");
    isOpen = false;
}
