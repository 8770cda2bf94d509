/*
 * Boils the running game down to one 64-bit number and a readable line. Now walks the object trees
 * of the scenes depth first, feeding names, active flags and local poses into a single running
 * hash, then adds the frame count, the wallet and the figures of the game, bus and line. The hash
 * depends on the order of feeding, so two runs match only if scenes, roots and children also come
 * in the same order.
 */
#include "services/autopilot/WorldDigest.h"

#include <cstdio>
#include <cstring>

#include "busline/BusLine.h"
#include "core/GameController.h"
#include "persistence/OrvPaymentSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "vehicle/Vehicle.h"

namespace {

/// FNV-1a, 64 bits.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 1099511628211ull;
        }
    }
    // Hashes the value's bytes as they lie in memory, so T must have no padding, and floats count
    // bit for bit: 0.0f and -0.0f give different hashes.
    template <class T>
    void Value(const T& value) {
        Bytes(&value, sizeof value);
    }
    void Vec(const glm::vec3& v) {
        Value(v.x);
        Value(v.y);
        Value(v.z);
    }
    std::uint64_t Hash() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// Local poses are enough, since the parents' poses go into the same hash. Inactive objects are
// walked too.
void HashTree(const GameObject& object, Hasher& hasher) {
    hasher.Bytes(object.name.data(), object.name.size());
    hasher.Value(object.activeSelf());
    const Transform& t = object.transform();
    hasher.Vec(t.LocalPosition());
    const glm::quat r = t.LocalRotation();
    hasher.Value(r.x);
    hasher.Value(r.y);
    hasher.Value(r.z);
    hasher.Value(r.w);
    for (int i = 0; i < t.ChildCount(); ++i)
        HashTree(*t.GetChild(i)->gameObject(), hasher);
}

}  // namespace

WorldDigest WorldDigest::Now() {
    Hasher hasher;
    for (Scene* scene : SceneManager::AllScenes()) {
        for (int i = 0; i < scene->RootCount(); ++i)
            HashTree(*scene->Root(i), hasher);
    }
    WorldDigest digest;
    char text[256];
    const GameController* game = GameController::GetInstance();
    const Vehicle* bus = game ? game->currentVehicle.Get() : nullptr;
    const BusLine* line = game ? game->currentLine.Get() : nullptr;
    const glm::vec3 at = bus ? bus->transform().Position() : glm::vec3(0.0f);
    const int coins = OrvPaymentSystem::getInstance().getCoins();
    // With the frame number in the hash, two runs can only match when compared at the same frame.
    hasher.Value(Time::FrameCount());
    hasher.Value(coins);
    if (game) {
        hasher.Value(game->time);
        hasher.Value(game->satisfaction);
        hasher.Value(game->lineMaxPassangers);
    }
    if (bus) hasher.Value(bus->totalPassangers);
    if (line) hasher.Value(line->currentBusStop);
    // A long line name is cut to fit the buffer. The text is rounded to two decimals, so two
    // digests can read alike and still differ in hash.
    std::snprintf(text, sizeof text,
                  "frame %llu, game time %.2f s, bus at (%.2f, %.2f, %.2f), line %s stop %d, "
                  "passengers %d, coins %d",
                  static_cast<unsigned long long>(Time::FrameCount()), Time::GameTime(), at.x, at.y,
                  at.z, line ? line->busName.c_str() : "-", line ? line->currentBusStop : -1,
                  bus ? bus->totalPassangers : 0, coins);
    digest.summary = text;
    digest.hash = hasher.Hash();
    return digest;
}

std::string WorldDigest::ToText() const {
    char hex[24];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return summary + " hash " + hex;
}
