#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/Selectable.h"

class Graphic;
class Text;

/// A one-line text entry (the profile name). Pressing it selects and
/// focuses it; typed text arrives through `UIEventSystem::TypeText` (the
/// window back end forwards the keyboard there). Every change raises
/// `onValueChanged(text)`; losing focus — another element pressed, Enter, or
/// `DeactivateInputField` — raises `onEndEdit(text)`. The field keeps
/// `textComponent` showing its text and `placeholder` enabled only while it
/// is empty. Text is UTF-8; `characterLimit` counts characters, not bytes.
class InputField : public Selectable, public IPointerClickHandler {
public:
    /// Most characters the text may hold; 0 for no limit.
    int characterLimit = 0;
    ObjectPtr<Text> textComponent;
    ObjectPtr<Graphic> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Replaces the text (cut to the limit); raises `onValueChanged` when it
    /// changes.
    void SetText(std::string_view newText);
    void SetTextWithoutNotify(std::string_view newText);

    bool isFocused() const { return focused_; }
    /// Starts editing (typed text is accepted).
    void ActivateInputField();
    /// Stops editing; raises `onEndEdit` when it was being edited.
    void DeactivateInputField();
    /// Typed characters, appended while focused and within the limit.
    void AppendText(std::string_view typed);
    /// Removes the last character while focused.
    void Backspace();

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(PointerEventData* eventData) override;
    void OnDeselect(PointerEventData* eventData) override;

private:
    void Set(std::string_view newText, bool notify);
    void UpdateLabel();

    std::string text_;
    bool focused_ = false;
};
