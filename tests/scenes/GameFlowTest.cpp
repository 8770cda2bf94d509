// The game from its start menu, as a player goes through it with the mouse
// and the keyboard: the start scene, the profiles (made, limited to three,
// deleted after a confirmation), the city map (locked cities saying why,
// a city bought with coins), the loading screen over the city's build, the
// city with its HUD, the pause overlay and the way back to the menu.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "busline/BusLine.h"
#include "busline/LevelCheckpoint.h"
#include "busline/LinesPanel.h"
#include "busline/UILine.h"
#include "core/FadeInOut.h"
#include "core/GameController.h"
#include "core/Modes.h"
#include "core/PreGame.h"
#include "core/SingleLevel.h"
#include "core/SingleMode.h"
#include "menus/Profiles.h"
#include "menus/SelectMap.h"
#include "menus/UIFocus.h"
#include "persistence/CitiesList.h"
#include "persistence/GameCity.h"
#include "persistence/OrvPaymentSystem.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/UISprites.h"
#include "platform/runtime/AsyncOperation.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/services/MachineServices.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "scenes/GameFlow.h"
#include "scenes/LevelsScreen.h"
#include "vehicle/BusTestSupport.h"

namespace {

constexpr float kFrame = 0.02f;

std::string Listed(const std::vector<std::string>& missing) {
    std::string text;
    for (const std::string& item : missing)
        text += "\n  missing: " + item;
    return text;
}

/// The first object named `name` at or below `root`, active or not.
GameObject* Named(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (int i = 0; i < root->transform().ChildCount(); ++i) {
        if (GameObject* found = Named(root->transform().GetChild(i)->gameObject(), name))
            return found;
    }
    return nullptr;
}

class GameFlowTest : public TempDataDirTest {
protected:
    void SetUp() override {
        TempDataDirTest::SetUp();
        ResetBusGameState();
        GameCity::ClearLoaded();
        CitiesList::ClearLoaded();
        MachineServices::Reset();
        MachineServices::UseHeadless();
        engine = std::make_unique<Engine>();
        engine->AddSystem(AudioSystem::CreateHeadless());
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        ui = engine->AddSystem(std::make_unique<UIEventSystem>());
        ui->readsInput = false;
        engine->AddSystem(std::make_unique<TweenSystem>());
        Input::SetScreen({1280.0f, 720.0f}, 96.0f);
        GameFlow::RegisterAll(GameFlow::Options{false});
    }
    void TearDown() override {
        SceneManager::UnloadEverything();
        engine.reset();
        RenderSettings::Reset();
        Shader::ResetGlobals();
        MaterialLibrary::Clear();
        UISprites::Clear();
        ResetBusGameState();
        GameCity::ClearLoaded();
        CitiesList::ClearLoaded();
        MachineServices::Reset();
        MachineServices::UseHeadless();
        TempDataDirTest::TearDown();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->Frame(kFrame);
    }
    /// Boots the game and lands in the menu.
    void Boot() {
        ASSERT_NE(SceneManager::LoadSceneNow(GameFlow::kStartScene), nullptr);
        Frames(2);
        ASSERT_NE(SceneManager::GetSceneByName(GameFlow::kMenuScene), nullptr);
    }
    GameObject* Menu() const { return GameObject::Find("MenuCanvas"); }
    GameObject* InMenu(const std::string& name) const { return Named(Menu(), name); }
    Profiles* TheProfiles() const { return Menu()->GetComponentInChildren<Profiles>(true); }
    SelectMap* TheMap() const { return Menu()->GetComponentInChildren<SelectMap>(true); }
    /// A click on `object` as the mouse makes it, then a frame.
    void Click(GameObject* object) {
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(ui->Click(*object)) << object->name << " cannot be clicked";
        Frames(1);
    }
    void Tap(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    /// Creates a profile through the form.
    void CreateProfile(const std::string& name) {
        Click(InMenu("NewProfile"));
        ui->TypeText(name);
        Click(InMenu("Avatar3"));
        Click(InMenu("Create"));
    }
    /// From the menu into Maplewood with a new profile, until the loading
    /// screen has gone and the bus is handed over.
    void EnterMaplewood() {
        Boot();
        CreateProfile("Ana");
        Click(InMenu("Drive"));
        for (int i = 0; i < 400 && SceneManager::GetSceneByName(GameFlow::kLoadingScene); ++i)
            Frames(1);
        ASSERT_EQ(SceneManager::GetSceneByName(GameFlow::kLoadingScene), nullptr);
        ASSERT_NE(GameController::CurrentVehicle(), nullptr);
    }
    GameProfiles& Store() const { return *GameController::GetInstance()->gameProfiles; }
    /// Shows the city named `cityName` on the map with its arrows.
    void PageTo(const std::string& cityName) {
        for (int i = 0; i < 4 && TheMap()->ShownCity()->cityName != cityName; ++i)
            Click(InMenu("Next"));
        ASSERT_EQ(TheMap()->ShownCity()->cityName, cityName);
    }

    std::unique_ptr<Engine> engine;
    UIEventSystem* ui = nullptr;
};

TEST_F(GameFlowTest, ANewPlayerGoesFromTheStartMenuIntoTheCityAndBack) {
    Boot();
    EXPECT_TRUE(GameFlow::Missing(GameFlow::kStartScene).empty())
        << Listed(GameFlow::Missing(GameFlow::kStartScene));
    EXPECT_TRUE(GameFlow::Missing(GameFlow::kMenuScene).empty());
    EXPECT_TRUE(InMenu("Empty")->activeSelf()) << "no profile yet: the list says how to make one";
    CreateProfile("Ana");
    ASSERT_EQ(Store().GetProfiles().size(), 1u);
    EXPECT_FALSE(InMenu("Empty")->activeSelf());
    EXPECT_EQ(Store().GetProfiles()[0]->avatar, "avatar_3");
    EXPECT_EQ(OrvPaymentSystem::getInstance().getCoins(), Profiles::kStartCoins)
        << "the starting coins are in the new profile's wallet";
    ASSERT_TRUE(InMenu("MapScreen")->activeSelf()) << "creating a profile opens the map";
    EXPECT_EQ(TheMap()->ShownCity()->cityName, "Maplewood");

    Click(InMenu("Drive"));
    Frames(1);
    ASSERT_NE(SceneManager::GetSceneByName(GameFlow::kLoadingScene), nullptr);
    PreGame* loading = FindObjectOfType<PreGame>();
    ASSERT_NE(loading, nullptr);
    // The bar follows the city's build step by step, then waits for the HUD.
    std::vector<float> progress;
    float hudAt = -1.0f;
    float unloadedAt = -1.0f;
    for (int i = 0; i < 400 && unloadedAt < 0.0f; ++i) {
        Frames(1);
        if (PreGame* shown = FindObjectOfType<PreGame>()) progress.push_back(shown->Progress());
        if (hudAt < 0.0f && GameController::GetInstance()->isGUILoaded) hudAt = Time::GameTime();
        if (!SceneManager::GetSceneByName(GameFlow::kLoadingScene)) unloadedAt = Time::GameTime();
    }
    ASSERT_GE(unloadedAt, 0.0f) << "the loading scene never went away";
    ASSERT_GE(hudAt, 0.0f);
    EXPECT_GE(unloadedAt - hudAt, PreGame::kLeaveSeconds - 1e-3f)
        << "the loading screen stays half a second once the HUD is up";
    std::vector<float> distinct;
    for (float p : progress) {
        if (distinct.empty() || p != distinct.back()) distinct.push_back(p);
    }
    EXPECT_GE(distinct.size(), 6u) << "the bar moves over the city's build steps";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "the bar never goes back";
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    Scene* city = SceneManager::GetSceneByName("Maplewood");
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), city);
    EXPECT_TRUE(GameFlow::Missing("city").empty()) << Listed(GameFlow::Missing("city"));
    EXPECT_TRUE(GameFlow::Missing(GameFlow::kHudScene).empty())
        << Listed(GameFlow::Missing(GameFlow::kHudScene));
    LinesPanel* lines = FindObjectOfType<LinesPanel>();
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->content->activeSelf()) << "the bus is handed over: the lines panel is open";
    EXPECT_NE(GameObject::Find("AIPool"), nullptr) << "a city of the map has its traffic";
    EXPECT_NE(GameController::CurrentVehicle(), nullptr);

    // Esc pauses with the overlay up; its menu button goes back to the menu.
    Tap(KeyCode::Escape);
    GameObject* overlay = Named(GameObject::Find("PauseOverlay"), "Overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(GameController::GetInstance()->getStatus(), GameController::status::PAUSE);
    Click(Named(overlay, "Menu"));
    Frames(1);
    EXPECT_NE(SceneManager::GetSceneByName(GameFlow::kMenuScene), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Maplewood"), nullptr);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(GameController::GetInstance()->getStatus(), GameController::status::START)
        << "the next city does not begin paused";
    EXPECT_FALSE(GameController::GetInstance()->isGUILoaded)
        << "the next city's loading screen waits for its own HUD";
}

TEST_F(GameFlowTest, APauseStopsTheWorldButNotAFadeAndResumingPlaysOnSlowed) {
    EnterMaplewood();
    GameController* game = GameController::GetInstance();
    // The first throttle press starts the game: slowed to nine tenths.
    Input::SetAxis("Throttle", 1.0f);
    Frames(5);
    Input::SetAxis("Throttle", 0.0f);
    EXPECT_EQ(game->getStatus(), GameController::status::RUNNING);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.9f);

    Tap(KeyCode::Escape);
    ASSERT_EQ(game->getStatus(), GameController::status::PAUSE);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    const float pausedAt = Time::GameTime();
    // A fade to black behind the overlay runs to its end all the same.
    FadeInOut* fade = FindObjectOfType<FadeInOut>();
    ASSERT_NE(fade, nullptr);
    fade->FadeOut();
    Frames(120);
    EXPECT_FALSE(fade->isWorking);
    ASSERT_NE(fade->fadeImage.Get(), nullptr);
    EXPECT_NEAR(fade->fadeImage->color.w, 1.0f, 1e-3f) << "the fade went on while paused";
    EXPECT_FLOAT_EQ(Time::GameTime(), pausedAt) << "the world stood still";
    fade->FadeIn();
    Frames(120);

    // The overlay's resume button: the overlay goes, the game runs slowed again.
    GameObject* overlay = Named(GameObject::Find("PauseOverlay"), "Overlay");
    ASSERT_TRUE(overlay->activeSelf());
    Click(Named(overlay, "Resume"));
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(game->getStatus(), GameController::status::RUNNING);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.9f);
    // And Esc twice: paused, then playing on as before.
    Tap(KeyCode::Escape);
    EXPECT_TRUE(overlay->activeSelf());
    Tap(KeyCode::Escape);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.9f);
}

