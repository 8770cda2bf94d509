// The bus radio as a player works it: round the dial both ways, louder and
// quieter, on and off, with the keys and with the display's buttons; heard
// at the options' music volume and silent under their music mute, quieter
// from outside the bus; the game's music held while it plays; its power,
// volume and station kept for the next game; the music-folder station
// playing the options' folder and following it when it changes.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/GameSettings.h"
#include "platform/audio/AudioFileStream.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"
#include "services/radio/RadioProgramme.h"
#include "services/radio/SingleRadioStation.h"
#include "services/radio/UIRadioStations.h"
#include "services/radio/UISimpleRadio.h"
#include "vehicle/AmbientAudioManager.h"

namespace {

namespace fs = std::filesystem;
using Style = SingleRadioStation::Style;

/// A dial of three: two of the game's stations and the player's music.
const std::vector<SingleRadioStation::Definition> kDial = {
    {"Calm One", 89.1f, Style::Calm, 11},
    {"Beat Two", 96.3f, Style::Upbeat, 22},
    {"Own Three", 105.0f, Style::MusicFolder, 0},
};

// Writes a mono WAV in which each sample is 0.25, so only its length matters: 0.3 s comes to 6615
// samples at 22050 Hz. A failed ASSERT leaves this helper only; the calling test is marked failed
// but runs on.
void WriteTrack(const fs::path& path, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 22050), 0.25f);
    std::string error;
    ASSERT_TRUE(AudioFileStream::Write(path, AudioFileStream::Kind::Wav, samples, 1, 22050, error))
        << error;
}

