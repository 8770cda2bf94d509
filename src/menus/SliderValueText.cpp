/*
 * Writes a slider's value as a whole percent, checking it on each update but setting the text only
 * after a change.
 */
#include "menus/SliderValueText.h"

#include <cmath>
#include <string>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

void SliderValueText::OnEnable() {
    // No value from 0 up equals -1, so the text is written again.
    shown_ = -1.0f;
    Update();
}

void SliderValueText::OnDisable() {
    shown_ = -1.0f;
}

void SliderValueText::Update() {
    const Slider* bar = slider.Get();
    Text* label = text.Get();
    if (!bar || !label || bar->value() == shown_) return;
    shown_ = bar->value();
    label->SetText(std::to_string(static_cast<int>(std::lround(shown_ * 100.0f))) + " %");
}
