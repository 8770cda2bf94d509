/*
 * Builds the key page and runs its wait for a new key. A cap's click enters BeginCapture, Update
 * then watches for the next key press, and Assign offers that key to DesktopBindings and reports
 * the outcome. `capturing_` is the whole state of the wait, with Action::Count meaning none.
 * CancelCapture is the common way out, for success and refusal as well, because it also returns
 * the keys to the navigation scope. The bindings live in DesktopBindings; Refresh only copies them
 * onto the caps.
 */
#include "menus/KeyBindingsPanel.h"

#include <algorithm>

#include "menus/art/PanelKit.h"
#include "menus/detail/OptionsKit.h"
#include "menus/ui/UIButton.h"
#include "menus/ui/UIText.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Localize.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/RectTransform.h"

namespace {

using Action = DesktopBindings::Action;

constexpr int kColumns = 2;
constexpr float kColumnWidth = 500.0f;
/// The tallest row; with many actions the rows shrink to fit the page above
/// the message line.
constexpr float kMostRowHeight = 30.0f;
constexpr float kRowGap = 1.5f;
constexpr float kBelowRows = 56.0f;
constexpr float kResetWidth = 270.0f;
constexpr float kNameWidth = 230.0f;
constexpr float kCapWidth = 110.0f;
constexpr int kRowTextSize = 17;
constexpr int kSmallRowTextSize = 15;
constexpr glm::vec4 kRefusedColour{1.0f, 0.55f, 0.45f, 1.0f};
constexpr glm::vec4 kDoneColour{0.55f, 0.9f, 0.6f, 1.0f};

/// "left stick / Up": what does the action besides the player's key.
std::string AlsoText(Action action) {
    std::string also = DesktopBindings::FixedKeysLabel(action);
    const std::string pad = DesktopBindings::PadLabel(action);
    if (!pad.empty()) also += (also.empty() ? "" : " / ") + pad;
    return also;
}

std::string ActionName(Action action) {
    return Localization::Get(DesktopBindings::TextKey(action));
}

}  // namespace

KeyBindingsPanel* KeyBindingsPanel::Build(Transform& page, NavigationScope& scope) {
    auto* panel = page.gameObject()->AddComponent<KeyBindingsPanel>();
    panel->scope = &scope;
    const glm::vec2 size = page.gameObject()->GetComponent<RectTransform>()->sizeDelta;
    const std::vector<Action> actions = DesktopBindings::Actions();
    // Rounds up so an odd action still gets a row: 25 actions give (25 + 1) / 2 = 13 rows, 13 in
    // the first column and 12 in the second.
    const int rowsPerColumn = (static_cast<int>(actions.size()) + kColumns - 1) / kColumns;
    // Shares out the height left after the top margin and the message strip. With a page 500 high,
    // 13 rows would get about 31.4 and are capped at 30; 16 rows get 428 / 16 - 1.5 = 25.25 and so
    // use the smaller text.
    const float rowHeight =
        std::min(kMostRowHeight,
                 (size.y - 16.0f - kBelowRows) / static_cast<float>(rowsPerColumn) - kRowGap);
    const int textSize = rowHeight >= kMostRowHeight ? kRowTextSize : kSmallRowTextSize;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const int column = static_cast<int>(i) / rowsPerColumn;
        const int line = static_cast<int>(i) % rowsPerColumn;
        const float x0 = 16.0f + column * (kColumnWidth + 24.0f);
        const float y = size.y - 16.0f - (rowHeight + kRowGap) * line - rowHeight * 0.5f;
        const std::string name = DesktopBindings::Name(actions[i]);
        GameObject* row = PanelKit::Element(page, "Row" + name, {x0 + kColumnWidth * 0.5f, y},
                                            {kColumnWidth, rowHeight});
        Transform& r = row->transform();
        PanelKit::Frame(r, "Back", {kColumnWidth * 0.5f, rowHeight * 0.5f},
                        {kColumnWidth, rowHeight}, "row");
        OptionsKit::Label(r, "Name", {10.0f + kNameWidth * 0.5f, rowHeight * 0.5f},
                          {kNameWidth, rowHeight}, DesktopBindings::TextKey(actions[i]), textSize);
        UIButton* cap =
            OptionsKit::Button(r, "Key", {kNameWidth + 20.0f + kCapWidth * 0.5f, rowHeight * 0.5f},
                               {kCapWidth, rowHeight - 2.0f}, "", "button_plain");
        // Inside a row the cap spans 250 to 360, and this label takes what remains: from 376 to
        // 496 of the 500 units.
        const float alsoX = kNameWidth + kCapWidth + 32.0f;
        UIText* also =
            OptionsKit::Label(r, "Also", {(alsoX + kColumnWidth) * 0.5f, rowHeight * 0.5f},
                              {kColumnWidth - alsoX - 8.0f, rowHeight}, "", 14);
        also->color = PanelKit::kDimColour;
        also->SetText(AlsoText(actions[i]));
        Row entry;
        entry.action = actions[i];
        entry.cap = cap;
        // The cap's own label, kept so that ShowKey can rewrite it without searching again.
        entry.keyText = cap->GetComponentInChildren<UIText>();
        panel->rows.push_back(entry);
    }
    // Shares the bottom strip with the reset button. On a page 1040 wide the message spans 10 to
    // 740 and the button 760 to 1030.
    UIText* said =
        OptionsKit::Label(page, "Message", {(size.x - kResetWidth) * 0.5f - 10.0f, 28.0f},
                          {size.x - kResetWidth - 40.0f, 40.0f}, "Options/Keys/Hint",
                          PanelKit::kTextSize, TextAnchor::MiddleLeft);
    said->color = PanelKit::kDimColour;
    panel->message = said;
    panel->resetButton =
        OptionsKit::Button(page, "Reset", {size.x - kResetWidth * 0.5f - 10.0f, 28.0f},
                           {kResetWidth, 46.0f}, "Options/Keys/Reset");
    return panel;
}

