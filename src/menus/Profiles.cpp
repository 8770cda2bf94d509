/*
 * Runs the profiles screen: the list of rows, the form for a new profile, and the way on to the
 * map. Start() borrows the store from the game controller, and Refresh() rebuilds the rows from it
 * after each change. City and avatar choices arrive as events and wait in selectedCity and
 * selectedAvatar until CheckInputs() accepts the name and New() uses them. A created profile
 * becomes the current one before the map is shown.
 */
#include "menus/Profiles.h"

#include <algorithm>

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "menus/ProfileButton.h"
#include "menus/UIMenu.h"
#include "persistence/GameCity.h"
#include "persistence/OrvPaymentSystem.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Compares with the ASCII blanks only, so the bytes of a multi-byte UTF-8 character are not
// mistaken for blanks.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string Trimmed(const std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    // The reverse search's base() is one past the last non-blank: "  ab " gives first = 2 and last
    // = 4. For text of blanks only, first is the end and last the beginning, so the test below
    // yields an empty string.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

void SetShown(const ObjectPtr<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Counts UTF-8 code points by skipping continuation bytes, which have the form 10xxxxxx: "Zoë" has
// 4 bytes and counts as 3. An accent stored as a code point of its own counts separately.
int Profiles::Characters(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Returns the text for the form's hint, empty when the name is fine. Blanks around the name do not
// save it from being empty, yet they count towards the limit.
std::string Profiles::NameProblem(const std::string& name) {
    if (Trimmed(name).empty()) return "Type a name for the profile.";
    if (Characters(name) > kNameLimit)
        return "A name has at most " + std::to_string(kNameLimit) + " characters.";
    return "";
}

void Profiles::OnEnable() {
    connections_.Connect(GameEvents::OnActivateCityAction, this, &Profiles::ActivateCity);
    connections_.Connect(GameEvents::OnActivateAvatarAction, this, &Profiles::ActivateAvatar);
    GameController* game = GameController::GetInstance();
    if (game && game->showSelectMap) {
        // The request is good for one showing: left set, it would send the player to the map each
        // time this screen is enabled.
        game->showSelectMap = false;
        ShowMap();
    }
}

void Profiles::OnDisable() {
    connections_.DisconnectAll();
}

void Profiles::Start() {
    // The controller keeps ownership of the store; this is a plain pointer into it. Without a
    // controller there is no rebinding, and the methods below test for null.
    if (GameController* game = GameController::GetInstance()) profiles = game->gameProfiles.get();
    Refresh();
}

void Profiles::ActivateCity(GameCity* city) {
    selectedCity = city;
}

void Profiles::ActivateAvatar(const std::string& avatar) {
    selectedAvatar = avatar;
}

// Throws all rows away and builds them anew, so pointers to old rows must not be kept across a
// call. Without a store it still clears the list and shows the empty hint.
void Profiles::Refresh() {
    for (const ObjectPtr<RectTransform>& row : uiList) {
        if (row) GameObject::Destroy(row->gameObject());
    }
    uiList.clear();
    const std::size_t count = profiles ? profiles->GetProfiles().size() : 0;
    SetShown(newProfileButton, count < static_cast<std::size_t>(kMostProfiles));
    SetShown(emptyHint, count == 0);
    if (!profiles) return;
    // Rows go under this object itself when no list content is set.
    GameObject* content = rowsContent ? rowsContent.Get() : gameObject();
    for (const std::shared_ptr<GameProfiles::GameProfile>& profile : profiles->GetProfiles()) {
        GameObject* row = Resources::Instantiate(profilePrefab, &content->transform());
        if (!row) continue;
        row->transform().SetLocalScale(glm::vec3(1.0f));
        auto* layout = row->GetComponent<RectTransform>();
        if (layout) {
            // Rows stack downwards from the top of their list.
            layout->anchorMin = layout->anchorMax = layout->pivot = glm::vec2(0.5f, 1.0f);
            // uiList does not hold this row yet, so its size is the row's index: with rows 100
            // high, the first is at 0, the second at -112 and the third at -224.
            layout->anchoredPosition = {
                0.0f, -static_cast<float>(uiList.size()) * (layout->sizeDelta.y + 12.0f)};
        }
        uiList.emplace_back(layout);
        auto* button = row->GetComponent<ProfileButton>();
        if (!button) continue;
        button->profile = profile;
        button->deleteConfirm = deleteConfirm;
        button->deleteConfirmButton = deleteConfirmButton;
        button->deleteConfirmText = deleteConfirmText;
        button->profiles = this;
        // Needed although enabling refreshes a row too, because the profile and dialog fields have
        // only now been set.
        button->Refresh();
    }
}

// Shows the verdict on the name either way, which also clears an earlier message, and goes on to
// New() only when there is no problem.
void Profiles::CheckInputs() {
    const std::string name = profileName ? profileName->text() : "";
    const std::string problem = NameProblem(name);
    if (Image* background = inputBg.Get())
        background->sprite = problem.empty() ? inputValueOk : inputValueInvalid;
    if (Text* hint = inputHint.Get()) hint->SetText(problem);
    if (!problem.empty()) return;
    New();
}

// Checks the number of profiles but not the name, so the form has to come through CheckInputs().
// City and avatar may be unset; an empty name is then stored for them.
void Profiles::New() {
    if (!profiles) return;
    if (profiles->GetProfiles().size() >= static_cast<std::size_t>(kMostProfiles)) {
        // The entry is hidden then; a form left open is refused all the same.
        if (Text* hint = inputHint.Get())
            hint->SetText("There are already " + std::to_string(kMostProfiles) +
                          " profiles: delete one first.");
        return;
    }
    const std::string name = profileName ? profileName->text() : "";
    std::shared_ptr<GameProfiles::GameProfile> profile =
        profiles->CreateSlot(name, selectedCity ? selectedCity->cityName : "", selectedAvatar);
    if (!profile) {
        // The store could not keep it: no coins, no profile to play.
        if (Text* hint = inputHint.Get()) hint->SetText("The profile could not be saved.");
        Debug::LogError("the new profile \"" + name + "\" could not be stored");
        return;
    }
    if (GameController* game = GameController::GetInstance()) {
        // addCoins() is given no profile, so the new one has to be current before the starting
        // coins are paid in.
        game->SetSlot(profile, false);
        OrvPaymentSystem::getInstance().addCoins(startCoins);
    }
    Refresh();
    ShowMap();
}

// `profile` must still be alive on entry and must not be used afterwards. The rows are rebuilt and
// the dialog hidden even when there was nothing to remove.
void Profiles::RemoveProfile(const GameProfiles::GameProfile* profile) {
    if (profiles && profile) profiles->RemoveProfile(profile);
    Refresh();
    SetShown(deleteConfirm, false);
}

void Profiles::ShowMap() {
    // Puts the list back in place of the form, so a return from the map does not land on a
    // half-used form.
    CloseForm();
    if (UIMenu* menu = UIMenu::GetInstance()) {
        menu->Show(UIMenu::Screens::MAP);
    } else {
        SetShown(map, true);
    }
}

// Resets the verdict of the last attempt, but leaves the typed name and the chosen city and avatar
// as they were.
void Profiles::OpenForm() {
    SetShown(listPanel, false);
    SetShown(formPanel, true);
    if (Image* background = inputBg.Get()) background->sprite = inputValueOk;
    if (Text* hint = inputHint.Get()) hint->SetText("");
}

void Profiles::CloseForm() {
    SetShown(formPanel, false);
    SetShown(listPanel, true);
}
