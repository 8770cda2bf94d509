#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Text;

/// The level's minimal status, until the HUD's timer, star row and panels
/// take its place: a panel at the top left with the level's title, the
/// seconds left, the stars still to be won (none in the exam) and the gates
/// passed, and a banner saying what happens now ("Press the throttle to
/// start", "On position", "Level complete: 3 stars, 1220 points",
/// "Time is up", "You hit something") with the keys that go on
/// (Backspace restarts, Return the next level, Escape resumes).
///
/// How it works: on a Canvas object; it listens to the HUD's requests
/// (`HudEvents`: the timer, the star row, the level's result, the lost
/// panels) and reads the game controller's status each frame; the keys
/// call the game controller's level operations as the panels' buttons do.
class LevelOverlay : public Component {
public:
    std::string title;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const Text* statusText() const { return status_.Get(); }
    const Text* bannerText() const { return banner_.Get(); }

private:
    void HandleKeys();
    ObjectPtr<Text> title_;
    ObjectPtr<Text> status_;
    ObjectPtr<Text> banner_;
    float secondsLeft_ = 0.0f;
    int stars_ = -1;
    std::string result_;
    EventConnections connections_;
};
