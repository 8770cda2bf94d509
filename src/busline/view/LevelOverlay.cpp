/*
 * Builds a corner panel and a top banner, then rewrites their texts each frame from two sources:
 * values remembered from HUD events, and state polled from the game controller. The event handlers
 * only store into the members `secondsLeft_`, `stars_` and `result_`; `Update` alone turns them
 * into text. `Awake` creates the texts that `Update` fills, and the handlers are connected only
 * between `OnEnable` and `OnDisable`. Keys are handled before the texts are composed, so a restart
 * or level change is asked for first.
 */
#include "busline/view/LevelOverlay.h"

#include <cmath>

#include "busline/OrvTools.h"
#include "busline/view/detail/OverlayText.h"
#include "core/GameController.h"
#include "core/Levels.h"
#include "core/Modes.h"
#include "hubs/HudEvents.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using OverlayText::Element;
using OverlayText::kAccent;
using OverlayText::kPanelColor;

Text* Line(Transform& parent, const char* name, float top, float height, int size,
           glm::vec4 color = glm::vec4(1.0f)) {
    return OverlayText::Line(parent, name, top, height, size, true, color);
}

void Show(Text* text, const std::string& value) {
    if (text) OverlayText::Show(*text, value);
}

// Gives three slots whatever the count: 2 becomes "* * - ", a negative count three dashes, and
// more than 3 still three stars.
std::string StarsText(int stars) {
    std::string row;
    for (int i = 0; i < 3; ++i)
        row += i < stars ? "* " : "- ";
    return row;
}

}  // namespace

void LevelOverlay::Awake() {
    GameObject* panel = Element(transform(), "LevelPanel");
    // The position is that of the panel's middle: 176 minus half of 320 leaves 16 units at the
    // left, 70 minus half of 110 leaves 15 at the top.
    panel->AddComponent<RectTransform>()->Set({0, 1}, {0, 1}, {176, -70}, {320, 110});
    Image* back = panel->AddComponent<Image>();
    back->color = kPanelColor;
    back->raycastTarget = false;
    title_ = Line(panel->transform(), "Title", 6, 32, 20, kAccent);
    status_ = Line(panel->transform(), "Status", 40, 64, 18);
    GameObject* banner = Element(transform(), "LevelBanner");
    banner->AddComponent<RectTransform>()->Set({0.5f, 1}, {0.5f, 1}, {0, -90}, {700, 56});
    Image* bannerBack = banner->AddComponent<Image>();
    bannerBack->color = kPanelColor;
    bannerBack->raycastTarget = false;
    banner_ = Line(banner->transform(), "Text", 8, 40, 22);
    // Overrides the left alignment that `OverlayText::Line` gives its texts.
    banner_->alignment = TextAnchor::MiddleCenter;
}

void LevelOverlay::OnEnable() {
    connections_.Listen(HudEvents::OnSetTimerAction, [this](float left) { secondsLeft_ = left; });
    connections_.Listen(HudEvents::OnSetStarsAction, [this](int stars) { stars_ = stars; });
    connections_.Listen(HudEvents::OnInitHudAction, [this] {
        // -1 means no star count yet, so `Update` leaves the row out until the stars event
        // arrives; the old result goes too, or the next win could show it.
        stars_ = -1;
        result_.clear();
    });
    connections_.Listen(HudEvents::OnLevelResultAction, [this](int stars, int score, bool best) {
        // The exam's text has no star count, but both forms get the score: 1 star, 900 points and
        // a best give "Level complete: 1 star, 900 points (best)".
        result_ = Modes::IsExam() ? "Exam passed"
                                  : "Level complete: " + std::to_string(stars) +
                                        (stars == 1 ? " star" : " stars");
        result_ += ", " + std::to_string(score) + " points" + (best ? " (best)" : "");
    });
}

// The handlers capture `this`, so they must not outlive the overlay. Events sent while it is
// disabled are missed, and the fields keep their last values.
void LevelOverlay::OnDisable() {
    connections_.DisconnectAll();
}

void LevelOverlay::Update() {
    HandleKeys();
    const GameController* game = GameController::GetInstance();
    if (!game) return;
    Show(title_.Get(), title);
    // The sign only picks the word, and the formatter gets the bare amount: -5 is shown as five
    // seconds "over", 0 still counts as "left".
    std::string status = "Time " + OrvTools::floatToTime(std::fabs(secondsLeft_)) +
                         (secondsLeft_ < 0.0f ? " over" : " left");
    if (!Modes::IsExam() && stars_ >= 0) status += "   " + StarsText(stars_);
    status += "\nGates " + std::to_string(game->gameCheckpoints) + " / " +
              std::to_string(Levels::levelCheckCheckpoints);
    Show(status_.Get(), status);
    using Status = GameController::status;
    std::string banner;
    switch (game->getStatus()) {
        case Status::START:
            banner = "Press the throttle to start";
            break;
        case Status::RUNNING:
            // With 3 of 4 gates passed it still asks for gates, with 4 of 4 for the bay; a level
            // without gates asks for the bay at once.
            banner = game->gameCheckpoints < Levels::levelCheckCheckpoints
                         ? "Drive through the gates in order"
                         : "Park in the bay";
            break;
        case Status::ONPOSITION:
            banner = "On position";
            break;
        case Status::WON:
            // The outcome comes from the result event, not from the status; until it arrives only
            // the key hints show.
            banner = result_ + "  [Return] next  [Backspace] again";
            break;
        case Status::LOST:
            banner = "Failed  [Backspace] try again";
            break;
        case Status::LOST_TIME_ELAPSED:
            banner = "Time is up  [Backspace] try again";
            break;
        case Status::LOST_COLLISION:
            banner = "You hit something  [Backspace] try again";
            break;
        case Status::PAUSE:
            banner = "Paused";
            break;
    }
    Show(banner_.Get(), banner);
}

void LevelOverlay::HandleKeys() {
    GameController* game = GameController::GetInstance();
    if (!game) return;
    if (Input::GetKeyDown(KeyCode::Backspace)) game->restartGame();
    // The status is read after a possible restart, so with both keys down in one frame Return acts
    // only if the game still counts as won.
    if (Input::GetKeyDown(KeyCode::Return) && game->getStatus() == GameController::status::WON)
        game->nextLevel();
}
