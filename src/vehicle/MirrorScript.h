#pragma once
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Material;

/// The driver's mirror, shown in the cab view (the bus turns its object on
/// and off, `Vehicle::setMirrorActive`): at high graphics quality the glass
/// shows what the mirror's camera sees behind the bus, live; otherwise a
/// still picture, with the camera off. While the mirror is hidden its glass
/// is hidden and its camera draws nothing.
class MirrorScript : public Component {
public:
    /// The live mirror (the mirror camera's picture) and the still one.
    std::shared_ptr<Material> fullMirror;
    std::shared_ptr<Material> fakeMirror;
    /// The object whose renderer shows the mirror.
    ObjectPtr<GameObject> mirror;
    /// The mirror's camera component.
    ObjectPtr<Component> mirrorCam;

    /// Graphics quality 2 (high) → live mirror with its camera on; any other
    /// → the still one, camera off. Steps without a target are skipped.
    void ChangeTexture(int quality);
    bool IsLive() const { return live_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(bool shown);
    bool live_ = false;
};
