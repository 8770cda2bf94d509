/*
 * Shows one bus line as a selectable row and keeps its look in step with the focused line. Refresh
 * fills the texts and decides whether the row is locked. Switching the toggle on only announces
 * the line through GameEvents; the row changes when the focus event comes back to
 * HandleOnBusLineFocus, which each enabled row hears, so the others drop their focus in the same
 * pass. Trigger turns the resulting state into pictures and animation.
 */
#include "busline/UILine.h"

#include <cstdio>

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "persistence/GameProfiles.h"
#include "persistence/ProfileInPlay.h"
#include "persistence/SingleTruck.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

// Without a profile the player counts as level 1, so lines that need no more than that stay open.
int ProfileLevel() {
    const GameProfiles::GameProfile* profile = ProfileInPlay::Profile();
    return profile ? profile->GetLevel() : 1;
}

void SetText(const ObjectPtr<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void UILine::Awake() {
    // Has to be set before OnEnable, which subscribes to this toggle.
    toggle = GetComponent<Toggle>();
    animator = gameObject();
}

void UILine::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineFocus, this, &UILine::HandleOnBusLineFocus);
    if (Toggle* t = toggle.Get())
        connections_.Connect(t->onValueChanged, this, &UILine::HandleToggleChanged);
}

void UILine::OnDisable() {
    connections_.DisconnectAll();
}

void UILine::Trigger(const char* name) {
    lastTrigger_ = name;
    // The row's look follows its state: focused rows lit, locked ones
    // padlocked.
    const std::string state = name;
    // The name is held as a std::string, so these tests compare text and not pointers.
    if (Image* look = frame.Get())
        look->sprite = state == kActive || state == kDisabledSelected ? "row_active" : "row";
    if (GameObject* lock = lockIcon.Get())
        lock->SetActive(state == kDisabled || state == kDisabledSelected);
    if (GameObject* target = animator.Get())
        if (Animator* animation = target->GetComponent<Animator>()) animation->SetTrigger(name);
}

void UILine::Refresh() {
    const BusLine* line = busLine.Get();
    if (!line) return;
    SetText(lineNumber, line->busName);
    SetText(reqLevel, "");
    const std::string last = line->GetLastBusStopName();
    SetText(terminus, last.empty() ? std::string() : "to " + last);
    SetText(details, Details(*line));
    if (Image* b = badge.Get()) b->color = BadgeColour(*line);
    const SingleTruck* truck = GameController::CurrentTruck();
    // The size of the bus is tested before the level: a truck with 20 places on a line that needs
    // 30 shows "New Bus" whatever the level. Without a truck only the level decides.
    if (truck && truck->passengersNumber < line->passengersReq) {
        SetText(reqLevel, "New Bus");
        Trigger(kDisabled);
        isLocked = true;
    } else if (ProfileLevel() >= line->LevelReq()) {
        Trigger(kInactive);
        isLocked = false;
    } else {
        SetText(reqLevel, "Level " + std::to_string(line->LevelReq()));
        Trigger(kDisabled);
        isLocked = true;
    }
    isActive = false;
    const bool night = line->dayCycle == BusLine::DayCycle::NIGHT;
    if (GameObject* icon = dayIcon.Get()) icon->SetActive(!night);
    if (GameObject* icon = nightIcon.Get()) icon->SetActive(night);
}

std::string UILine::Details(const BusLine& line) {
    int stops = 0;
    for (const ObjectPtr<BusStop>& stop : line.busStops)
        if (stop && !stop->isTerminal) ++stops;
    float metres = 0.0f;
    // Legs are added up in metres, so 1200 and 2300 give "3.5 km". A total of zero leaves the
    // length out of the text.
    for (const BusLine::BusLineRoute& leg : line.busLineRoutes)
        metres += leg.distance;
    char length[32];
    std::snprintf(length, sizeof length, "%.1f km", static_cast<double>(metres) / 1000.0);
    std::string text = std::to_string(stops) + (stops == 1 ? " stop" : " stops");
    if (metres > 0.0f) text += std::string(" \u00b7 ") + length;
    text += " \u00b7 level " + std::to_string(line.LevelReq());
    if (line.passengersReq > 0) text += " \u00b7 " + std::to_string(line.passengersReq) + " places";
    return text;
}

glm::vec4 UILine::BadgeColour(const BusLine& line) {
    if (line.dayCycle == BusLine::DayCycle::NIGHT) return {0.2f, 0.24f, 0.5f, 1.0f};
    static constexpr glm::vec4 kColours[] = {
        {0.16f, 0.47f, 0.88f, 1.0f}, {0.2f, 0.62f, 0.33f, 1.0f},  {0.85f, 0.3f, 0.24f, 1.0f},
        {0.55f, 0.32f, 0.78f, 1.0f}, {0.92f, 0.52f, 0.14f, 1.0f}, {0.1f, 0.58f, 0.6f, 1.0f}};
    // The colour depends only on the name, so a day line keeps it between refreshes. Unsigned
    // overflow wraps harmlessly. For "12" the hash is 49 * 31 + 50 = 1569, and 1569 % 6 picks
    // index 3; an empty name picks index 0.
    unsigned hash = 0;
    for (const char c : line.busName)
        hash = hash * 31u + static_cast<unsigned char>(c);
    return kColours[hash % (sizeof kColours / sizeof kColours[0])];
}

void UILine::HandleToggleChanged(bool isOn) {
    if (isOn) CheckToggle();
}

void UILine::CheckToggle() {
    if (GameEvents* events = GameEvents::GetInstance()) events->BusLineFocus(busLine.Get());
}

void UILine::SelectLine() {
    if (GameEvents* events = GameEvents::GetInstance()) events->BusLineSelected(busLine.Get());
}

void UILine::Disactivate() {
    isActive = false;
    Trigger(kInactive);
}

void UILine::HandleOnBusLineFocus(BusLine* line) {
    // A null line takes the focus from each row, even one that has no line itself.
    isActive = line && busLine == line;
    if (isActive) {
        Trigger(isLocked ? kDisabledSelected : kActive);
    } else {
        Trigger(isLocked ? kDisabled : kInactive);
    }
    // Set without notifying, or switching the toggle on here would announce the focus again and
    // loop.
    if (Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(isActive);
}
