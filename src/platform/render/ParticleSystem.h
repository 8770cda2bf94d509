#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

/// Particles emitted from a box around the object (rain over the bus):
/// `emissionRate` per second, each flying with `startVelocity` (plus a
/// little jitter) for `startLifetime` seconds, drawn as camera-facing
/// streaks stretched along their motion. Particles live in the world, so a
/// moving emitter leaves its rain behind.
///
/// Simulated in `Update` by the frame's game time (paused with the game),
/// with its own random generator: it never draws from the game's `Random`,
/// so windowed and headless runs stay alike. Quality levels thin out what
/// is drawn, not what is simulated.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    ParticleSystem();

    RendererKind Kind() const override { return RendererKind::Particles; }
    Bounds WorldBounds() const override;

    /// Particles started per second (the rain sets it every frame).
    float emissionRate = 10.0f;
    /// Size of the emitting box (world axes, centred on the object).
    glm::vec3 shapeBoxSize{10.0f, 0.0f, 10.0f};
    glm::vec3 startVelocity{0.0f, -10.0f, 0.0f};
    /// Random speed added on each axis, up to this many m/s.
    float velocityJitter = 0.5f;
    float startLifetime = 1.0f;
    /// Width of a particle in metres.
    float startSize = 0.02f;
    /// Streak length per m/s of speed, in seconds (0: square billboards).
    float stretch = 0.03f;
    glm::vec4 startColor{1.0f};
    int maxParticles = 4000;
    bool playOnAwake = true;

    void Play();
    /// Stops emitting; living particles finish unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Advances the simulation (Update calls it with the frame time).
    void Simulate(float seconds);
    void SetRandomSeed(std::uint32_t seed) { random_ = seed ? seed : 1u; }

    void Awake() override;
    void Update() override;

private:
    float NextUnit();
    void Emit(int count);

    std::vector<Particle> particles_;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    std::uint32_t random_;
};
