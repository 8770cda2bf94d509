/*
 * Builds a banner once, then fills, shows and hides it as pads come and go. The flag pausedByPad_
 * splits the behaviour: while it is set, the notice waits for the game to leave its pause;
 * otherwise a countdown in Update takes it down. A removal handler may set the flag, and only
 * Update clears it.
 */
#include "vehicle/GamePadNotice.h"

#include "core/GameController.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kUiLayer = 5;
const glm::vec4 kBannerColor(0.08f, 0.09f, 0.12f, 0.9f);
const glm::vec4 kTitleColor(0.98f, 0.78f, 0.12f, 1.0f);

Text* BannerLine(Transform& parent, const char* name, float top, float height, int size, bool bold,
                 const glm::vec4& color) {
    GameObject* o = GameObject::Create(name, parent);
    o->layer = kUiLayer;
    // The line is anchored across the banner's top edge, so -32 makes it 32 units narrower than
    // the banner. The offset is to the line's middle: the title, 8 down and 36 high, sits at -26.
    o->AddComponent<RectTransform>()->Set({0, 1}, {1, 1}, {0, -top - height * 0.5f}, {-32, height});
    Text* text = o->AddComponent<Text>();
    text->fontSize = size;
    text->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

// An empty name means that no pad drives; HandleOnPadRemoved tests for that to choose its text.
std::string DrivingPadName() {
    const GamePads::Pad* driving = GamePads::Driving();
    return driving ? driving->name : std::string();
}

}  // namespace

void GamePadNotice::Awake() {
    GameObject* banner = GameObject::Create("GamePadBanner", transform());
    banner->layer = kUiLayer;
    // Top middle, 680 × 86 canvas units, 24 below the top edge.
    banner->AddComponent<RectTransform>()->Set({0.5f, 1}, {0.5f, 1}, {0, -67}, {680, 86});
    Image* back = banner->AddComponent<Image>();
    back->color = kBannerColor;
    back->raycastTarget = false;
    title_ = BannerLine(banner->transform(), "Title", 8, 36, 24, true, kTitleColor);
    detail_ = BannerLine(banner->transform(), "Detail", 46, 30, 17, false, glm::vec4(1.0f));
    banner_ = banner;
    banner->SetActive(false);
}

void GamePadNotice::OnEnable() {
    connections_.Connect(GamePads::padConnected, this, &GamePadNotice::HandleOnPadConnected);
    connections_.Connect(GamePads::padRemoved, this, &GamePadNotice::HandleOnPadRemoved);
}

void GamePadNotice::OnDisable() {
    connections_.DisconnectAll();
}

void GamePadNotice::HandleOnPadConnected(const GamePads::Pad& pad, bool drives) {
    if (pausedByPad_) {
        // A spare pad must not overwrite the pause notice, which tells the player how to go on.
        // Only a pad that drives replaces it, again with no time limit.
        if (drives)
            Show("Game pad connected: " + pad.name, "The game is paused: press Start to drive on.",
                 -1.0f);
        return;
    }
    Show("Game pad connected: " + pad.name,
         drives ? "It drives the bus." : DrivingPadName() + " drives; this one waits its turn.",
         kShowSeconds);
}

void GamePadNotice::HandleOnPadRemoved(const GamePads::Pad& pad, bool wasDriving) {
    const std::string title = "Game pad disconnected: " + pad.name;
    if (!wasDriving) {
        Show(title, "The pad that drives is still there.", kShowSeconds);
        return;
    }
    const bool paused = PauseTheDrive();
    // The old value is kept because the driving pad may go while the game is already paused by an
    // earlier removal. PauseTheDrive then returns false, but the pause is still this component's
    // and the notice must stay.
    pausedByPad_ = pausedByPad_ || paused;
    const std::string next = DrivingPadName();
    // Reached when there was no drive to pause, for example when the player had paused already;
    // the notice is then an ordinary timed one.
    if (!pausedByPad_) {
        Show(title, next.empty() ? "Drive on with the keyboard." : next + " drives now.",
             kShowSeconds);
        return;
    }
    Show(title + " - paused",
         next.empty() ? "Plug it in again and press Start, or press Esc to drive on with the keys."
                      : next + " drives now: press Start to go on.",
         -1.0f);
}

bool GamePadNotice::PauseTheDrive() {
    GameController* game = GameController::GetInstance();
    if (!game) return false;
    switch (game->getStatus()) {
        case GameController::status::START:
        case GameController::status::RUNNING:
            game->pauseGame();
            return true;
        default:
            // Already paused, a level's timed stand on position (resuming
            // would end it), or the line is over.
            return false;
    }
}

void GamePadNotice::Update() {
    if (pausedByPad_) {
        GameController* game = GameController::GetInstance();
        // Any way out of the pause ends the notice, as does a missing controller. This relies on
        // pauseGame having set the PAUSE status by the next Update, or the banner would vanish at
        // once.
        if (game && game->getStatus() == GameController::status::PAUSE) return;
        pausedByPad_ = false;
        Hide();
        return;
    }
    // Zero means nothing is counting down, and the -1 of a lasting notice is also left alone here.
    if (secondsLeft_ <= 0.0f) return;
    // Unscaled time keeps the countdown independent of the game's time scale.
    secondsLeft_ -= Time::UnscaledDeltaTime();
    if (secondsLeft_ <= 0.0f) Hide();
}

// A new notice replaces the text and restarts the time of one still showing; notices are not
// queued.
void GamePadNotice::Show(const std::string& title, const std::string& detail, float seconds) {
    if (Text* t = title_.Get()) t->SetText(title);
    if (Text* d = detail_.Get()) d->SetText(detail);
    if (GameObject* banner = banner_.Get()) banner->SetActive(true);
    secondsLeft_ = seconds;
}

void GamePadNotice::Hide() {
    // Only the banner is switched off. The texts keep their last words, so Title and Detail still
    // return them afterwards.
    if (GameObject* banner = banner_.Get()) banner->SetActive(false);
    secondsLeft_ = 0.0f;
}

bool GamePadNotice::Shown() const {
    const GameObject* banner = banner_.Get();
    // Reads the banner's own switch, so a hidden parent canvas does not change the answer.
    return banner && banner->activeSelf();
}

std::string GamePadNotice::Title() const {
    const Text* t = title_.Get();
    return t ? t->text() : std::string();
}

std::string GamePadNotice::Detail() const {
    const Text* d = detail_.Get();
    return d ? d->text() : std::string();
}