TEST_F(GameFlowTest, ACitysLevelCountsOnItsLinesAndRestartLoadsTheCityAgain) {
    EnterMaplewood();
    const GameCity* city = GameController::GetInstance()->currentCity;
    ASSERT_NE(city, nullptr);
    ASSERT_GT(city->levelReq, 0);
    // Each line needs its own level on top of the city's: at level 1, only
    // the lines asking for none of their own are open.
    LinesPanel* lines = FindObjectOfType<LinesPanel>();
    ASSERT_NE(lines, nullptr);
    int open = 0;
    for (const ObjectPtr<UILine>& row : lines->uiList) {
        ASSERT_TRUE(row && row->busLine);
        EXPECT_EQ(row->busLine->LevelReq(), row->busLine->levelReq + city->levelReq);
        EXPECT_EQ(row->isLocked, row->busLine->levelReq > 0) << "line " << row->busLine->busName;
        if (!row->isLocked) ++open;
    }
    EXPECT_GE(open, 1);

    // Restart from the pause overlay: the city is loaded again behind the
    // loading screen, unpaused, with its HUD and the bus handed over.
    Tap(KeyCode::Escape);
    Click(Named(Named(GameObject::Find("PauseOverlay"), "Overlay"), "Restart"));
    Frames(1);
    EXPECT_NE(SceneManager::GetSceneByName(GameFlow::kRestartScene), nullptr);
    for (int i = 0; i < 400 && SceneManager::GetSceneByName(GameFlow::kRestartScene); ++i)
        Frames(1);
    EXPECT_EQ(SceneManager::GetSceneByName(GameFlow::kRestartScene), nullptr);
    ASSERT_NE(SceneManager::GetSceneByName("Maplewood"), nullptr);
    EXPECT_TRUE(GameController::GetInstance()->isGUILoaded);
    EXPECT_NE(GameController::GetInstance()->getStatus(), GameController::status::PAUSE);
    EXPECT_GT(Time::TimeScale(), 0.0f);
    ASSERT_NE(FindObjectOfType<LinesPanel>(), nullptr);
    EXPECT_TRUE(FindObjectOfType<LinesPanel>()->content->activeSelf());
}

