#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class InputField;
class Slider;
class Text;

/// The options popup: three sliders (sound, music, steering sensitivity),
/// the steering-mode chooser and the bus radio's music folder. When enabled
/// it puts the current values on the sliders, the folder in its field and
/// the current mode's name in `steering`. The scene binds the sliders'
/// changes to `SoundChanged`, `MusicChanged`, `SensitivityChanged`, the
/// folder field's end of editing to `MusicFolderChanged` and the chooser's
/// two buttons to `SteeringChanged(-1)` / `(+1)`.
class SettingsPopup : public Component {
public:
    ObjectPtr<Slider> soundSlider;
    ObjectPtr<Slider> musicSlider;
    ObjectPtr<Slider> sensitivitySlider;
    /// The folder the radio's own-music station plays (optional).
    ObjectPtr<InputField> musicFolder;
    /// Shows the steering mode's name in upper case (optional).
    ObjectPtr<Text> steering;
    /// The steering modes' names, indexed by the steering value (scene data).
    std::vector<std::string> steeringName;

    void OnEnable() override;

    void SoundChanged();
    void MusicChanged();
    void SensitivityChanged();
    /// Stores the folder field's text, spaces at its ends left out.
    void MusicFolderChanged();
    /// Steps the steering mode by `delta` (+1 or -1), wrapping around the
    /// list, shows its name and stores it.
    void SteeringChanged(int delta);

private:
    void ShowSteering(int index);
};
