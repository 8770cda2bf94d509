#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class RectTransform;
class Text;

/// Shows the choice of the on-screen controls' chooser (`ControlsPanel`):
/// slides the strip of controller pictures to the one chosen and names it,
/// after every press of either button and when the page opens. (The
/// chooser's buttons store the choice; left alone, their strip would stay
/// where it was until the page opened again.)
class ControlsChooser : public Component {
public:
    ObjectPtr<RectTransform> strip;
    ObjectPtr<Text> name;
    /// The strip's horizontal place and the text key of each picture.
    std::vector<float> positions;
    std::vector<std::string> nameKeys;

    void OnEnable() override;
    void Update() override;

private:
    int shown_ = -1;
    std::string language_;
};
