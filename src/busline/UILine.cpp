#include "busline/UILine.h"

#include "busline/BusLine.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "persistence/GameProfiles.h"
#include "persistence/ProfileInPlay.h"
#include "persistence/SingleTruck.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

int ProfileLevel() {
    const GameProfiles::GameProfile* profile = ProfileInPlay::Profile();
    return profile ? profile->GetLevel() : 1;
}

void SetText(const ObjectPtr<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void UILine::Awake() {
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
    if (GameObject* target = animator.Get())
        if (Animator* animation = target->GetComponent<Animator>()) animation->SetTrigger(name);
}

void UILine::Refresh() {
    const BusLine* line = busLine.Get();
    if (!line) return;
    SetText(lineNumber, line->busName);
    const SingleTruck* truck = GameController::CurrentTruck();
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
    isActive = line && busLine == line;
    if (isActive) {
        Trigger(isLocked ? kDisabledSelected : kActive);
    } else {
        Trigger(isLocked ? kDisabled : kInactive);
    }
    if (Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(isActive);
}
