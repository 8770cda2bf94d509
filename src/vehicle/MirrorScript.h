#pragma once
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Material;

/// The side mirror's quality: at high graphics quality it shows what its
/// camera sees, otherwise a still picture, and its camera is off.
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
};
