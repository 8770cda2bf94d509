/*
 * Polls the picture counter shared by the chooser buttons and, once it or the language differs
 * from what was last drawn, moves the strip and rewrites the label from two lists indexed by that
 * counter.
 */
#include "menus/ControlsChooser.h"

#include "menus/ControlsPanel.h"
#include "platform/ui/Localization.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ControlsChooser::OnEnable() {
    // No counter equals -1, so the Update below redraws.
    shown_ = -1;
    Update();
}

void ControlsChooser::Update() {
    const int counter = ControlsPanel::controllerCounter;
    if (counter == shown_ && language_ == Localization::Current()) return;
    shown_ = counter;
    language_ = Localization::Current();
    const auto at = static_cast<std::size_t>(counter);
    if (RectTransform* pictures = strip.Get(); pictures && at < positions.size())
        pictures->anchoredPosition.x = positions[at];
    if (Text* label = name.Get(); label && at < nameKeys.size())
        label->SetText(Localization::Get(nameKeys[at]));
}