TEST_F(GameFlowTest, TheLoadingSceneWithNoCityChosenGoesBackToTheMenu) {
    Boot();
    GameController::GetInstance()->currentCity = nullptr;
    SceneManager::LoadScene(GameFlow::kLoadingScene);
    Frames(3);
    EXPECT_NE(SceneManager::GetSceneByName(GameFlow::kMenuScene), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName(GameFlow::kLoadingScene), nullptr);
}

TEST_F(GameFlowTest, TheLinesPanelsMapButtonOpensTheMapInTheMenu) {
    Boot();
    CreateProfile("Ana");
    GameController::GetInstance()->showSelectMap = true;
    SceneManager::LoadScene(GameFlow::kMenuScene);
    Frames(2);
    EXPECT_TRUE(InMenu("MapScreen")->activeSelf());
    EXPECT_FALSE(GameController::GetInstance()->showSelectMap);
}

TEST_F(GameFlowTest, NamesThatAreBlankOrTooLongAreRefusedAndNothingIsMade) {
    struct Case {
        std::string typed;
        bool refused;
    };
    const Case cases[] = {{"", true},
                          {"   ", true},
                          {"Ana", false},
                          {" Ana ", false},
                          {std::string(Profiles::kNameLimit, 'x'), false},
                          {std::string(Profiles::kNameLimit + 1, 'x'), true},
                          // Characters, not bytes: 16 letters of two bytes each.
                          {std::string(), false}};
    for (const Case& c : cases) {
        std::string typed = c.typed;
        if (&c == &cases[6]) {
            for (int i = 0; i < Profiles::kNameLimit; ++i)
                typed += "\xc3\xa9";
        }
        EXPECT_EQ(!Profiles::NameProblem(typed).empty(), c.refused) << "\"" << typed << "\"";
    }
    // Through the form: a blank name turns the field red and says why.
    Boot();
    Click(InMenu("NewProfile"));
    ui->TypeText("  ");
    Click(InMenu("Create"));
    EXPECT_TRUE(Store().GetProfiles().empty());
    EXPECT_EQ(TheProfiles()->inputBg->sprite, TheProfiles()->inputValueInvalid);
    EXPECT_EQ(TheProfiles()->inputHint->text(), "Type a name for the profile.");
    // The field takes no more than the limit from the keyboard.
    ui->SetSelectedGameObject(TheProfiles()->profileName->gameObject());
    ui->TypeText(std::string(Profiles::kNameLimit + 5, 'y'));
    EXPECT_EQ(Profiles::Characters(TheProfiles()->profileName->text()), Profiles::kNameLimit);
}

