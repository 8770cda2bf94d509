/*
 * Moves, ages and emits simple particles in world space. Update passes the frame time to Simulate,
 * which removes expired particles before emitting, so their places under `maxParticles` are free
 * again. Stopping ends emission only; living particles play out unless cleared.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace {
std::uint32_t NextSeed() {
    static std::uint32_t counter = 0;
    return 0x9E3779B9u ^ (++counter * 0x85EBCA6Bu);
}
}  // namespace

ParticleSystem::ParticleSystem() : random_(NextSeed()) {
    castShadows = false;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitCarry_ = 0.0f;
    if (clear) particles_.clear();
}

float ParticleSystem::NextUnit() {
    // xorshift32: cheap, and separate from the game's generator.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits are below 16777216 and fit a float exactly, so the result is at least 0 and
    // below 1.
    return static_cast<float>(random_ >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 center = transform().Position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        const glm::vec3 r(NextUnit() - 0.5f, NextUnit() - 0.5f, NextUnit() - 0.5f);
        p.position = center + r * shapeBoxSize;
        const glm::vec3 j(NextUnit() - 0.5f, NextUnit() - 0.5f, NextUnit() - 0.5f);
        p.velocity = startVelocity + j * 2.0f * velocityJitter;
        // Spreads lifetimes from 0.85 to 1.15 times `startLifetime`.
        p.lifetime = startLifetime * (0.85f + 0.3f * NextUnit());
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_ || emissionRate <= 0.0f) return;
    // The fraction is carried over so low rates still emit: 10 per second over 0.25 s gives 2.5,
    // so 2 now and 0.5 kept, then 3 next time.
    emitCarry_ += emissionRate * seconds;
    const int count = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= static_cast<float>(count);
    Emit(count);
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds b = Bounds::FromCenterSize(transform().Position(), shapeBoxSize);
    // The factor 1.2 leaves a margin over the longest lifetime, 1.15 times the start value.
    b.Encapsulate(b.min + startVelocity * startLifetime * 1.2f);
    b.Encapsulate(b.max + startVelocity * startLifetime * 1.2f);
    for (const Particle& p : particles_)
        b.Encapsulate(p.position);
    return b;
}
