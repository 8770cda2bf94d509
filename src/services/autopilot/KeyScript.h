#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "services/autopilot/InputFrame.h"

/// A person at the keyboard, written down: a list of key presses, each
/// after a wait or once the screen shows something, for a run watched in a
/// window (`citybus --keys FILE`). Keys are pressed and on-screen controls
/// touched with the mouse, and only what the HUD shows is read, as a player
/// reads it; screenshots are taken where the script says.
///
/// One command a line, `#` starts a comment:
///     key Return              tap a key (held for one frame)
///     hold W / release W      hold a key down / let it go
///     touch Throttle          hold the mouse down on the shown HUD element
///                             of that name (one at a time) …
///     untouch                 … and let go
///     tap Door1               click the shown HUD element of that name
///     wait 1.5                wait game seconds
///     until text "In the bay" wait until a HUD text contains the words
///     until bay below 50      … until "Bay ahead: N m" reads N below 50
///     until speed below 1     … until the speed reads below 1 (km/h)
///     until speed above 20
///     expect text "Close the doors"   fail unless a HUD text shows it now
///     shot name               a screenshot "name.png" in the pictures folder
/// An `until` that does not come true within `kUntilSeconds` fails the run.
/// Key names are those of input recordings (`InputRecording::KeyName`).
class KeyScript {
public:
    /// How long an `until` may wait, game seconds.
    static constexpr float kUntilSeconds = 90.0f;

    /// The script of `text`; nothing, with `error` naming the line, when a
    /// command cannot be read.
    static std::optional<KeyScript> FromText(const std::string& text, std::string& error);
    static std::optional<KeyScript> Read(const std::string& path, std::string& error);

    /// The inputs of the next frame, at game time `nowSeconds`. Screenshots
    /// go to `pictures` (a folder; empty: none are taken).
    InputFrame NextFrame(float nowSeconds, const std::string& pictures);
    bool Done() const { return next_ >= steps_.size() || Failed(); }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    /// What the script does now, for the log ("line 7: until bay below 50").
    std::string Describe() const;
    /// The pictures taken so far.
    const std::vector<std::string>& Pictures() const { return pictures_; }
    /// A picture is being taken: the city is to be drawn (a run that draws
    /// only for its pictures lets the views settle for a few frames first).
    bool WantsDrawing() const { return shotFrames_ > 0 || capturing_; }
    /// Frames drawn before a picture is taken.
    static constexpr int kShotSettleFrames = 5;

    /// Whether a HUD text on screen contains `words`.
    static bool Shows(const std::string& words);
    /// The first number after `prefix` in a HUD text on screen.
    static std::optional<float> NumberAfter(const std::string& prefix);

private:
    enum class Kind {
        Key,
        Hold,
        Release,
        Wait,
        UntilText,
        UntilBay,
        UntilSlower,
        UntilFaster,
        ExpectText,
        Shot,
        Touch,
        Untouch,
        Tap
    };
    struct Step {
        Kind kind = Kind::Wait;
        KeyCode key = KeyCode::None;
        float value = 0.0f;
        std::string words;
        int line = 0;
    };

    static std::optional<Step> Parse(const std::string& line, std::string& error);
    /// Whether the step is done at `now` (it may take several frames).
    bool Run(const Step& step, float now, const std::string& pictures, InputFrame& frame);
    /// Puts the mouse on the shown element named `name`; false (and the run
    /// failed) when none is shown.
    bool PointAt(const Step& step);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    float stepSince_ = -1.0f;
    std::vector<KeyCode> held_;
    /// The mouse: where it is, and whether its button is held.
    glm::vec2 mouse_{0.0f};
    bool mouseHeld_ = false;
    /// A tapped key is let go for a frame before the next command, so two
    /// taps of one key are two presses.
    bool letGo_ = false;
    int shotFrames_ = 0;
    /// A picture was asked for: the coming frame draws it.
    bool capturing_ = false;
    std::string failure_;
    std::vector<std::string> pictures_;
};
