#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Slider;
class Text;

/// Shows a slider's value beside it, in percent of 1 ("80 %"), kept in step
/// with the slider while enabled.
class SliderValueText : public Component {
public:
    ObjectPtr<Slider> slider;
    ObjectPtr<Text> text;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float shown_ = -1.0f;
};
