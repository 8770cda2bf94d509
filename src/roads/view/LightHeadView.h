#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class LensFlare;
class MeshBuilder;
class LightLamp;
class Material;
class MeshRenderer;
class OrvLights;

/// Draws a traffic-light head of the city cycle: a pole with its housing
/// facing the traffic it controls (the head's +z), and for red, yellow and
/// green a lamp disc that glows while any lamp of that colour is lit, with
/// a flare as bright as the head has dimmed its lamps for the camera.
///
/// How it works: on the OrvLights object (the city view adds it); it builds
/// its meshes when it starts and each LateUpdate reads the head's LightLamp
/// components (enabled = lit, `brightness`). A dark lamp is the housing's
/// own dark lens, so only lit discs are drawn. It changes nothing of the
/// head.
class LightHeadView : public Component {
public:
    /// Draw the pole and housing here; the city view leaves it false and
    /// draws them with the static scenery (`AddHousing`), in one draw call.
    bool drawHousing = true;

    /// The pole and housing of the head at `head`'s place, into `builder`
    /// (sub-mesh 0, "Painted") in the frame of `root`.
    static void AddHousing(MeshBuilder& builder, const Transform& head, const Transform& root);

    /// Flare brightness per unit of lamp brightness (the heads dim their
    /// lamps to 0.4 at most).
    static constexpr float kFlarePerBrightness = 2.5f;

    void Start() override;
    void LateUpdate() override;

private:
    struct Colour {
        MeshRenderer* disc = nullptr;
        LensFlare* flare = nullptr;
        bool shownLit = false;
    };
    void Show(Colour& colour, const std::vector<ObjectPtr<LightLamp>>& lamps);

    ObjectPtr<OrvLights> head_;
    std::array<Colour, 3> colours_{};
};
