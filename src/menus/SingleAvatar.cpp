/*
 * Lets one avatar of several be chosen, the avatars keeping in step through a shared event without
 * knowing each other. A click announces the picture's sprite name, and each connected avatar with
 * a different id unmarks itself.
 */
#include "menus/SingleAvatar.h"

#include "hubs/GameEvents.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void SingleAvatar::Awake() {
    animator = GetComponent<Animator>();
}

void SingleAvatar::OnEnable() {
    // An avatar that is already chosen announces itself again on enabling, so listeners learn the
    // id without a click.
    if (isActive) {
        Mark(true);
        if (GameEvents* events = GameEvents::GetInstance()) events->ActivateAvatar(AvatarId());
    }
    connections_.Connect(GameEvents::OnActivateAvatarAction, this, &SingleAvatar::ActivateAvatar);
    if (Button* button = GetComponent<Button>()) button->onClick.Add(this, &SingleAvatar::OnClick);
}

void SingleAvatar::OnDisable() {
    connections_.DisconnectAll();
    if (Button* button = GetComponent<Button>())
        button->onClick.Remove(this, &SingleAvatar::OnClick);
}

std::string SingleAvatar::AvatarId() const {
    const Image* picture = avatar.Get();
    return picture ? picture->sprite : "";
}

// The handler ignores this avatar's own id, so the click has to set the mark itself.
void SingleAvatar::OnClick() {
    if (GameEvents* events = GameEvents::GetInstance()) events->ActivateAvatar(AvatarId());
    isActive = true;
    Mark(true);
}

void SingleAvatar::ActivateAvatar(const std::string& selected) {
    // Ids are compared, not objects, so avatars sharing a sprite do not release each other.
    if (selected == AvatarId()) return;
    isActive = false;
    Mark(false);
}

void SingleAvatar::Mark(bool pressed) {
    if (Animator* a = animator.Get()) a->SetTrigger(pressed ? "Pressed" : "Normal");
    if (GameObject* mark = activeMark.Get()) mark->SetActive(pressed);
}
