/*
 * Carries values between the popup's controls and the GameSettings singleton, in both directions.
 * OnEnable fills the controls from the settings; afterwards each change handler reads its own
 * control and stores the result straight away. A control the scene leaves unbound is skipped. The
 * popup keeps no copy of a setting, so the steering step starts from the stored value.
 */
#include "persistence/SettingsPopup.h"

#include "persistence/GameSettings.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextCase.h"

void SettingsPopup::OnEnable() {
    GameSettings& settings = GameSettings::GetInstance();
    // The WithoutNotify setters keep this filling from raising the change events, which would run
    // the handlers below and store the values just read.
    if (Slider* slider = soundSlider.Get()) slider->SetValueWithoutNotify(settings.GetSoundValue());
    if (Slider* slider = musicSlider.Get()) slider->SetValueWithoutNotify(settings.GetMusicValue());
    if (Slider* slider = sensitivitySlider.Get())
        slider->SetValueWithoutNotify(settings.GetSensitvityValue());
    if (InputField* field = musicFolder.Get())
        field->SetTextWithoutNotify(settings.GetMusicFolder());
    if (!steering) return;
    const int current = settings.GetSteeringValue();
    // The stored mode may not fit this scene's list: with three names, a stored 5 becomes 0. The
    // value is read again afterwards, so the label shows the corrected mode.
    if (current < 0 || current >= static_cast<int>(steeringName.size())) {
        settings.SetSteeringValue(0);
    }
    ShowSteering(settings.GetSteeringValue());
}

void SettingsPopup::SoundChanged() {
    if (Slider* slider = soundSlider.Get())
        GameSettings::GetInstance().SetSoundValue(slider->value());
}

void SettingsPopup::MusicChanged() {
    if (Slider* slider = musicSlider.Get())
        GameSettings::GetInstance().SetMusicValue(slider->value());
}

void SettingsPopup::SensitivityChanged() {
    if (Slider* slider = sensitivitySlider.Get())
        GameSettings::GetInstance().SetSensitvityValue(slider->value());
}

void SettingsPopup::MusicFolderChanged() {
    InputField* field = musicFolder.Get();
    if (!field) return;
    const std::string& text = field->text();
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    // The length is last - first + 1 because both ends are kept: two spaces, "music" and a space
    // give first 2, last 6 and length 5. Text of blanks alone stores an empty folder.
    GameSettings::GetInstance().SetMusicFolder(
        first == std::string::npos ? std::string() : text.substr(first, last - first + 1));
}

void SettingsPopup::ShowSteering(int index) {
    Text* label = steering.Get();
    if (!label) return;
    const bool valid = index >= 0 && index < static_cast<int>(steeringName.size());
    label->SetText(valid ? TextCase::Upper(steeringName[static_cast<std::size_t>(index)]) : "");
}

void SettingsPopup::SteeringChanged(int delta) {
    // Without names count would be 0, and a step down from 0 would store -1.
    if (steeringName.empty()) return;
    const int count = static_cast<int>(steeringName.size());
    int index = GameSettings::GetInstance().GetSteeringValue() + delta;
    // With three names, 2 + 1 = 3 wraps to 0 and 0 - 1 = -1 wraps to 2.
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    ShowSteering(index);
    GameSettings::GetInstance().SetSteeringValue(index);
}
