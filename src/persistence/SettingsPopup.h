#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Slider;
class Text;

/// The options popup: three sliders (sound, music, steering sensitivity) and
/// the steering-mode chooser. When enabled it puts the current values on the
/// sliders and the current mode's name in `steering`. The scene binds the
/// sliders' changes to `SoundChanged`, `MusicChanged`, `SensitivityChanged`
/// and the chooser's two buttons to `SteeringChanged(-1)` / `(+1)`.
class SettingsPopup : public Component {
public:
    ObjectPtr<Slider> soundSlider;
    ObjectPtr<Slider> musicSlider;
    ObjectPtr<Slider> sensitivitySlider;
    /// Shows the steering mode's name in upper case (optional).
    ObjectPtr<Text> steering;
    /// The steering modes' names, indexed by the steering value (scene data).
    std::vector<std::string> steeringName;

    void OnEnable() override;

    void SoundChanged();
    void MusicChanged();
    void SensitivityChanged();
    /// Steps the steering mode by `delta` (+1 or -1), wrapping around the
    /// list, shows its name and stores it.
    void SteeringChanged(int delta);

private:
    void ShowSteering(int index);
};