TEST_F(GameFlowTest, ThreeProfilesAtMostAndADeletionIsConfirmedFirst) {
    Boot();
    for (const char* name : {"Ana", "Ben", "Cy"}) {
        CreateProfile(name);
        Click(InMenu("Profiles"));  // back from the map to the list
    }
    ASSERT_EQ(Store().GetProfiles().size(), 3u);
    EXPECT_FALSE(InMenu("NewProfile")->activeSelf()) << "no fourth profile is offered";
    // Each row shows its profile's own wallet.
    GameObject* rows = InMenu("Rows");
    ASSERT_EQ(rows->transform().ChildCount(), 3);
    const Text* coins =
        Named(rows->transform().GetChild(0)->gameObject(), "Coins")->GetComponent<Text>();
    EXPECT_EQ(coins->text(), std::to_string(Profiles::kStartCoins));

    // The row's remove button asks first; keeping it changes nothing.
    GameObject* second = rows->transform().GetChild(1)->gameObject();
    Click(Named(second, "Remove"));
    GameObject* confirm = InMenu("DeleteConfirm");
    ASSERT_TRUE(confirm->activeSelf());
    EXPECT_NE(Named(confirm, "Text")->GetComponent<Text>()->text().find("Ben"), std::string::npos);
    Click(Named(confirm, "Keep"));
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_EQ(Store().GetProfiles().size(), 3u);
    // Esc closes the dialog as Keep does; its focus starts on Keep.
    Click(Named(second, "Remove"));
    UIFocus* focus = Menu()->GetComponent<UIFocus>();
    ASSERT_NE(focus->Focused(), nullptr);
    EXPECT_EQ(focus->Focused()->gameObject()->name, "Keep");
    Tap(KeyCode::Escape);
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_EQ(Store().GetProfiles().size(), 3u);
    // Confirmed, the profile goes and the entry comes back.
    Click(Named(second, "Remove"));
    Click(Named(confirm, "Delete"));
    ASSERT_EQ(Store().GetProfiles().size(), 2u);
    EXPECT_EQ(Store().GetProfiles()[1]->profileName, "Cy");
    EXPECT_TRUE(InMenu("NewProfile")->activeSelf());
    CreateProfile("Dee");
    EXPECT_EQ(Store().GetProfiles().back()->profileNumber, 4) << "numbers are never reused";
}

