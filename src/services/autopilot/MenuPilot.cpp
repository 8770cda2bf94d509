/*
 * Works the menu screens as a state machine, from the profiles through the map and the loading
 * wait into the city, and later back to the menu. NextFrame advances its own clock and runs the
 * handler of the current phase only when controls_ is idle, so queued clicks and typing play out
 * before the screen is read again. Handlers queue input on controls_ and change phase through To,
 * which restarts the time that the limits are measured from. Fail stores the reason and enters a
 * phase in which nothing more is queued.
 */
#include "services/autopilot/MenuPilot.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "busline/LinesPanel.h"
#include "core/GameController.h"
#include "core/PauseOverlay.h"
#include "menus/Profiles.h"
#include "menus/SelectMap.h"
#include "menus/SingleAvatar.h"
#include "menus/UITutorialPopup.h"
#include "persistence/GameCity.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameFlow.h"

namespace {

/// Letters and digits only, lower case: "Harbor City" and "harborcity" match.
std::string Folded(const std::string& text) {
    std::string folded;
    for (char c : text) {
        // The cast matters: passing a negative char to isalnum or tolower is undefined behaviour.
        if (std::isalnum(static_cast<unsigned char>(c)))
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

/// The first object named `name` at or below `root`.
GameObject* Named(GameObject& root, const std::string& name) {
    // Searches depth first: the root itself, then the whole subtree of each child before the next
    // child.
    if (root.name == name) return &root;
    for (int i = 0; i < root.transform().ChildCount(); ++i) {
        if (GameObject* found = Named(*root.transform().GetChild(i)->gameObject(), name))
            return found;
    }
    return nullptr;
}

bool Shown(const GameObject* object) {
    // Null counts as not shown, so callers can pass optional references without a check of their
    // own.
    return object && object->ActiveInHierarchy();
}

template <class T>
bool Shown(const ObjectPtr<T>& component) {
    return component && Shown(component->gameObject());
}

/// The map's texts without their markup.
std::string Plain(const std::string& text) {
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        // The flag is set before the character is copied and cleared after, so both brackets are
        // dropped: "<b>Locked</b>" gives "Locked". An unclosed "<" drops the rest of the text.
        if (c == '<') inTag = true;
        if (!inTag) plain += c;
        if (c == '>') inTag = false;
    }
    return plain;
}

}  // namespace

MenuPilot::MenuPilot(std::string city) : city_(std::move(city)) {}

bool MenuPilot::Names(const GameCity& city, const std::string& wanted) {
    const std::string w = Folded(wanted);
    // Takes the part after the last slash: "cities/harborcity" gives "harborcity". Without a
    // slash, rfind returns npos, and npos + 1 wraps to 0, which keeps the whole string.
    const std::string file = city.cityFile.substr(city.cityFile.rfind('/') + 1);
    // A name with no letters or digits folds to nothing and is refused here, otherwise it would
    // match a city with an empty field.
    return !w.empty() && (w == Folded(city.cityName) || w == Folded(city.sceneName) ||
                          w == Folded(file) || w == Folded(city.cityFile));
}

void MenuPilot::To(Phase phase, float now) {
    phase_ = phase;
    phaseSince_ = now;
}

void MenuPilot::Fail(const std::string& reason) {
    failure_ = reason;
    phase_ = Phase::Failed;
}

void MenuPilot::News(const std::string& text) {
    news_ += text + "\n";
}

std::string MenuPilot::TakeNews() {
    std::string news;
    // Swapping empties news_, so each line is handed out once.
    news.swap(news_);
    return news;
}

void MenuPilot::OnProfiles(float now) {
    // Checked first, because a visible map means the profile step is over whichever way it went.
    if (SelectMap* map = FindObjectOfType<SelectMap>(); map && Shown(map->gameObject())) {
        To(Phase::Map, now);
        return;
    }
    // The screen is read once it shows its rows.
    Profiles* profiles = FindObjectOfType<Profiles>();
    if (!profiles || !profiles->profiles) return;
    GameObject* form = profiles->formPanel.Get();
    if (Shown(form)) {
        // The steps are queued in order and played over the coming frames. formFilled_ keeps a
        // later pass from typing the name a second time.
        if (!formFilled_) {
            // Into the name field, the name typed, a face chosen, Create.
            if (InputField* field = profiles->profileName.Get())
                controls_.Click(*field->gameObject());
            controls_.Type(kProfileName);
            const std::vector<SingleAvatar*> faces = form->GetComponentsInChildren<SingleAvatar>();
            // Takes the second face. With fewer than two, none is clicked.
            if (faces.size() > 1) controls_.Click(*faces[1]->gameObject());
            if (GameObject* create = Named(*form, "Create")) controls_.Click(*create);
            formFilled_ = true;
            madeProfile_ = true;
            News("menu: a new profile \"" + std::string(kProfileName) + "\"");
        } else if (Text* hint = profiles->inputHint.Get(); hint && !hint->text().empty()) {
            // Reached only after the queued Create click has played out, so a hint text now is the
            // form's answer. With no hint, the pilot keeps waiting until the menu's time limit.
            Fail("the new profile was refused: " + hint->text());
        }
        return;
    }
    // The stored profiles' rows; else the entry that opens the form.
    for (const ObjectPtr<RectTransform>& row : profiles->uiList) {
        if (!row || !Shown(row->gameObject())) continue;
        std::string name;
        if (GameObject* label = Named(*row->gameObject(), "Name"))
            if (Text* text = label->GetComponent<Text>()) name = text->text();
        News("menu: the stored profile \"" + name + "\"");
        controls_.Click(*row->gameObject());
        // Only the first shown row is clicked.
        return;
    }
    // The form is filled in on a later pass, once it is seen to be open.
    if (GameObject* entry = profiles->newProfileButton.Get(); Shown(entry)) controls_.Click(*entry);
}

void MenuPilot::OnMap(float now) {
    SelectMap* map = FindObjectOfType<SelectMap>();
    GameCity* shown = map ? map->ShownCity() : nullptr;
    if (!shown) return;
    if (!Names(*shown, city_)) {
        // Next until the card shows the city, once round at most.
        if (paged_ > map->CityCount()) {
            Fail("no city \"" + city_ + "\" on the map");
            return;
        }
        // Counted even if there is no next button, so the search still ends. With 3 cities, Next
        // is clicked at most four times before the pilot gives up.
        ++paged_;
        if (Button* next = map->nextButton.Get()) controls_.Click(*next->gameObject());
        return;
    }
    // A visible Drive button means the city is open, so buying is considered only without it.
    if (Shown(map->selectCityButton)) {
        News("menu: " + shown->cityName + " on the map, Drive");
        controls_.Click(*map->selectCityButton->gameObject());
        To(Phase::Loading, now);
        return;
    }
    Button* unlock = map->unlockButton.Get();
    const std::string reason = map->lockReason ? Plain(map->lockReason->text()) : "";
    if (!boughtTried_ && unlock && Shown(unlock->gameObject()) && unlock->IsInteractable()) {
        News("menu: buying " + shown->cityName + " for " + std::to_string(shown->coinPrice) +
             " coins");
        controls_.Click(*unlock->gameObject());
        // Allows one purchase. The next idle pass looks at the card again: it either finds the
        // Drive button or falls through to the failure below with the map's reason.
        boughtTried_ = true;
        return;
    }
    Fail("the map does not open " + shown->cityName + ": " +
         (reason.empty() ? "its Drive button is not shown" : reason));
}

void MenuPilot::WhileLoading(float now) {
    const GameController* game = GameController::GetInstance();
    const LinesPanel* lines = FindObjectOfType<LinesPanel>();
    // Also true before the loading scene has appeared, so it counts only together with the other
    // signs of a finished city.
    const bool loadingGone = !SceneManager::GetSceneByName(GameFlow::kLoadingScene);
    if (game && game->isGUILoaded && loadingGone && lines && Shown(lines->content.Get())) {
        News("menu: the city is up and the bus is handed over");
        To(Phase::InCity, now);
        return;
    }
    // The menu scene may still be there just after the Drive click, so its presence counts as a
    // return only after the first second.
    if (SceneManager::GetSceneByName(GameFlow::kMenuScene) && now - phaseSince_ > 1.0f) {
        Fail("the loading screen went back to the menu");
        return;
    }
    if (now - phaseSince_ > kMostLoadingSeconds) Fail("the city did not finish loading");
}

void MenuPilot::Leave() {
    // Lets WhileLeaving tap Esc again. Leave only changes the phase, and the input itself comes
    // from the NextFrame calls that follow.
    paused_ = false;
    To(Phase::Leaving, clock_);
}

void MenuPilot::WhileLeaving(float now) {
    // Tested before the time limit, so an arrival noticed late still counts as success.
    if (SceneManager::GetSceneByName(GameFlow::kMenuScene) && FindObjectOfType<Profiles>(true)) {
        News("menu: back at the menu");
        To(Phase::AtMenu, now);
        return;
    }
    if (now - phaseSince_ > kMostMenuSeconds) {
        Fail("the pause overlay did not lead back to the menu");
        return;
    }
    PauseOverlay* overlay = FindObjectOfType<PauseOverlay>();
    if (!overlay) return;
    if (!Shown(overlay->pauseOverlay.Get())) {
        // Esc is tapped once per departure. While the overlay is not up, before or after the menu
        // click, the pilot just waits instead of pressing Esc again.
        if (!paused_) {
            controls_.Tap(KeyCode::Escape);
            paused_ = true;
            News("menu: Esc pauses the game");
        }
        return;
    }
    // Repeated on each idle pass with the overlay shown, until the menu scene is found.
    if (Button* menu = overlay->menuButton.Get()) controls_.Click(*menu->gameObject());
}

bool MenuPilot::HintShown() {
    const UITutorialPopup* popup = FindObjectOfType<UITutorialPopup>();
    return popup && popup->IsShown();
}

void MenuPilot::DismissHint() {
    UITutorialPopup* popup = FindObjectOfType<UITutorialPopup>();
    if (!popup || !popup->IsShown()) return;
    // The hint's data is needed only for the news line. The popup is clicked away without it too.
    if (const TutorialData* hint = popup->Current())
        News("menu: the tutorial's hint \"" + hint->id + "\" read and clicked away");
    controls_.Click(*popup->gameObject());
}

InputFrame MenuPilot::NextFrame() {
    // The pause stops the game's clock; the menu's own time runs on.
    clock_ += Time::UnscaledDeltaTime();
    const float now = clock_;
    // Handlers judge what the screen shows, so they must not run while earlier clicks are still
    // being played.
    if (controls_.Idle()) {
        switch (phase_) {
            case Phase::Profiles:
                OnProfiles(now);
                break;
            case Phase::Map:
                OnMap(now);
                break;
            case Phase::Loading:
                WhileLoading(now);
                break;
            case Phase::Leaving:
                WhileLeaving(now);
                break;
            case Phase::InCity:
                DismissHint();
                break;
            case Phase::AtMenu:
            case Phase::Failed:
                break;
        }
        // Reads phase_ after the handler has run, so a pass that has just pressed Drive is not
        // failed here. To restarts the time between the two screens, which gives each its own 60
        // seconds.
        if ((phase_ == Phase::Profiles || phase_ == Phase::Map) &&
            now - phaseSince_ > kMostMenuSeconds)
            Fail("the menu did not lead into the city");
    }
    return controls_.NextFrame();
}
