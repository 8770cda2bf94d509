#pragma once
#include <cstdint>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Rigidbody;
class Wheel;

/// The kerb as the bus's wheels meet it: a wheel on a pavement (inside a
/// "Kerb" band, `KerbColliders`) drags, so the bus climbs onto the pavement
/// only at a crawl however hard it is driven, and cannot drive along it as
/// on the road; at a walking pace (edging past a car that blocks the lane)
/// it may. The body overhanging the kerb (at a stop, the tail swinging out
/// of a bay) is not a wheel and is never held.
///
/// How it works: on the bus's root; every physics step, for each of its
/// wheels, a small sphere at the wheel's foot is checked against the kerb
/// bands; a wheel inside one moving faster than `kCrawlMps` gets a force
/// against its horizontal velocity, `kDragPerWheel` newtons per m/s above
/// the crawl.
class KerbDrag : public Component {
public:
    /// Newtons per m/s of a wheel's speed while it is on a pavement: at a
    /// walking pace two wheels hold against the engine's full pull.
    static constexpr float kDragPerWheel = 40000.0f;
    /// The pace a wheel keeps climbing a kerb, m/s (a walking pace).
    static constexpr float kCrawlMps = 1.6f;
    /// The wheel's foot: this far above the road under its middle, and the
    /// radius of the sphere checked there, metres.
    static constexpr float kFootHeightMetres = 0.1f;
    static constexpr float kFootRadiusMetres = 0.05f;

    void Start() override;
    void FixedUpdate() override;
    /// Wheels on a pavement in the last step.
    int WheelsOnKerb() const { return wheelsOnKerb_; }

private:
    ObjectPtr<Rigidbody> body_;
    std::vector<ObjectPtr<Wheel>> wheels_;
    std::uint32_t layerMask_ = 0;
    int wheelsOnKerb_ = 0;
};