TEST_F(GameFlowTest, ALockedCitySaysWhyAndIsBoughtOnlyWithTheLevelAndTheCoins) {
    Boot();
    CreateProfile("Ana");
    PageTo("Harbor City");
    GameCity* harbor = TheMap()->ShownCity();
    // Level 1 of the 3 the city needs: the button names the level and
    // cannot be pressed, the photo is greyed, the reason is given.
    Button* unlock = InMenu("Unlock")->GetComponent<Button>();
    EXPECT_FALSE(InMenu("Drive")->activeSelf());
    EXPECT_TRUE(unlock->gameObject()->activeSelf());
    EXPECT_FALSE(unlock->interactable);
    EXPECT_EQ(InMenu("Unlock")->GetComponentInChildren<Text>()->text(), "LEVEL <b>3</b> REQUIRED");
    EXPECT_NE(TheMap()->lockReason->text().find("needs level 3"), std::string::npos)
        << TheMap()->lockReason->text();
    EXPECT_NE(TheMap()->cityPhoto->color, glm::vec4(1.0f));
    // Nor does the locked city load when asked for all the same.
    TheMap()->SelectCity();
    Frames(1);
    EXPECT_EQ(SceneManager::GetSceneByName(GameFlow::kLoadingScene), nullptr);

    // At level 3 with too few coins: the purchase is refused and nothing
    // changes but the reason, which says how many coins are missing.
    GameController::GetInstance()->currentProfile->setExperience(2000);
    OrvPaymentSystem::getInstance().addCoins(harbor->coinPrice / 2 - Profiles::kStartCoins);
    const int before = OrvPaymentSystem::getInstance().getCoins();
    ASSERT_LT(before, harbor->coinPrice);
    Click(InMenu("Prev"));
    Click(InMenu("Next"));
    ASSERT_TRUE(unlock->interactable);
    Click(InMenu("Unlock"));
    EXPECT_EQ(OrvPaymentSystem::getInstance().getCoins(), before);
    EXPECT_FALSE(harbor->IsOwned());
    EXPECT_FALSE(InMenu("Drive")->activeSelf());
    EXPECT_NE(TheMap()->lockReason->text().find("Not enough coins"), std::string::npos)
        << TheMap()->lockReason->text();
    EXPECT_NE(
        TheMap()->lockReason->text().find(std::to_string(harbor->coinPrice - before) + " more"),
        std::string::npos);

    // With the coins: bought for this profile, the city opens.
    OrvPaymentSystem::getInstance().addCoins(harbor->coinPrice);
    Click(InMenu("Unlock"));
    EXPECT_TRUE(harbor->profileUnlocked());
    EXPECT_EQ(OrvPaymentSystem::getInstance().getCoins(), before);
    EXPECT_TRUE(InMenu("Drive")->activeSelf());
    EXPECT_EQ(TheMap()->lockReason->text(), "");
    Click(InMenu("Drive"));
    Frames(1);
    EXPECT_NE(SceneManager::GetSceneByName(GameFlow::kLoadingScene), nullptr);
}

