/*
 * Reads pool counts and capsule sizes from JSON and builds inactive passengers from them, sorted
 * into three pools under one manager object. Instantiating the registered prefab runs LoadPools
 * and then BuildManager, which fills each pool through FillPool and BuildPassenger. A bad field
 * ends the load with an error text, and then nothing is built. SeatsFor works from the same Pools
 * values, so the seats asked of a bus follow the configured counts.
 */
#include "busline/PassengerPrefabs.h"

#include <nlohmann/json.hpp>

#include "busline/BusNPC.h"
#include "busline/BusNPCManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Resources.h"

namespace {

// Lengths of the characters' animation states, seconds.
constexpr float kLoopSeconds = 1.0f;
constexpr float kStairsSeconds = 0.8f;
constexpr float kStandToSitSeconds = 1.0f;

// A negative result means that no layer has this name; the fixed number from BusNPC then stands
// in.
int PassengerLayer() {
    const int named = Layers::NameToLayer("Passenger");
    return named >= 0 ? named : BusNPC::kPassengerLayer;
}

// A missing key is a success that leaves `out` as it was, which is how the defaults in Pools
// survive a partial file. A key that is present must hold an integer of 0 or more: 3 passes, while
// 3.0 and -1 fail and leave `out` unchanged.
bool ReadCount(const nlohmann::json& json, const char* key, int& out, std::string& error) {
    if (!json.contains(key)) return true;
    const nlohmann::json& field = json[key];
    if (field.is_number_integer() && field.get<int>() >= 0) {
        out = field.get<int>();
        return true;
    }
    error = std::string("pools \"") + key + "\" is not a count of 0 or more";
    return false;
}

// Treats a missing key as ReadCount does. Whole numbers are accepted as well as fractions, so 2
// and 0.25 pass, but 0 fails because a capsule needs some extent.
bool ReadSize(const nlohmann::json& json, const char* key, float& out, std::string& error) {
    if (!json.contains(key)) return true;
    const nlohmann::json& field = json[key];
    if (field.is_number() && field.get<float>() > 0.0f) {
        out = field.get<float>();
        return true;
    }
    error = std::string("pools \"") + key + "\" is not a size above 0";
    return false;
}

const char* NameOf(PassengerPrefabs::Kind kind) {
    switch (kind) {
        case PassengerPrefabs::Kind::Elderly:
            return "Elderly";
        case PassengerPrefabs::Kind::Wheelchair:
            return "Wheelchair";
        case PassengerPrefabs::Kind::Normal:
            break;
    }
    return "Passenger";
}

// Appends without clearing, so the pool should come in empty. Numbering starts at 0 for each kind:
// three elderly passengers become Elderly_0 to Elderly_2.
void FillPool(std::vector<ObjectPtr<BusNPC>>& pool, PassengerPrefabs::Kind kind, int count,
              const PassengerPrefabs::Pools& pools, Transform& parent) {
    for (int i = 0; i < count; ++i) {
        std::string name = std::string(NameOf(kind)) + "_" + std::to_string(i);
        pool.push_back(PassengerPrefabs::BuildPassenger(kind, pools, parent, std::move(name)));
    }
}

}  // namespace

AnimatorController PassengerPrefabs::CharacterController() {
    AnimatorController controller;
    controller.states = {
        {"Idle", kLoopSeconds, true},      {"SittingIdle", kLoopSeconds, true},
        {"Walk", kLoopSeconds, true},      {"Wheelchair", kLoopSeconds, true},
        {"Stairs", kStairsSeconds, false}, {"StandToSit", kStandToSitSeconds, false}};
    controller.defaultState = "Idle";
    // Both non-looping states are left by exit time, with no condition to set. Without these
    // transitions a character would stay in Stairs or StandToSit after the clip has played.
    AnimatorTransition stepsDone;
    stepsDone.from = "Stairs";
    stepsDone.to = "Walk";
    stepsDone.hasExitTime = true;
    AnimatorTransition seated;
    seated.from = "StandToSit";
    seated.to = "SittingIdle";
    seated.hasExitTime = true;
    controller.transitions = {stepsDone, seated};
    return controller;
}

