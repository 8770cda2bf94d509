#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "services/radio/SingleRadioStation.h"

class AudioSource;
class MusicFolderStation;
class RadioProgramme;

/// The bus radio: its stations, the one tuned in, its volume and power,
/// played through an audio source of its own.
///
/// How it works: on the object "Radio" with its stations as children in
/// dial order (`stations`). It plays the tuned station's programme
/// (`SingleRadioStation::Tune`) as a stream, flat, marked as music, so the
/// player's music volume and mute reach it (`SoundManager`); while it plays
/// it holds the game's own music. Every frame it reads the radio keys
/// (`DesktopBindings`: next and previous station, louder, quieter, on and
/// off), sets its level (its volume × the music volume; in the cab at full,
/// from outside a share of it), and passes on the programme's notices (a
/// music file skipped) to the screen and the log. Power, volume and station
/// are stored at once under kOnKey, kVolumeKey, kStationKey; the music
/// folder is the options' (`GameSettings::GetMusicFolder`), followed as it
/// changes.
///
/// The music-folder station keeps its place while another is tuned in;
/// the game's stations play on meanwhile, each tuned in where its
/// broadcast stands.
class UIRadioStations : public Component {
public:
    /// Stored keys: int 1 on / 0 off, float 0…1, the tuned station's name.
    static constexpr const char* kOnKey = "RadioOn";
    static constexpr const char* kVolumeKey = "RadioVolume";
    static constexpr const char* kStationKey = "RadioStation";
    static constexpr float kDefaultVolume = 0.6f;
    static constexpr float kVolumeStep = 0.1f;
    /// Seconds a notice stays up.
    static constexpr float kNoticeSeconds = 6.0f;

    /// The stations in dial order.
    std::vector<ObjectPtr<SingleRadioStation>> stations;

    /// Makes the radio on `holder` with a child object per station
    /// ("Station <name>"), in dial order.
    static UIRadioStations* Build(GameObject& holder,
                                  const std::vector<SingleRadioStation::Definition>& definitions);
    /// How much of the radio is heard from outside the bus.
    float outsideShare = 0.35f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Next();
    void Previous();
    /// Tunes the station at `index` of the dial (wrapping round).
    void Tune(int index);
    void SetOn(bool on);
    void TogglePower();
    void VolumeUp();
    void VolumeDown();
    /// 0…1, in steps of kVolumeStep.
    void SetVolume(float volume);

    bool IsOn() const { return on_; }
    float Volume() const { return volume_; }
    int StationIndex() const { return index_; }
    const SingleRadioStation* CurrentStation() const;
    /// What is on: the programme's title, or what the folder station says.
    std::string NowPlaying() const;
    /// The latest notice while it is up, else "".
    std::string Notice() const;
    /// The level the radio is heard at now: 0 when off or muted.
    float Gain() const;
    /// Whether the radio is heard from the cab (at full level).
    bool InCab() const;
    AudioSource* Source() const;
    const RadioProgramme* Programme() const { return programme_.get(); }
    /// Counts every change the player makes (station, volume, power) and
    /// every notice: the radio's display shows itself for a while on each.
    int Changes() const { return changes_; }

private:
    void Play();
    void Silence();
    void ApplyGain();
    void TakeNotices();
    void ReadKeys();
    void FollowMusicFolder();
    void ShowNotice(const std::string& text);
    void Store() const;
    std::string MusicFolder() const;

    ObjectPtr<AudioSource> source_;
    std::shared_ptr<RadioProgramme> programme_;
    /// The folder station's programme, kept while another station plays.
    std::shared_ptr<MusicFolderStation> folderStation_;
    std::string folderPlayed_;
    bool started_ = false;
    bool on_ = true;
    float volume_ = kDefaultVolume;
    int index_ = 0;
    std::string notice_;
    float noticeSeconds_ = 0.0f;
    int changes_ = 0;
    EventConnections connections_;
};
