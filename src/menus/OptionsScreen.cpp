/*
 * Opens and closes the popup window and keeps the world frozen in between. The options event, the
 * options key, the Close button and the scope's cancel all end in Open() or Close(), which do
 * nothing twice: a second Open() at most changes the tab. `froze_` and `timeScaleBefore_` carry
 * the time scale from the opening to the closing.
 */
#include "menus/OptionsScreen.h"

#include "hubs/HudEvents.h"
#include "menus/ui/PopupTabs.h"
#include "persistence/GameSettingsGraphicsQuality.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/Text.h"
#include "vehicle/DesktopBindings.h"

OptionsScreen* OptionsScreen::Find() {
    GameObject* root = GameObject::Find(kObjectName);
    return root ? root->GetComponent<OptionsScreen>() : nullptr;
}

void OptionsScreen::OnEnable() {
    connections_.Connect(HudEvents::OnShowOptionsAction, this, &OptionsScreen::HandleOnShowOptions);
    BindControls();
}

void OptionsScreen::OnDisable() {
    connections_.DisconnectAll();
    UnbindControls();
    // An open popup is closed here so that disabling it does not leave the time scale at 0.
    if (IsOpen()) Close();
}

// Remembers the objects it listens to in boundClose_ and boundScope_, so the listeners are later
// removed from those even if the public fields have been given others. Unbinding first keeps a
// repeated call from adding a second listener.
void OptionsScreen::BindControls() {
    UnbindControls();
    boundClose_ = closeButton;
    boundScope_ = scope;
    if (Button* close = boundClose_.Get())
        closeToken_ = close->onClick.AddListener([this] { Close(); });
    if (NavigationScope* keys = boundScope_.Get())
        cancelToken_ = keys->onCancel.AddListener([this] { HandleCancel(); });
}

void OptionsScreen::UnbindControls() {
    if (Button* close = boundClose_.Get()) close->onClick.RemoveListener(closeToken_);
    if (NavigationScope* keys = boundScope_.Get()) keys->onCancel.RemoveListener(cancelToken_);
    // Clearing these makes another unbind harmless, as the old tokens are then not used again.
    boundClose_ = nullptr;
    boundScope_ = nullptr;
}

void OptionsScreen::Update() {
    // The options key works over any menu; a pad button given to it only
    // where no menu has the keys (on a menu the pad moves the focus).
    const KeyCode key = DesktopBindings::Key(DesktopBindings::Action::Options);
    if ((key != KeyCode::None && Input::GetKeyDown(key)) ||
        DesktopBindings::ActionDown(DesktopBindings::Action::Options)) {
        if (IsOpen()) {
            Close();
        } else {
            Open();
        }
        // The press is used up by the toggle, so a popup opened in this frame does not step its
        // tabs as well.
        return;
    }
    // A control that has taken the keys keeps Page Up and Page Down from changing the tab; the
    // options key above is not held back by this.
    if (!IsOpen() || (scope && scope->keysToControl)) return;
    if (Input::GetKeyDown(KeyCode::PageUp) || Input::GetButtonDown("PadLeftShoulder")) StepTab(-1);
    if (Input::GetKeyDown(KeyCode::PageDown) || Input::GetButtonDown("PadRightShoulder"))
        StepTab(1);
}

bool OptionsScreen::IsOpen() const {
    const GameObject* popup = window.Get();
    return popup && popup->activeSelf();
}

void OptionsScreen::Open(const std::string& tab) {
    GameObject* popup = window.Get();
    if (!popup) return;
    const bool wasOpen = IsOpen();
    popup->SetActive(true);
    if (PopupTabs* pages = tabs.Get(); pages && !tab.empty()) pages->SelectTab(tab);
    if (wasOpen) return;
    // Must come after the wasOpen test: a second Open() would find the scale at 0, clear froze_
    // and leave Close() with nothing to restore.
    froze_ = Time::TimeScale() > 0.0f;
    if (froze_) {
        timeScaleBefore_ = Time::TimeScale();
        Time::SetTimeScale(0.0f);
    }
    openChanged.Invoke(true);
}

void OptionsScreen::Close() {
    GameObject* popup = window.Get();
    if (!popup || !popup->activeSelf()) return;
    // Pending quality choices are applied before the window is hidden and the store is saved.
    ApplyPendingChanges();
    popup->SetActive(false);
    // Gives back only what Open() took: from 1 it goes to 0 and back to 1, while a world already
    // at 0 stays there. A scale that something else has meanwhile made non-zero is left alone.
    if (froze_ && Time::TimeScale() == 0.0f) Time::SetTimeScale(timeScaleBefore_);
    froze_ = false;
    OrvPlayerPrefs::Save();
    openChanged.Invoke(false);
}

void OptionsScreen::HandleCancel() {
    if (scope && scope->keysToControl) return;
    Close();
}

void OptionsScreen::StepTab(int steps) {
    PopupTabs* pages = tabs.Get();
    if (!pages || pages->entries.empty()) return;
    const int count = static_cast<int>(pages->entries.size());
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (pages->entries[static_cast<std::size_t>(i)].Panel() == pages->SelectedPanel()) at = i;
    }
    // Adding count before the second remainder keeps the index positive: with 5 tabs, -1 from tab
    // 0 gives (-1 + 5) % 5 = 4, and +1 from tab 4 gives 0. If no entry matches the selected panel,
    // the step starts from tab 0.
    const int next = ((at + steps) % count + count) % count;
    pages->SelectTab(pages->entries[static_cast<std::size_t>(next)]);
}

void OptionsScreen::ApplyPendingChanges() {
    GameObject* popup = window.Get();
    if (!popup) return;
    for (GameSettingsGraphicsQuality* choice :
         popup->GetComponentsInChildren<GameSettingsGraphicsQuality>(true))
        choice->ApplyPendingNow();
}