PassengerPrefabs::SeatsNeeded PassengerPrefabs::SeatsFor(const Pools& pools, bool canBeLowered,
                                                         bool hasPlatform) {
    SeatsNeeded needed;
    // With the default pools, a bus that kneels and has a platform needs 14 + 3 = 17 seats and 2
    // wheelchair places; a bus with neither needs 14 and 0.
    needed.seats = pools.normal + (canBeLowered ? pools.elderly : 0);
    needed.wheelchairPlaces = hasPlatform ? pools.wheelchair : 0;
    return needed;
}

std::optional<PassengerPrefabs::Pools> PassengerPrefabs::LoadPools(std::string_view contentPath,
                                                                   std::string& error) {
    // Emptied first so that a successful load does not leave the text of an earlier failure
    // behind.
    error.clear();
    const nlohmann::json* json = Resources::LoadJson(contentPath);
    if (!json || !json->is_object()) {
        error = "content \"" + std::string(contentPath) + "\" cannot be read as an object";
        return std::nullopt;
    }
    Pools pools;
    // The chain stops at the first bad field, so `error` names that one. Fields after it are not
    // read, which does no harm since the whole result is dropped.
    const bool good = ReadCount(*json, "normal", pools.normal, error) &&
                      ReadCount(*json, "elderly", pools.elderly, error) &&
                      ReadCount(*json, "wheelchair", pools.wheelchair, error) &&
                      ReadSize(*json, "radius", pools.radius, error) &&
                      ReadSize(*json, "height", pools.height, error) &&
                      ReadSize(*json, "wheelchairHeight", pools.wheelchairHeight, error);
    if (!good) {
        error = std::string(contentPath) + ": " + error;
        return std::nullopt;
    }
    return pools;
}

void PassengerPrefabs::Register() {
    // The lambda runs at each instantiation and not at registration, so a content error shows up
    // then, as a log entry and a null result.
    Resources::RegisterPrefab(kManagerPrefab,
                              [](std::string_view, Transform* parent) -> GameObject* {
                                  std::string error;
                                  std::optional<Pools> pools = LoadPools(kPoolsPath, error);
                                  if (!pools) {
                                      Debug::LogError("the passengers cannot be built: " + error);
                                      return nullptr;
                                  }
                                  return BuildManager(*pools, parent);
                              });
}

GameObject* PassengerPrefabs::BuildManager(const Pools& pools, Transform* parent) {
    // Declared before the first object is created and alive until the return, so its scope spans
    // adding the manager and filling all three pools.
    AwakeDeferral deferral;
    GameObject* root =
        parent ? GameObject::Create("BusNPCManager", *parent) : GameObject::Create("BusNPCManager");
    auto* manager = root->AddComponent<BusNPCManager>();
    FillPool(manager->normalPool, Kind::Normal, pools.normal, pools, root->transform());
    FillPool(manager->oldPool, Kind::Elderly, pools.elderly, pools, root->transform());
    FillPool(manager->wheelPool, Kind::Wheelchair, pools.wheelchair, pools, root->transform());
    return root;
}

BusNPC* PassengerPrefabs::BuildPassenger(Kind kind, const Pools& pools, Transform& parent,
                                         std::string name) {
    // Within BuildManager this nests in the outer deferral. For a direct call it covers the
    // character until its flags are set and it is inactive.
    AwakeDeferral deferral;
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->layer = PassengerLayer();
    const float height = kind == Kind::Wheelchair ? pools.wheelchairHeight : pools.height;
    auto* shape = object->AddComponent<CapsuleCollider>();
    shape->SetTrigger(true);
    shape->SetRadius(pools.radius);
    shape->SetHeight(height);
    // Half the height as centre puts the capsule's lower end at the object's origin: a height of
    // 1.75 gives y = 0.875, the wheelchair's 1.35 gives 0.675.
    shape->SetCenter({0.0f, height * 0.5f, 0.0f});
    object->AddComponent<Animator>()->SetController(CharacterController());
    auto* npc = object->AddComponent<BusNPC>();
    npc->isOld = kind == Kind::Elderly;
    npc->isOnWheel = kind == Kind::Wheelchair;
    // Comes last, when components and flags are complete, so that a pooled character needs no more
    // set-up than being switched on.
    object->SetActive(false);
    return npc;
}
