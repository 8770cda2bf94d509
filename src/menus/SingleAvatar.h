#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Animator;
class Image;

/// One avatar to choose in the profile form. Its picture's name is the
/// avatar id stored with the profile. Clicking it raises
/// `OnActivateAvatarAction` with that id and marks it pressed; every other
/// avatar hears the event and lets go, so exactly one shows as chosen.
/// The pressed look is the animator's trigger "Pressed" ("Normal" to let
/// go) and, drawn, `activeMark`.
class SingleAvatar : public Component {
public:
    ObjectPtr<Image> avatar;
    bool isActive = false;
    ObjectPtr<GameObject> activeMark;
    ObjectPtr<Animator> animator;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The click: this avatar is the one chosen.
    void OnClick();
    void ActivateAvatar(const std::string& selected);

    /// The avatar id: its picture's name.
    std::string AvatarId() const;

private:
    void Mark(bool pressed);
    EventConnections connections_;
};
