/*
 * Runs the radio: it restores the saved station, power and volume, plays the chosen station's
 * programme through one AudioSource, and answers keys and settings changes. Tuning and power go
 * through Play and Silence, which keep the source, `programme_` and the hold on SoundManager's
 * music in step. Generated stations are built afresh at each Play, while the folder station is
 * kept so that it can go on where it was.
 */
#include "services/radio/UIRadioStations.h"

#include <algorithm>
#include <cmath>

#include "persistence/GameSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/storage/SettingsStore.h"
#include "services/SoundManager.h"
#include "services/radio/MusicFolderStation.h"
#include "services/radio/SingleRadioStation.h"
#include "vehicle/AmbientAudioManager.h"
#include "vehicle/DesktopBindings.h"

using Action = DesktopBindings::Action;

// The order of `definitions` becomes the dial order that `index_` counts in. The list has to be
// filled before Start runs, since Start looks there for the saved station.
UIRadioStations* UIRadioStations::Build(
    GameObject& holder, const std::vector<SingleRadioStation::Definition>& definitions) {
    auto* radio = holder.AddComponent<UIRadioStations>();
    for (const SingleRadioStation::Definition& definition : definitions) {
        GameObject* child = GameObject::Create("Station " + definition.name, holder.transform());
        auto* station = child->AddComponent<SingleRadioStation>();
        station->Set(definition);
        radio->stations.emplace_back(station);
    }
    return radio;
}

void UIRadioStations::Awake() {
    AudioSource* source = gameObject()->AddComponent<AudioSource>();
    source->music = true;
    source_ = source;
    on_ = SettingsStore::GetInt(kOnKey, 1) != 0;
    // The stored value is clamped because it comes from outside and goes straight into the gain.
    volume_ = std::clamp(SettingsStore::GetFloat(kVolumeKey, kDefaultVolume), 0.0f, 1.0f);
}

// The station is saved by name, so it is found again after the stations file is reordered. If no
// name matches, `index_` stays as it was.
void UIRadioStations::Start() {
    const std::string stored = SettingsStore::GetString(kStationKey);
    for (std::size_t i = 0; i < stations.size(); ++i) {
        if (stations[i] && stations[i]->stationName == stored) index_ = static_cast<int>(i);
    }
    started_ = true;
    if (on_) Play();
}

// An enable that comes before Start must not play yet, as the saved station has not been looked
// up; Start does it then. Later enables resume here.
void UIRadioStations::OnEnable() {
    connections_.Listen(GameSettings::OnGameSettingsChanged, [this] { FollowMusicFolder(); });
    if (started_ && on_) Play();
}

// Leaves `on_` alone, so enabling the radio again takes up playing if it was on.
void UIRadioStations::OnDisable() {
    connections_.DisconnectAll();
    Silence();
}

void UIRadioStations::OnDestroy() {
    SoundManager::getInstance().HoldMusic(false);
}

// The gain is set anew each frame because stepping in or out of the cab, or a change in the sound
// settings, does not call the radio. Notices run down in unscaled time, so slowing or pausing game
// time does not hold them on screen.
void UIRadioStations::Update() {
    ReadKeys();
    ApplyGain();
    TakeNotices();
    if (noticeSeconds_ > 0.0f) noticeSeconds_ -= Time::UnscaledDeltaTime();
}

void UIRadioStations::ReadKeys() {
    if (DesktopBindings::ActionDown(Action::RadioNext)) Next();
    if (DesktopBindings::ActionDown(Action::RadioPrevious)) Previous();
    if (DesktopBindings::ActionDown(Action::RadioVolumeUp)) VolumeUp();
    if (DesktopBindings::ActionDown(Action::RadioVolumeDown)) VolumeDown();
    if (DesktopBindings::ActionDown(Action::RadioPower)) TogglePower();
}

// Null when the dial is empty, the index is out of range or the station's object is gone; callers
// must check.
const SingleRadioStation* UIRadioStations::CurrentStation() const {
    if (index_ < 0 || index_ >= static_cast<int>(stations.size())) return nullptr;
    return stations[static_cast<std::size_t>(index_)].Get();
}

std::string UIRadioStations::MusicFolder() const {
    return GameSettings::GetInstance().GetMusicFolder();
}

// Starts the current station, or leaves things as they are when there is no station or source.
// Generated stations are tuned by the time since startup, so coming back to one finds its
// broadcast further on.
void UIRadioStations::Play() {
    const SingleRadioStation* station = CurrentStation();
    AudioSource* source = source_.Get();
    if (!station || !source) return;
    if (station->style != SingleRadioStation::Style::MusicFolder) {
        programme_ = station->Tune(Time::RealtimeSinceStartupAsDouble(), MusicFolder());
    } else {
        // The player's own music goes on where it was, unless it has
        // nothing to play: then the folder is looked at again.
        const bool keep = folderStation_ && folderPlayed_ == MusicFolder() &&
                          folderStation_->GetState() == MusicFolderStation::State::Playing;
        if (!keep) {
            // Remembered so that FollowMusicFolder can tell a new folder from some other settings
            // change.
            folderPlayed_ = MusicFolder();
            folderStation_ = std::make_shared<MusicFolderStation>(folderPlayed_);
        }
        programme_ = folderStation_;
    }
    // Set before the stream starts, so that its first sound is not heard at an old volume.
    ApplyGain();
    source->PlayStream(programme_);
    SoundManager::getInstance().HoldMusic(true);
    TakeNotices();
}

