/*
 * Builds the menu's page of modes and levels and starts the level picked on it. `Build` lays out a
 * column per mode and a row per level, and each Play button calls `Play`, which asks `LockReason`
 * and shows any refusal in one shared text line. On success `Play` stores mode, level and city in
 * the game's shared state and loads the next scene, which works from that. `Attach` links the
 * finished screen with the menu's focus and its way back.
 */
#include "scenes/LevelsScreen.h"

#include <algorithm>
#include <cstddef>

#include "core/GameController.h"
#include "core/Modes.h"
#include "core/SingleLevel.h"
#include "core/SingleMode.h"
#include "menus/UIFocus.h"
#include "menus/art/PanelKit.h"
#include "persistence/CitiesList.h"
#include "persistence/GameCity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameFlow.h"
#include "scenes/LevelScene.h"

namespace {

using Kit = PanelKit;

constexpr float kColumnWidth = 360.0f;
constexpr float kFirstRowY = 470.0f;
constexpr float kRowStep = 38.0f;
constexpr int kStarsPerLevel = 3;
constexpr glm::vec4 kWhyColour{1.0f, 0.78f, 0.5f, 1.0f};
/// Darker than a page over the city: the menu's screens stay out of sight.
constexpr glm::vec4 kVeil{0.02f, 0.03f, 0.05f, 0.92f};

std::string ModeLockReason(const SingleMode& mode) {
    // An empty string means open; `LockReason` and `Play` rely on the same convention.
    if (mode.unlocked()) return {};
    if (mode.starsNeeded > 0)
        return mode.title + " opens with " + std::to_string(mode.starsNeeded) +
               " stars from the levels (you have " + std::to_string(SingleLevel::getActiveStars()) +
               ").";
    return mode.title + " is locked.";
}

void BuildRow(Transform& column, SingleMode& mode, SingleLevel& level, float y,
              const ObjectPtr<Text>& why) {
    GameObject* row = Kit::Element(column, "Level_" + std::to_string(level.number),
                                   {kColumnWidth * 0.5f, y}, {kColumnWidth - 20.0f, 34.0f});
    Transform& t = row->transform();
    Kit::Label(t, "Name", {60.0f, 17.0f}, {110.0f, 30.0f},
               "Level " + std::to_string(level.showNumber), 19, TextAnchor::MiddleLeft);
    // Clamped so that a stored count outside 0 to 3 still draws exactly three icons. With 2 stars
    // the icons at x = 140 and 168 are filled and the one at 196 is empty.
    const int stars = std::clamp(level.stars(), 0, kStarsPerLevel);
    for (int i = 0; i < kStarsPerLevel; ++i)
        Kit::Icon(t, "Star" + std::to_string(i + 1),
                  {140.0f + 28.0f * static_cast<float>(i), 17.0f}, {24.0f, 24.0f},
                  i < stars ? "icon_star" : "icon_star_empty");
    // Stars and lock are drawn as they stand when the row is built, while the button asks again on
    // each press.
    const bool open = LevelsScreen::LockReason(mode, level).empty();
    if (!open) Kit::Icon(t, "Lock", {238.0f, 17.0f}, {26.0f, 26.0f}, "icon_lock");
    Button* play = Kit::PushButton(t, "Play", {294.0f, 17.0f}, {84.0f, 32.0f}, "Play",
                                   open ? "button_go" : "button_plain");
    // The button stays clickable on a locked level, so that pressing it can tell the reason. Mode
    // and level are held by reference and must outlive the button; the text is held through an
    // `ObjectPtr` and tested, as it may be gone by then.
    play->onClick.AddListener([&mode, &level, why] {
        std::string reason;
        if (!LevelsScreen::Play(mode, level, reason)) {
            if (Text* shown = why.Get()) shown->SetText(reason);
        }
    });
}

void BuildColumn(Transform& screen, SingleMode& mode, float x, const ObjectPtr<Text>& why) {
    GameObject* column = Kit::Element(screen, mode.name, {x, 340.0f}, {kColumnWidth, 440.0f});
    Transform& t = column->transform();
    const float mid = kColumnWidth * 0.5f;
    Text* title = Kit::Label(t, "Title", {mid, 425.0f}, {kColumnWidth, 32.0f}, mode.title, 24);
    title->fontStyle = FontStyle::Bold;
    const std::string locked = ModeLockReason(mode);
    if (!locked.empty())
        Kit::Icon(t, "ModeLock", {mid - 100.0f, 425.0f}, {28.0f, 28.0f}, "icon_lock");
    Kit::Caption(t, "Stars", {mid, 395.0f}, {kColumnWidth, 22.0f},
                 locked.empty() ? std::to_string(mode.getActiveStars()) + " / " +
                                      std::to_string(mode.getStars()) + " STARS"
                                : "LOCKED");
    // Changes the first row's height on the screen into the column's own measure. The column is
    // 440 high around y = 340, so its bottom is at 120 and 470 becomes 350; the rows follow at
    // 312, 274 and so on.
    const float top = kFirstRowY - 340.0f + 220.0f;
    for (std::size_t i = 0; i < mode.levels.size(); ++i) {
        // An empty slot draws nothing but still uses up its row, since the height comes from the
        // index.
        if (SingleLevel* level = mode.levels[i])
            BuildRow(t, mode, *level, top - kRowStep * static_cast<float>(i), why);
    }
}

}  // namespace