void KeyBindingsPanel::OnEnable() {
    for (const Row& row : rows) {
        Button* cap = row.cap.Get();
        if (!cap) continue;
        const Action action = row.action;
        // The action is captured by value, so the handler does not depend on the row's address.
        // The token is stored with the button so that OnDisable can remove exactly this listener;
        // without that, each reopening would add another and one click would both start and cancel
        // the wait.
        bound_.push_back({cap, cap->onClick.AddListener([this, action] {
                              if (capturing_ == action) {
                                  CancelCapture();
                              } else {
                                  BeginCapture(action);
                              }
                          })});
    }
    if (Button* reset = resetButton.Get())
        bound_.push_back({reset, reset->onClick.AddListener([this] { ResetToDefaults(); })});
    // Bindings may have changed while the page was disabled.
    Refresh();
}

void KeyBindingsPanel::OnDisable() {
    // A page closed in the middle of a wait must give the keys back, or the scope would keep
    // leaving them to a page that no longer listens.
    CancelCapture();
    for (const Binding& b : bound_) {
        if (Button* button = b.button.Get()) button->onClick.RemoveListener(b.token);
    }
    bound_.clear();
}

void KeyBindingsPanel::Update() {
    // The key that started the wait (Enter, pad A) is not the key it waits for.
    if (!Capturing() || Time::FrameCount() == captureFrame_) return;
    // Tested before the scan below, so Backspace cancels and can't be assigned from here.
    if (Input::GetKeyDown(KeyCode::Backspace) || Input::GetButtonDown("PadB")) {
        CancelCapture();
        Say(Localization::Get("Options/Keys/Cancelled"), false);
        return;
    }
    // Takes one key per wait: if several go down in the same frame, the lowest code wins.
    for (int code = 1; code < static_cast<int>(KeyCode::Count); ++code) {
        const auto key = static_cast<KeyCode>(code);
        if (!Input::GetKeyDown(key)) continue;
        Assign(key);
        return;
    }
}

// May be called while another action waits: the wait moves to the new one, and Refresh puts the
// former cap's key back.
void KeyBindingsPanel::BeginCapture(Action action) {
    capturing_ = action;
    captureFrame_ = Time::FrameCount();
    if (NavigationScope* keys = scope.Get()) keys->keysToControl = true;
    Refresh();
    Say(Localization::Format("Options/Keys/Press", {ActionName(action)}), false);
}

void KeyBindingsPanel::CancelCapture() {
    // With no wait running this leaves the scope and the caps alone, so callers need not check
    // first.
    if (!Capturing()) return;
    capturing_ = Action::Count;
    if (NavigationScope* keys = scope.Get()) keys->keysToControl = false;
    Refresh();
}

void KeyBindingsPanel::Assign(KeyCode key) {
    // Copied because CancelCapture clears `capturing_` before the messages need the action.
    const Action action = capturing_;
    if (action == Action::Count) return;
    // Comes before CancelCapture, whose Refresh then already shows the new key. A refused key ends
    // the wait too, so the player must press the cap again to retry.
    const DesktopBindings::Change change = DesktopBindings::SetKey(action, key);
    const std::string keyName = KeyNames::Display(key);
    CancelCapture();
    switch (change.refusal) {
        case DesktopBindings::Refusal::None:
            Say(Localization::Format("Options/Keys/Changed", {ActionName(action), keyName}), false);
            break;
        case DesktopBindings::Refusal::Taken:
            // Names the action that holds the key, not the one that asked for it.
            Say(Localization::Format("Options/Keys/Taken", {keyName, ActionName(change.holder)}),
                true);
            break;
        case DesktopBindings::Refusal::Reserved:
            Say(Localization::Format("Options/Keys/Reserved", {keyName}), true);
            break;
    }
}

void KeyBindingsPanel::ResetToDefaults() {
    CancelCapture();
    DesktopBindings::ResetToDefaults();
    // Needed even after CancelCapture, which refreshes before the reset, and only if a wait was
    // running.
    Refresh();
    Say(Localization::Get("Options/Keys/WasReset"), false);
}

void KeyBindingsPanel::Refresh() {
    for (const Row& row : rows)
        ShowKey(row);
}

void KeyBindingsPanel::ShowKey(const Row& row) {
    Text* text = row.keyText.Get();
    if (!text) return;
    if (row.action == capturing_) {
        // An ellipsis marks the waiting cap; a dash further down marks an action with no key.
        text->SetText("\u2026");
        text->color = PanelKit::kValueColour;
        return;
    }
    const KeyCode key = DesktopBindings::Key(row.action);
    text->SetText(key == KeyCode::None ? "\u2014" : KeyNames::Display(key));
    text->color = PanelKit::kTextColour;
}

// Callers that cancel first speak afterwards, so the line ends on the outcome.
void KeyBindingsPanel::Say(const std::string& text, bool refused) {
    Text* line = message.Get();
    if (!line) return;
    // The hint's own key no longer speaks for the line.
    if (Localize* hint = line->GetComponent<Localize>()) hint->key.clear();
    line->SetText(text);
    line->color = refused ? kRefusedColour : kDoneColour;
}
