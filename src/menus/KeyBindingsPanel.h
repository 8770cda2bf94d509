#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "vehicle/DesktopBindings.h"

class NavigationScope;
class Transform;

/// The options' Keys page: every action of `DesktopBindings` with the
/// player's key on a key cap, the keys and pad button that always do it
/// beside it, a line for what just happened and "Reset to defaults".
///
/// How it works: pressing a key cap (click, Enter or pad A) waits for the
/// next key; the scope leaves the keys to this page meanwhile
/// (`NavigationScope::keysToControl`), so Enter, Esc and the arrows can be
/// bound too. The key pressed is given to the action unless another holds
/// it or it is kept for the game (then the line says so and nothing
/// changes); Backspace, pad B or pressing the cap again stops waiting.
/// Changes are stored at once and read by every key binding of the game.
class KeyBindingsPanel : public Component {
public:
    struct Row {
        DesktopBindings::Action action = DesktopBindings::Action::Count;
        ObjectPtr<Button> cap;
        ObjectPtr<Text> keyText;
    };

    std::vector<Row> rows;
    /// What just happened: a change made, refused or started.
    ObjectPtr<Text> message;
    ObjectPtr<Button> resetButton;
    ObjectPtr<NavigationScope> scope;

    /// Builds the page into `page` (its rectangle is the page's area).
    static KeyBindingsPanel* Build(Transform& page, NavigationScope& scope);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Waits for the key of `action`.
    void BeginCapture(DesktopBindings::Action action);
    /// Gives the waiting action `key` (what the next key press does).
    void Assign(KeyCode key);
    void CancelCapture();
    void ResetToDefaults();
    bool Capturing() const { return capturing_ != DesktopBindings::Action::Count; }
    DesktopBindings::Action CapturingAction() const { return capturing_; }
    /// Shows every action's key again.
    void Refresh();

private:
    void Say(const std::string& text, bool refused);
    void ShowKey(const Row& row);

    struct Binding {
        ObjectPtr<Button> button;
        Event<>::ListenerToken token = 0;
    };
    std::vector<Binding> bound_;
    DesktopBindings::Action capturing_ = DesktopBindings::Action::Count;
    std::uint64_t captureFrame_ = 0;
};