TEST_F(GameFlowTest, TheMenuAnswersKeysAndThePadAsTheMouse) {
    Boot();
    UIFocus* focus = Menu()->GetComponent<UIFocus>();
    ASSERT_NE(focus, nullptr);
    Frames(1);
    ASSERT_NE(focus->Focused(), nullptr);
    EXPECT_EQ(focus->Focused()->gameObject()->name, "NewProfile");
    EXPECT_TRUE(InMenu("Focus")->activeSelf()) << "the ring shows where the focus is";
    Tap(KeyCode::Return);
    EXPECT_TRUE(InMenu("Form")->activeSelf()) << "Enter presses the focused button";
    // The name field has the keyboard: typing, then Enter leaves the field.
    ui->TypeText("Kim");
    ui->Submit();
    Frames(1);
    // Down from the field to the avatars, then to Create, pressed with pad A.
    for (int i = 0; i < 3 && focus->Focused()->gameObject()->name != "Create"; ++i) {
        Input::SetButton("PadDpadDown", true);
        Frames(1);
        Input::SetButton("PadDpadDown", false);
        Frames(1);
        if (focus->Focused()->gameObject()->name.rfind("Avatar", 0) == 0) {
            Input::SetButton("PadDpadRight", true);
            Frames(1);
            Input::SetButton("PadDpadRight", false);
            Frames(1);
        }
    }
    // Tab walks every control in turn; it reaches Create.
    for (int i = 0; i < 12 && focus->Focused()->gameObject()->name != "Create"; ++i)
        Tap(KeyCode::Tab);
    ASSERT_EQ(focus->Focused()->gameObject()->name, "Create");
    Input::SetButton("PadA", true);
    Frames(1);
    Input::SetButton("PadA", false);
    Frames(1);
    ASSERT_EQ(Store().GetProfiles().size(), 1u);
    EXPECT_EQ(Store().GetProfiles()[0]->profileName, "Kim");
    EXPECT_TRUE(InMenu("MapScreen")->activeSelf());
    Frames(1);
    EXPECT_EQ(focus->Focused()->gameObject()->name, "Drive") << "the map's focus starts on Drive";
    // Pad B goes back from the map to the profiles.
    Input::SetButton("PadB", true);
    Frames(1);
    Input::SetButton("PadB", false);
    Frames(1);
    EXPECT_FALSE(InMenu("MapScreen")->activeSelf());
    EXPECT_TRUE(InMenu("ProfilesScreen")->activeSelf());
}

}  // namespace

