#pragma once
#include <string>

#include "platform/input/GamePads.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Text;

/// The notice at the top of the screen when a game pad comes or goes, and
/// the pause when the pad that was driving goes.
///
/// How it works: on a Canvas object; it makes its banner when it wakes and
/// listens to `GamePads`. A pad plugged in or a spare pad pulled out shows
/// a notice for kShowSeconds of real time. When the driving pad is pulled
/// out (its inputs are released by then) a drive in progress is paused and
/// the notice stays until the game is resumed (Esc, or Start on the pad
/// that drives now).
class GamePadNotice : public Component {
public:
    /// Seconds of real time a notice stays up (the game may be paused).
    static constexpr float kShowSeconds = 3.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void HandleOnPadConnected(const GamePads::Pad& pad, bool drives);
    void HandleOnPadRemoved(const GamePads::Pad& pad, bool wasDriving);

    /// Whether the banner is up, and what it says (tests).
    bool Shown() const;
    std::string Title() const;
    std::string Detail() const;
    /// Whether the pause in effect is the one a pulled-out pad made.
    bool PausedByPad() const { return pausedByPad_; }

private:
    /// Shows the banner; `seconds` < 0 keeps it until the game is resumed.
    void Show(const std::string& title, const std::string& detail, float seconds);
    void Hide();
    /// Pauses a drive in progress; false when there is none to pause.
    static bool PauseTheDrive();

    EventConnections connections_;
    ObjectPtr<GameObject> banner_;
    ObjectPtr<Text> title_;
    ObjectPtr<Text> detail_;
    float secondsLeft_ = 0.0f;
    bool pausedByPad_ = false;
};
