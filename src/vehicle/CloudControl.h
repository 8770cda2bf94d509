#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;

/// Keeps the sky's clouds inside a square of edge `size` centred on this
/// object: the wind drifts them towards +x and +z (`CloudDrift`), and a
/// cloud nearing the square's +x or +z edge fades out over `fadeMargin`
/// metres; past the edge it goes back by `size` along that axis and shows
/// again at half opacity.
///
/// Every physics step, for each cloud, the tint (1.1038961 grey, alpha
/// 0…0.5) is set on the cloud renderer's own material: as "_TintColor"
/// (a particle material) and, for a lit transparent material, as
/// "_Color"'s alpha, doubled.
///
/// `clouds` is filled at creation with this object's direct children, in
/// order.
class CloudControl : public Component {
public:
    static constexpr float kTintGrey = 1.1038961f;
    static constexpr float kShownAlpha = 0.5f;

    int size = 1000;
    float fadeMargin = 50.0f;
    std::vector<ObjectPtr<GameObject>> clouds;

    /// The alpha of a cloud at local `x` (or z) nearing the edge: lerp(0, 0.5,
    /// (h − x) ÷ fadeMargin) clamped; 0.5 when not in the fading band.
    float EdgeAlpha(float coordinate) const;
    /// One step of fading and wrapping every cloud.
    void Step();
    /// The alpha last given to cloud `index`.
    float AlphaOf(std::size_t index) const;

    void Awake() override;
    void FixedUpdate() override { Step(); }

private:
    void SetAlpha(GameObject& cloud, float alpha);
    std::vector<float> alphas_;
};