std::string LevelsScreen::LockReason(const SingleMode& mode, const SingleLevel& level) {
    // The mode's lock comes first: while the mode is closed, the state of the single level does
    // not matter.
    if (std::string locked = ModeLockReason(mode); !locked.empty()) return locked;
    if (level.unlocked()) return {};
    const auto at = std::find(mode.levels.begin(), mode.levels.end(), &level);
    // Names the level before this one in the mode's list. The first level, one not in the list, or
    // one after an empty slot has no such neighbour and gets the plain message below.
    if (at != mode.levels.begin() && at != mode.levels.end() && *(at - 1))
        return "Level " + std::to_string(level.showNumber) + " opens when you finish level " +
               std::to_string((*(at - 1))->showNumber) + ".";
    return "Level " + std::to_string(level.showNumber) + " is locked.";
}

bool LevelsScreen::Play(SingleMode& mode, SingleLevel& level, std::string& why) {
    // `why` is overwritten at once, so after a successful start it is empty.
    why = LockReason(mode, level);
    if (!why.empty()) return false;
    std::string city;
    if (!LevelScene::CityOf({&mode, &level}, city, why)) return false;
    GameController* game = GameController::GetInstance();
    const CitiesList* list = CitiesList::Load();
    GameCity* chosen = nullptr;
    // A missing list is replaced by an empty one, so it ends in the same "not in the game" message
    // as an unlisted city. If several entries share the file, the last is taken.
    for (GameCity* each : list ? list->cities : std::vector<GameCity*>{}) {
        if (each && each->cityFile == city) chosen = each;
    }
    if (!game || !chosen) {
        why = "The city of level " + std::to_string(level.showNumber) + " (" + city +
              ") is not in the game.";
        return false;
    }
    // Shared state is touched only once every test has passed, so a refused start leaves the
    // earlier choice in place. The scene is loaded last because the choice must be set by then.
    Modes::currentMode = &mode;
    Modes::currentLevel = &level;
    game->currentCity = chosen;
    SceneManager::LoadScene(GameFlow::kLoadingScene);
    return true;
}

GameObject* LevelsScreen::Build(Transform& root) {
    GameObject* screen = Kit::Cover(root, kObjectName, kVeil)->gameObject();
    Transform& t = screen->transform();
    Kit::Frame(t, "Panel", {640.0f, 350.0f}, {1160.0f, 580.0f});
    Text* title =
        Kit::Label(t, "Title", {640.0f, 605.0f}, {900.0f, 50.0f}, "Levels", Kit::kTitleSize);
    title->fontStyle = FontStyle::Bold;
    Text* why = Kit::Label(t, "Why", {640.0f, 150.0f}, {900.0f, 30.0f}, "", 18);
    why->color = kWhyColour;
    // The listeners outlive this function, so they share this checked handle rather than the bare
    // pointer.
    const ObjectPtr<Text> whyText(why);
    const std::vector<SingleMode*>& modes = Modes::getObjects();
    const float count = static_cast<float>(modes.size());
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // Centres the columns on x = 640 at 380 apart: three modes land at 260, 640 and 1020, a
        // single one at 640. An empty entry leaves a gap, because it is part of the count.
        const float x =
            640.0f + (static_cast<float>(i) - (count - 1.0f) * 0.5f) * (kColumnWidth + 20.0f);
        if (modes[i]) BuildColumn(t, *modes[i], x, whyText);
    }
    if (modes.empty()) Kit::Label(t, "Empty", {640.0f, 350.0f}, {700.0f, 40.0f}, "No levels yet.");
    // `Attach` looks this button up by the name "Back", so the two must stay the same.
    Button* back =
        Kit::PushButton(t, "Back", {230.0f, 100.0f}, {220.0f, 56.0f}, "Back", "button_plain");
    back->onClick.AddListener([page = ObjectPtr<GameObject>(screen), whyText] {
        // The reason is cleared on leaving, so an old refusal does not greet the player when the
        // screen is shown again.
        if (Text* shown = whyText.Get()) shown->SetText("");
        if (GameObject* shown = page.Get()) shown->SetActive(false);
    });
    screen->SetActive(false);
    return screen;
}

void LevelsScreen::Attach(UIFocus& focus, GameObject& screen) {
    // Goes in front of the layers already there, which gives the screen precedence over the menu
    // pages while it is shown.
    focus.layers.insert(focus.layers.begin(), ObjectPtr<GameObject>(&screen));
    // Esc over the screen is its Back; elsewhere the menu's own way back.
    Event<> menuBack = focus.onBack;
    // The copy above must be taken before this, or the menu's own handlers would be lost. The new
    // listener holds that copy and runs it whenever this screen is not the one to close.
    focus.onBack.Clear();
    focus.onBack.AddListener([menuBack, page = ObjectPtr<GameObject>(&screen)] {
        GameObject* shown = page.Get();
        // Invoking the button's own click event keeps one way of closing, so Esc clears the reason
        // and hides the page just as a press does. If the screen is gone, hidden or without the
        // button, the menu's handlers run instead.
        Transform* back = shown && shown->activeSelf() ? shown->transform().Find("Back") : nullptr;
        if (Button* button = back ? back->gameObject()->GetComponent<Button>() : nullptr)
            button->onClick.Invoke();
        else
            menuBack.Invoke();
    });
}