// Drops `programme_`, which empties NowPlaying, but not `folderStation_`, so the player's music
// can continue after the power comes back.
void UIRadioStations::Silence() {
    if (AudioSource* source = source_.Get()) source->Stop();
    programme_ = nullptr;
    SoundManager::getInstance().HoldMusic(false);
}

void UIRadioStations::Next() {
    Tune(index_ + 1);
}

void UIRadioStations::Previous() {
    Tune(index_ - 1);
}

void UIRadioStations::Tune(int index) {
    const int count = static_cast<int>(stations.size());
    if (count == 0) return;
    // C++ keeps the sign of a remainder, hence the added count: with four stations, -1 becomes 3
    // and 4 becomes 0.
    index_ = ((index % count) + count) % count;
    Store();
    // With the power off the choice is still stored, and is heard when the radio is next switched
    // on.
    if (on_) Play();
    ++changes_;
}

// `on_` must change before Play, whose ApplyGain mutes the source while it is false.
void UIRadioStations::SetOn(bool on) {
    on_ = on;
    Store();
    if (on)
        Play();
    else
        Silence();
    ++changes_;
}

void UIRadioStations::TogglePower() {
    SetOn(!on_);
}

void UIRadioStations::VolumeUp() {
    SetVolume(volume_ + kVolumeStep);
}

void UIRadioStations::VolumeDown() {
    SetVolume(volume_ - kVolumeStep);
}

void UIRadioStations::SetVolume(float volume) {
    // Snapping to whole steps keeps repeated presses from gathering float error; with a step of
    // 0.1, for instance, 0.34 would become 0.3.
    volume_ = std::clamp(std::round(volume / kVolumeStep) * kVolumeStep, 0.0f, 1.0f);
    Store();
    ApplyGain();
    ++changes_;
}

// Without an ambience manager the listener counts as outside.
bool UIRadioStations::InCab() const {
    const AmbientAudioManager* ambience = AmbientAudioManager::Instance();
    return ambience && ambience->IsInside();
}

// The loudness actually heard, so 0 when off, muted or without a programme. A volume of 0.5 at a
// music value of 0.8 gives 0.4 in the cab, and `outsideShare` of that outside.
float UIRadioStations::Gain() const {
    const SoundManager& sound = SoundManager::getInstance();
    if (!on_ || !programme_ || sound.IsMusicMuted()) return 0.0f;
    return volume_ * sound.GetMusicValue() * (InCab() ? 1.0f : outsideShare);
}

void UIRadioStations::ApplyGain() {
    AudioSource* source = source_.Get();
    if (!source) return;
    const SoundManager& sound = SoundManager::getInstance();
    // Muting is kept apart from volume, so the stream stays on the source while the music is
    // muted.
    source->mute = sound.IsMusicMuted() || !on_;
    source->volume = volume_ * sound.GetMusicValue() * (InCab() ? 1.0f : outsideShare);
}

// Each notice replaces the one before, so when several arrive together the last is the one left
// showing.
void UIRadioStations::TakeNotices() {
    if (!programme_) return;
    for (const std::string& notice : programme_->TakeNotices())
        ShowNotice(notice);
}

void UIRadioStations::ShowNotice(const std::string& text) {
    notice_ = text;
    noticeSeconds_ = kNoticeSeconds;
    ++changes_;
}

std::string UIRadioStations::Notice() const {
    return noticeSeconds_ > 0.0f ? notice_ : std::string();
}

std::string UIRadioStations::NowPlaying() const {
    return on_ && programme_ ? programme_->NowPlaying() : std::string();
}

// Called on each settings change, so an unchanged folder must return early or the music would
// restart.
void UIRadioStations::FollowMusicFolder() {
    if (MusicFolder() == folderPlayed_) return;
    // Dropped even when another station is on, so that the next Play of the folder station builds
    // one for the new folder.
    folderStation_ = nullptr;
    const SingleRadioStation* station = CurrentStation();
    if (on_ && started_ && station && station->style == SingleRadioStation::Style::MusicFolder)
        Play();
}

void UIRadioStations::Store() const {
    SettingsStore::SetInt(kOnKey, on_ ? 1 : 0);
    SettingsStore::SetFloat(kVolumeKey, volume_);
    const SingleRadioStation* station = CurrentStation();
    // With no current station the name saved earlier is left in place.
    if (station) SettingsStore::SetString(kStationKey, station->stationName);
}

AudioSource* UIRadioStations::Source() const {
    return source_.Get();
}