// The levels from the menu: every mode in its column with its levels and
// their stars, a lock on what is not open saying why when pressed, and Back.
TEST_F(GameFlowTest, TheLevelsScreenListsTheModesAndALockedLevelSaysWhy) {
    SingleLevel* first = Modes::Find("parking_school")->LevelAt(1);
    ASSERT_NE(first, nullptr);
    first->setStars(2);
    Boot();
    CreateProfile("Ana");
    GameObject* screen = InMenu(LevelsScreen::kObjectName);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->activeSelf());
    Click(InMenu("Levels"));
    ASSERT_TRUE(screen->activeSelf());
    ASSERT_FALSE(Modes::getObjects().empty());
    for (const SingleMode* mode : Modes::getObjects()) {
        SCOPED_TRACE(mode->name);
        GameObject* column = Named(screen, mode->name);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(Named(column, "Title")->GetComponent<Text>()->text(), mode->title);
        EXPECT_EQ(Named(column, "ModeLock") != nullptr, !mode->unlocked());
        for (const SingleLevel* level : mode->levels) {
            GameObject* row = Named(column, "Level_" + std::to_string(level->number));
            ASSERT_NE(row, nullptr) << level->number;
            EXPECT_EQ(Named(row, "Lock") != nullptr, !mode->unlocked() || !level->unlocked());
            EXPECT_NE(Named(row, "Play"), nullptr);
        }
    }
    GameObject* firstRow = Named(screen, "Level_" + std::to_string(first->number));
    const char* stars[] = {"icon_star", "icon_star", "icon_star_empty"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Named(firstRow, "Star" + std::to_string(i + 1))->GetComponent<Image>()->sprite,
                  stars[i])
            << "two stars earned on level 1, star " << i + 1;

    struct Case {
        const char* mode;
        int number;
        const char* why;
    };
    for (const Case& c : {Case{"parking_school", 2, "finish level 1"},
                          Case{"rain_course", 1, "stars from the levels"}}) {
        SCOPED_TRACE(c.mode);
        SingleMode* mode = Modes::Find(c.mode);
        ASSERT_NE(mode, nullptr);
        SingleLevel* level = mode->LevelAt(c.number);
        ASSERT_NE(level, nullptr);
        GameObject* row = Named(Named(screen, c.mode), "Level_" + std::to_string(level->number));
        Click(Named(row, "Play"));
        Frames(2);
        EXPECT_EQ(SceneManager::GetSceneByName(GameFlow::kLoadingScene), nullptr)
            << "a locked level is not entered";
        EXPECT_EQ(Modes::currentLevel, nullptr);
        EXPECT_NE(Named(screen, "Why")->GetComponent<Text>()->text().find(c.why), std::string::npos)
            << Named(screen, "Why")->GetComponent<Text>()->text();
    }
    Click(Named(screen, "Back"));
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(InMenu("MapScreen")->activeSelf()) << "Back shows the map again";
    // Esc is the screen's Back while it is shown, and the map's after.
    Click(InMenu("Levels"));
    Tap(KeyCode::Escape);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(InMenu("MapScreen")->activeSelf());
    Tap(KeyCode::Escape);
    EXPECT_TRUE(InMenu("ProfilesScreen")->activeSelf());
}

// An open level's Play loads its city through the loading screen with the
// level's course laid and none of the town's traffic; the menu forgets it.
TEST_F(GameFlowTest, AnOpenLevelsPlayEntersItsCourseInTheCityThroughTheLoadingScreen) {
    Boot();
    CreateProfile("Ana");
    SingleMode* mode = Modes::Find("parking_school");
    ASSERT_NE(mode, nullptr);
    SingleLevel* level = mode->LevelAt(1);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->unlocked());
    Click(InMenu("Levels"));
    GameObject* screen = InMenu(LevelsScreen::kObjectName);
    Click(
        Named(Named(Named(screen, mode->name), "Level_" + std::to_string(level->number)), "Play"));
    Frames(1);
    ASSERT_NE(SceneManager::GetSceneByName(GameFlow::kLoadingScene), nullptr);
    for (int i = 0; i < 400 && SceneManager::GetSceneByName(GameFlow::kLoadingScene); ++i)
        Frames(1);
    ASSERT_EQ(SceneManager::GetSceneByName(GameFlow::kLoadingScene), nullptr);
    Scene* city = SceneManager::GetSceneByName("Maplewood");
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), city);
    EXPECT_EQ(Modes::currentLevel, level);
    EXPECT_FALSE(FindObjectsOfType<LevelCheckpoint>().empty()) << "the level's course is laid";
    EXPECT_EQ(GameObject::Find("AIPool"), nullptr) << "a closed course: no traffic";
    EXPECT_NE(GameController::CurrentVehicle(), nullptr);

    Tap(KeyCode::Escape);
    GameObject* overlay = Named(GameObject::Find("PauseOverlay"), "Overlay");
    ASSERT_NE(overlay, nullptr);
    Click(Named(overlay, "Menu"));
    Frames(1);
    ASSERT_NE(SceneManager::GetSceneByName(GameFlow::kMenuScene), nullptr);
    EXPECT_EQ(Modes::currentLevel, nullptr) << "the map's cities are driven without the level";
}
