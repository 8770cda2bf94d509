#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Button;
class Image;
class Text;
class UIRadioStations;

/// The bus radio's face on the dashboard: the station's frequency and
/// name, what is on (or, for a while, a notice: a music file skipped, an
/// empty music folder), the volume as a row of bars, and the buttons for
/// the previous and next station, quieter, louder and on or off.
///
/// How it works: on a Canvas object; it makes its panel in the bottom-right
/// corner when it wakes and, every frame, shows it while the player sits in
/// the cab, and from any other view for kShowSeconds after each change of
/// the radio; then it writes the radio's state into its texts. The buttons
/// call the radio; nothing else here changes anything.
class UISimpleRadio : public Component {
public:
    /// Seconds the display stays up outside the cab after a change.
    static constexpr float kShowSeconds = 4.0f;
    static constexpr int kVolumeBars = 10;

    ObjectPtr<UIRadioStations> radio;

    void Awake() override;
    void Update() override;

    bool Shown() const;
    /// "88.4 FM", "Drift FM", what is on (or the notice), and the power
    /// button's "ON" or "OFF".
    std::string FrequencyText() const;
    std::string StationText() const;
    std::string InfoText() const;
    std::string PowerText() const;
    /// Bars lit of kVolumeBars.
    int VolumeBarsLit() const;

private:
    void Build(Transform& panel);
    Button* Control(Transform& panel, const char* name, float x, float width, const char* label,
                    void (UISimpleRadio::*press)());
    void Show();
    void PressPrevious();
    void PressNext();
    void PressQuieter();
    void PressLouder();
    void PressPower();

    ObjectPtr<GameObject> panel_;
    ObjectPtr<Text> frequency_;
    ObjectPtr<Text> station_;
    ObjectPtr<Text> info_;
    ObjectPtr<Text> power_;
    ObjectPtr<Image> bars_[kVolumeBars];
    int changesSeen_ = 0;
    float showSeconds_ = 0.0f;
};
