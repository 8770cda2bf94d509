#pragma once
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Camera;
class RenderTexture;
class Vehicle;

/// The glass of the driver's mirror and the camera behind it: the mirror's
/// camera looks back along the bus's left side from the mirror head of the
/// drawn body and draws into a small picture, which the glass shows turned
/// round as a mirror does; without the live picture the glass shows a still
/// one of sky over a road. The bus's `MirrorScript` switches between them
/// and turns the camera on only while the mirror is seen (the cab view) at
/// high quality.
///
/// How it works: on the bus's root (the city scene adds it with the views);
/// once the bus's view has built its body it puts the glass and the camera
/// on the drawn mirror head and hands them to the mirror's script.
class MirrorView : public Component {
public:
    /// The live picture, pixels (the glass is taller than wide).
    static constexpr int kPictureWidth = 144;
    static constexpr int kPictureHeight = 256;
    /// What the mirror shows: its field of view, degrees, and how far, metres.
    static constexpr float kFieldOfView = 32.0f;
    static constexpr float kReachMetres = 160.0f;
    /// The mirror looks this far out from straight back, degrees.
    static constexpr float kOutwardDegrees = 9.0f;

    void LateUpdate() override;
    /// The mirror's camera once built (null before), for tests and the
    /// render benchmark.
    Camera* MirrorCamera() const;

private:
    void Build();

    ObjectPtr<Camera> camera_;
    std::shared_ptr<RenderTexture> picture_;
    bool built_ = false;
};