// Gives each test a headless engine, an empty data folder from the base class and fresh
// singletons. The radio is not built in SetUp: a test calls MakeRadio() itself, so that it can
// change settings first, as the music-folder test does.
class UIRadioStationsTest : public TempDataDirTest {
protected:
    // The base goes first, since root_ is its folder, and the singletons are reset before anything
    // in the scene can use them. The engine exists before the scene and the objects in it.
    void SetUp() override {
        TempDataDirTest::SetUp();
        SoundManager::ResetInstance();
        GameSettings::ResetInstance();
        Input::Reset();
        engine = std::make_unique<Engine>();
        SceneManager::CreateScene("Radio");
        engine->AddSystem(AudioSystem::CreateHeadless());
        // The game's music, as the sound setup plays it.
        GameObject* sound = GameObject::Create("SoundManager");
        // Both sources sit on one object. The manager needs them in place before a radio is built,
        // because the tests check that the radio holds the game's music.
        SoundManager::getInstance().SetAudioSources(
            {sound->AddComponent<AudioSource>(), sound->AddComponent<AudioSource>()});
        ambience = GameObject::Create("Ambient")->AddComponent<AmbientAudioManager>();
    }
    // Undoes SetUp from the inside out: the scene's objects go while the engine still lives, then
    // the engine, the singletons and last the data folder. After the first line radio, face and
    // ambience point at destroyed objects.
    void TearDown() override {
        SceneManager::UnloadEverything();
        engine.reset();
        SoundManager::ResetInstance();
        GameSettings::ResetInstance();
        Input::Reset();
        TempDataDirTest::TearDown();
    }
    /// The radio and its display, as the game places them, after their first frame.
    UIRadioStations* MakeRadio() {
        // May be called again after the scene has been unloaded and created anew; it then
        // overwrites the stale pointers. The display gets its radio before the first frame runs,
        // so that frame already has something to show.
        radio = UIRadioStations::Build(*GameObject::Create("Radio"), kDial);
        face = GameObject::Create("RadioCanvas")->AddComponent<UISimpleRadio>();
        face->radio = radio;
        Frame();
        return radio;
    }
    // Runs whole steps of 0.02 s: the default is a single frame, while Frame(0.4f) is about twenty
    // of them.
    void Frame(float seconds = 0.02f) { engine->RunFor(seconds, 0.02f); }
    // The key is down for one frame and up for the next. Without the second frame a repeated
    // press, such as the two commas in the keys test, would look like one key held down.
    void Press(KeyCode key) {
        Input::SetKey(key, true);
        Frame();
        Input::SetKey(key, false);
        Frame();
    }
    // Invokes the button's handler directly, without a pointer or a hit test, so the button's
    // position on the screen plays no part. The ASSERT protects the lookup by name, but returns
    // from Click() only.
    void Click(const std::string& button) {
        GameObject* object = GameObject::Find(button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<Button>()->onClick.Invoke();
        Frame();
    }
    std::string Station() const {
        return radio->CurrentStation() ? radio->CurrentStation()->stationName : "";
    }
    fs::path Folder(const std::string& name) {
        const fs::path folder = root_ / name;
        fs::create_directories(folder);
        return folder;
    }

    std::unique_ptr<Engine> engine;
    // These are borrowed: the scene owns the objects and their components, so nothing here deletes
    // them.
    AmbientAudioManager* ambience = nullptr;
    UIRadioStations* radio = nullptr;
    UISimpleRadio* face = nullptr;
};

TEST_F(UIRadioStationsTest, TheDialGoesRoundBothWaysAndEachStationPlaysItsOwn) {
    MakeRadio();
    EXPECT_TRUE(radio->IsOn()) << "on in a first game";
    EXPECT_EQ(Station(), "Calm One");
    EXPECT_TRUE(radio->Source()->isPlaying());
    const RadioProgramme* calm = radio->Programme();
    ASSERT_NE(calm, nullptr);
    EXPECT_FALSE(calm->NowPlaying().empty()) << "a song's name";
    struct Turn {
        bool forward;
        const char* station;
    };
    // Starting from index 0, three steps forward go 1, 2, 0 and two steps back go 2, 1, so the
    // dial wraps once in each direction.
    const Turn turns[] = {{true, "Beat Two"},
                          {true, "Own Three"},
                          {true, "Calm One"},
                          {false, "Own Three"},
                          {false, "Beat Two"}};
    for (const Turn& turn : turns) {
        // Taken before the turn, since the check below compares addresses: the station tuned to
        // must hand out another programme object than the one just left.
        const RadioProgramme* before = radio->Programme();
        if (turn.forward)
            radio->Next();
        else
            radio->Previous();
        Frame();
        EXPECT_EQ(Station(), turn.station);
        EXPECT_NE(radio->Programme(), before) << turn.station << " plays its own programme";
    }
    // No music folder is set: the station says so, and stays tuned.
    radio->Tune(2);
    Frame();
    EXPECT_EQ(radio->Notice(), "No music folder set: start the game with --music-folder DIR");
    EXPECT_EQ(radio->NowPlaying(), radio->Notice());
}

TEST_F(UIRadioStationsTest, TheKeysAndTheDisplaysButtonsWorkTheRadio) {
    MakeRadio();
    struct Case {
        const char* what;
        std::function<void()> press;
        const char* station;
        float volume;
        bool on;
    };
    // The rows run in order on one radio and each starts from what the row before left, so moving
    // or dropping one changes what the later ones must expect. The first row touches no volume and
    // so shows the starting level, 0.6; each louder or quieter step then moves it by 0.1.
    const std::vector<Case> cases = {
        {". (next)", [this] { Press(KeyCode::Period); }, "Beat Two", 0.6f, true},
        {"= (louder)", [this] { Press(KeyCode::Equals); }, "Beat Two", 0.7f, true},
        {", (previous)", [this] { Press(KeyCode::Comma); }, "Calm One", 0.7f, true},
        {", again (round the dial)", [this] { Press(KeyCode::Comma); }, "Own Three", 0.7f, true},
        {"- (quieter)", [this] { Press(KeyCode::Minus); }, "Own Three", 0.6f, true},
        {"/ (off)", [this] { Press(KeyCode::Slash); }, "Own Three", 0.6f, false},
        {"the power button (on)", [this] { Click("RadioPower"); }, "Own Three", 0.6f, true},
        {"the >> button", [this] { Click("RadioNext"); }, "Calm One", 0.6f, true},
        {"the << button", [this] { Click("RadioPrevious"); }, "Own Three", 0.6f, true},
        {"the + button", [this] { Click("RadioLouder"); }, "Own Three", 0.7f, true},
        {"the - button", [this] { Click("RadioQuieter"); }, "Own Three", 0.6f, true},
    };
    for (const Case& c : cases) {
        c.press();
        EXPECT_EQ(Station(), c.station) << c.what;
        EXPECT_NEAR(radio->Volume(), c.volume, 1e-4f) << c.what;
        EXPECT_EQ(radio->IsOn(), c.on) << c.what;
        // Without a music folder the own-music station has nothing to play.
        const bool music = std::string(c.station) != "Own Three";
        // Being on and sounding are different things: at "Own Three" the radio reports on while
        // its source is stopped, because no folder is set in this test.
        EXPECT_EQ(radio->Source()->isPlaying(), c.on && music) << c.what;
    }
}

TEST_F(UIRadioStationsTest, TheVolumeStepsByTenthsAndStaysWithinItsRange) {
    MakeRadio();
    // Values go to the nearest tenth and are then kept between 0 and 1: 0.44 falls to 0.4, 0.46
    // rises to 0.5, 1.7 stops at 1.0 and -0.2 at 0.0.
    const std::vector<std::pair<float, float>> asked = {
        {0.44f, 0.4f}, {0.46f, 0.5f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}};
    for (const auto& [volume, kept] : asked) {
        radio->SetVolume(volume);
        EXPECT_NEAR(radio->Volume(), kept, 1e-4f) << volume;
    }
    radio->SetVolume(0.9f);
    // From 0.9 the first step reaches 1.0 and the second must change nothing.
    radio->VolumeUp();
    radio->VolumeUp();
    EXPECT_NEAR(radio->Volume(), 1.0f, 1e-4f);
    // Ten steps lead from 1.0 to 0.0; the last two must leave it there instead of going negative.
    for (int i = 0; i < 12; ++i)
        radio->VolumeDown();
    EXPECT_NEAR(radio->Volume(), 0.0f, 1e-4f);
}

TEST_F(UIRadioStationsTest, ItIsHeardAtTheMusicVolumeQuieterFromOutsideAndNotWhenMuted) {
    MakeRadio();
    SoundManager& sound = SoundManager::getInstance();
    sound.SetMusicValue(0.5f);
    radio->SetVolume(0.8f);
    struct Case {
        const char* where;
        bool inCab;
        bool muted;
        float gain;
    };
    // The factors multiply: the radio's 0.8 times the music volume 0.5 gives 0.4 in the cab, and a
    // further 0.35 gives 0.14 outside. A mute wins over both.
    const Case cases[] = {
        {"in the cab", true, false, 0.8f * 0.5f},
        {"from outside", false, false, 0.8f * 0.5f * 0.35f},
        {"music muted, in the cab", true, true, 0.0f},
        {"music muted, outside", false, true, 0.0f},
    };
    for (const Case& c : cases) {
        AmbientAudioManager::SetInside(c.inCab);
        sound.MuteMusic(c.muted);
        Frame();
        EXPECT_NEAR(radio->Gain(), c.gain, 1e-5f) << c.where;
        const AudioSource& source = *radio->Source();
        // Silence may come from the source's mute flag or from a volume of zero; either counts, so
        // the level compared is what would be heard.
        EXPECT_NEAR(source.mute ? 0.0f : source.volume, c.gain, 1e-5f) << c.where;
        EXPECT_TRUE(source.music) << "the sound volume leaves it alone";
    }
    // The last case left the music muted. Lifting the mute makes the radio the only thing that is
    // being checked for holding the game's music.
    sound.MuteMusic(false);
    EXPECT_TRUE(sound.IsMusicHeld()) << "the game's music waits while the radio plays";
    // No frame runs between the switch and the checks: SetOn() itself must release the hold, zero
    // the gain and stop the source, and take the hold again when switched back on.
    radio->SetOn(false);
    EXPECT_FALSE(sound.IsMusicHeld());
    EXPECT_EQ(radio->Gain(), 0.0f);
    EXPECT_FALSE(radio->Source()->isPlaying());
    radio->SetOn(true);
    EXPECT_TRUE(sound.IsMusicHeld());
}

TEST_F(UIRadioStationsTest, PowerVolumeAndStationAreKeptForTheNextGame) {
    MakeRadio();
    // Building the radio and running a frame must not write its defaults; the key appears only
    // after a change.
    EXPECT_FALSE(SettingsStore::HasKey(UIRadioStations::kOnKey)) << "nothing stored untouched";
    radio->Tune(1);
    radio->SetVolume(0.3f);
    radio->SetOn(false);
    // The setters store their values at once, with no frame needed. The station is kept by name,
    // not by its place on the dial.
    EXPECT_EQ(SettingsStore::GetInt(UIRadioStations::kOnKey), 0);
    EXPECT_NEAR(SettingsStore::GetFloat(UIRadioStations::kVolumeKey), 0.3f, 1e-5f);
    EXPECT_EQ(SettingsStore::GetString(UIRadioStations::kStationKey), "Beat Two");
    ASSERT_TRUE(SettingsStore::Save());
    // The next game: the store read again from its file.
    SceneManager::UnloadEverything();
    // Closing drops the values held in memory, so the second radio can know them only from the
    // file saved above.
    SettingsStore::Close();
    SoundManager::ResetInstance();
    SceneManager::CreateScene("Radio");
    MakeRadio();
    EXPECT_EQ(Station(), "Beat Two");
    EXPECT_NEAR(radio->Volume(), 0.3f, 1e-5f);
    EXPECT_FALSE(radio->IsOn());
    EXPECT_FALSE(radio->Source()->isPlaying());
}

TEST_F(UIRadioStationsTest, TheMusicFolderStationPlaysTheOptionsFolderAndKeepsItsPlace) {
    const fs::path first = Folder("first"), second = Folder("second");
    WriteTrack(first / "a.wav", 0.3f);
    WriteTrack(first / "b.wav", 0.3f);
    // Has a music file's extension but plain text inside, so the station finds it in the folder
    // and fails only when it tries to play it.
    std::ofstream(first / "c.ogg") << "not music";
    WriteTrack(second / "z.wav", 0.3f);
    GameSettings::GetInstance().SetMusicFolder(first.string());
    MakeRadio();
    radio->Tune(2);
    Frame();
    EXPECT_EQ(radio->NowPlaying(), "a");
    // Each track lasts 0.3 s. With the frame after tuning, about 0.42 s have passed here, which is
    // inside b; the next 0.3 s lead to 0.72 s, past b's end at 0.6 and past c.ogg, into a again.
    Frame(0.4f);
    EXPECT_EQ(radio->NowPlaying(), "b");
    Frame(0.3f);
    EXPECT_EQ(radio->NowPlaying(), "a") << "round again, past the broken one";
    EXPECT_EQ(radio->Notice(), "Skipped c.ogg: cannot be played");
    // Called by hand so that the display takes up the latest notice without another frame moving
    // the music on.
    face->Update();
    EXPECT_EQ(face->InfoText(), radio->Notice()) << "the notice is on the display";
    // Away and back: the music goes on where it was.
    radio->Tune(0);
    radio->Tune(2);
    Frame();
    EXPECT_EQ(radio->NowPlaying(), "a");
    // A new folder in the options is played at once.
    GameSettings::GetInstance().SetMusicFolder(second.string());
    Frame();
    EXPECT_EQ(radio->NowPlaying(), "z");
    EXPECT_TRUE(radio->Source()->isPlaying());
}

TEST_F(UIRadioStationsTest, TheDisplayShowsInTheCabAndForAWhileAfterEachChange) {
    MakeRadio();
    AmbientAudioManager::SetInside(false);
    Frame();
    EXPECT_FALSE(face->Shown()) << "from outside, until the radio is touched";
    radio->Next();
    Frame();
    EXPECT_TRUE(face->Shown());
    EXPECT_EQ(face->FrequencyText(), "96.3 FM");
    EXPECT_EQ(face->StationText(), "Beat Two");
    EXPECT_EQ(face->InfoText(), radio->NowPlaying());
    // One bar for each tenth: the untouched volume of 0.6 lights six.
    EXPECT_EQ(face->VolumeBarsLit(), 6);
    EXPECT_EQ(face->PowerText(), "ON");
    // Runs just past the display's time after a change; the extra 0.1 s keeps step rounding from
    // deciding the result. In the cab, below, it shows with no new change.
    Frame(UISimpleRadio::kShowSeconds + 0.1f);
    EXPECT_FALSE(face->Shown());
    AmbientAudioManager::SetInside(true);
    Frame();
    EXPECT_TRUE(face->Shown());
    radio->SetOn(false);
    Frame();
    EXPECT_EQ(face->StationText(), "Radio off");
    EXPECT_EQ(face->InfoText(), "");
    EXPECT_EQ(face->PowerText(), "OFF");
}

}  // namespace
