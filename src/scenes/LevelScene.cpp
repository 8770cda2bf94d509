/*
 * Takes a level from its text form to a running level around the player's bus. `Parse` resolves
 * the text to a mode and level, `CityOf` tells which city has to be loaded first, and `Add` then
 * sets the current mode, equips the bus, creates the referee and overlay objects and begins the
 * level. `Add` relies on the city and the bus being there already.
 */
#include "scenes/LevelScene.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "busline/LevelFinish.h"
#include "busline/LevelPlay.h"
#include "busline/view/LevelOverlay.h"
#include "core/Levels.h"
#include "core/Modes.h"
#include "core/SingleLevel.h"
#include "core/SingleMode.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/ui/Canvas.h"
#include "scenes/LevelCourse.h"
#include "vehicle/RainFollower.h"
#include "vehicle/Vehicle.h"

namespace {

constexpr int kUiLayer = 5;
/// The check points sit this far inside the body's corners, metres.
constexpr float kCheckInsetMetres = 0.3f;
constexpr float kCheckSizeMetres = 0.2f;

}  // namespace

bool LevelScene::Parse(const std::string& text, Choice& choice, std::string& error) {
    const std::size_t colon = text.find(':');
    int number = 0;
    const char* digits = colon == std::string::npos ? nullptr : text.data() + colon + 1;
    const char* end = text.data() + text.size();
    // The whole rest of the text must be the number: "parking_school:3x" stops at the "x" and is
    // refused, as are a missing colon and nothing after it. `from_chars` skips no leading spaces,
    // so "parking_school: 3" is refused too.
    if (!digits || digits == end || std::from_chars(digits, end, number).ptr != end) {
        error = "a level is given as MODE:N, e.g. parking_school:1 (not \"" + text + "\")";
        return false;
    }
    const std::string name = text.substr(0, colon);
    choice.mode = Modes::Find(name);
    if (!choice.mode) {
        std::string known;
        for (const SingleMode* mode : Modes::getObjects())
            known += (known.empty() ? "" : ", ") + mode->name;
        error = "there is no level mode \"" + name + "\" (the modes: " + known + ")";
        return false;
    }
    choice.level = choice.mode->LevelAt(number);
    if (!choice.level) {
        error = "the mode " + name + " has levels 1 to " +
                std::to_string(choice.mode->levels.size()) + ", not " + std::to_string(number);
        return false;
    }
    return true;
}

// Reads the whole course to get one field, so a fault anywhere in the course fails this as well.
// `choice.level` must be set; it is not tested here.
bool LevelScene::CityOf(const Choice& choice, std::string& city, std::string& error) {
    LevelCourse::Course course;
    if (!LevelCourse::Load(choice.level->number, course, error)) return false;
    city = course.city;
    return true;
}

void LevelScene::AddCheckPoints(Vehicle& bus) {
    // The bounds start inside out, so the first box replaces both. If there is no box, min stays
    // above max, which the test after the loop uses to leave without adding points.
    glm::vec3 min(std::numeric_limits<float>::max());
    glm::vec3 max(-std::numeric_limits<float>::max());
    Transform* colliders = bus.transform().Find("Colliders");
    if (!colliders) return;
    for (BoxCollider* box : colliders->gameObject()->GetComponentsInChildren<BoxCollider>()) {
        // Only the box's own local position and centre are added up, so the bounds are in the
        // bus's frame as long as "Colliders" sits unturned at the bus's origin with the boxes
        // directly below it.
        const glm::vec3 centre = box->transform().LocalPosition() + box->Center();
        min = glm::min(min, centre - box->Size() * 0.5f);
        max = glm::max(max, centre + box->Size() * 0.5f);
    }
    if (min.x > max.x) return;
    // The folder hangs on the bus itself, not on "Colliders", so the small triggers never become
    // part of the measured body.
    GameObject* folder = GameObject::Create("CheckPoints", bus.transform());
    folder->layer = bus.gameObject()->layer;
    const float y = min.y + 0.5f;
    // Two x values by three z values give the six points. A body from -1.25 to 1.25 across and -6
    // to 6 along gets x = ±0.95 and z = -5.7, 0 and 5.7.
    for (const float x : {min.x + kCheckInsetMetres, max.x - kCheckInsetMetres}) {
        for (const float z :
             {min.z + kCheckInsetMetres, (min.z + max.z) * 0.5f, max.z - kCheckInsetMetres}) {
            GameObject* point = GameObject::Create("Check", folder->transform());
            point->tag = LevelFinish::kCheckTag;
            point->layer = folder->layer;
            point->transform().SetLocalPosition({x, y, z});
            auto* trigger = point->AddComponent<BoxCollider>();
            trigger->SetSize(glm::vec3(kCheckSizeMetres));
            trigger->SetTrigger(true);
        }
    }
}

bool LevelScene::Add(const Choice& choice, Vehicle& bus, Parts& parts, std::string& error) {
    if (!choice.mode || !choice.level) {
        error = "no level was chosen";
        return false;
    }
    // Done before `Begin`, so the course builder is known by the time the level's prefab is asked
    // for.
    LevelCourse::RegisterPrefab();
    Modes::currentMode = choice.mode;
    AddCheckPoints(bus);
    GameObject* levels = GameObject::Create(Levels::kObjectName);
    levels->AddComponent<Levels>();
    parts.play = levels->AddComponent<LevelPlay>();
    GameObject* canvas = GameObject::Create("LevelOverlay");
    canvas->layer = kUiLayer;
    canvas->AddComponent<Canvas>();
    parts.overlay = canvas->AddComponent<LevelOverlay>();
    LevelCourse::Course course;
    // This load serves only the overlay's title. If it fails the title is left alone, and `Begin`
    // below decides whether the level can start.
    if (LevelCourse::Load(choice.level->number, course, error))
        parts.overlay->title = choice.mode->title + " " + std::to_string(choice.level->showNumber) +
                               ": " + course.title;
    if (!parts.play->Begin(*choice.level)) {
        error = "the course of level " + std::to_string(choice.level->number) + " cannot be built";
        return false;
    }
    if (choice.mode->difficulty == Modes::ModeTypes::WEATHER) {
        // Rain from the first moment to the last: no weather draws.
        if (RainFollower* rain = FindObjectOfType<RainFollower>()) {
            // Running routines are stopped first, so none of them can change the rain after it is
            // turned on, and anything `RainActivate` starts is not stopped with them.
            rain->StopAllRoutines();
            rain->RainActivate();
        }
    }
    return true;
}
