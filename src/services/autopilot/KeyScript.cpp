/*
 * Runs a text script of player commands, one per line, against the live screen. The text is parsed
 * into steps up front, so a bad line is reported before anything is pressed. After that the caller
 * asks for one input frame at a time; the current step is tried and either stays for the next
 * frame or gives way to the following one. Conditions are judged by the texts on screen. Held
 * keys, pointer and button live across frames and are merged into each frame at the end, and a
 * step that fails leaves a message naming its line.
 */
#include "services/autopilot/KeyScript.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

#include "platform/render/ScreenCapture.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "services/autopilot/InputRecording.h"
#include "vehicle/SpeedDisplay.h"

namespace {

constexpr const char* kSpeedUnit = "KM/H";

std::optional<float> NumberIn(std::string_view text) {
    // Reading starts at the first digit, so "35 m" gives 35 and a minus sign in front is dropped.
    const std::size_t start = text.find_first_of("0123456789");
    if (start == std::string_view::npos) return std::nullopt;
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    (void)end;
    return value;
}

/// The words of `rest`: a quoted text, or the rest of the line.
std::string Words(std::string rest) {
    rest.erase(0, rest.find_first_not_of(' '));
    // Quotes come off only as a pair around the whole text, which allows words with leading
    // spaces; a lone quote mark stays.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        return rest.substr(1, rest.size() - 2);
    return rest;
}

/// The speed the speedometer shows, km/h (it reads once a second).
std::optional<float> SpeedShown() {
    for (const SpeedDisplay* dial : FindObjectsOfType<SpeedDisplay>()) {
        const Text* number = dial->speed.Get();
        const Text* units = dial->speedUnits.Get();
        // Dials in another unit are passed over; the first complete one in km/h decides, even when
        // its text holds no number.
        if (!number || !units || units->text() != kSpeedUnit) continue;
        return NumberIn(number->text());
    }
    return std::nullopt;
}

}  // namespace

bool KeyScript::Shows(const std::string& words) {
    for (const Text* text : FindObjectsOfType<Text>()) {
        if (text->text().find(words) != std::string::npos) return true;
    }
    return false;
}

std::optional<float> KeyScript::NumberAfter(const std::string& prefix) {
    for (const Text* text : FindObjectsOfType<Text>()) {
        const std::string& shown = text->text();
        const std::size_t at = shown.find(prefix);
        // The first text containing the prefix decides; if no digit follows it there, other texts
        // are not tried.
        if (at != std::string::npos)
            return NumberIn(std::string_view(shown).substr(at + prefix.size()));
    }
    return std::nullopt;
}

// Splits off the command and lets its branch read the arguments from the remainder. Errors carry
// no line number here, as FromText adds it. Words left over after a key or a number are ignored.
std::optional<KeyScript::Step> KeyScript::Parse(const std::string& line, std::string& error) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    std::string rest;
    std::getline(in, rest);
    std::istringstream args(rest);
    Step step;
    const auto key = [&](Kind kind) -> std::optional<Step> {
        std::string name;
        args >> name;
        const std::optional<KeyCode> code = InputRecording::KeyNamed(name);
        if (!code) {
            error = "no key \"" + name + "\"";
            return std::nullopt;
        }
        step.kind = kind;
        step.key = *code;
        return step;
    };
    const auto number = [&](Kind kind) -> std::optional<Step> {
        if (!(args >> step.value)) {
            error = "a number is missing";
            return std::nullopt;
        }
        step.kind = kind;
        return step;
    };
    if (command == "key") return key(Kind::Key);
    if (command == "hold") return key(Kind::Hold);
    if (command == "release") return key(Kind::Release);
    if (command == "wait") return number(Kind::Wait);
    if (command == "untouch") {
        step.kind = Kind::Untouch;
        return step;
    }
    if (command == "touch" || command == "tap") {
        args >> step.words;
        step.kind = command == "touch" ? Kind::Touch : Kind::Tap;
        if (step.words.empty()) error = command + " what? (the name of a HUD element)";
        return step.words.empty() ? std::nullopt : std::optional<Step>(step);
    }
    if (command == "shot" || command == "expect") {
        std::string what;
        // For a shot the test stops before args is read, so the picture's name keeps its first
        // word; expect must use up the word "text" here.
        if (command == "expect" && !(args >> what && what == "text")) {
            error = "expect what? (expect text \"...\")";
            return std::nullopt;
        }
        std::getline(args, rest);
        step.kind = command == "shot" ? Kind::Shot : Kind::ExpectText;
        step.words = Words(rest);
        if (step.words.empty()) error = "nothing to " + command;
        return step.words.empty() ? std::nullopt : std::optional<Step>(step);
    }
    if (command == "until") {
        std::string what;
        std::string how;
        args >> what;
        if (what == "text") {
            std::getline(args, rest);
            step.kind = Kind::UntilText;
            step.words = Words(rest);
            return step;
        }
        args >> how;
        if (what == "bay" && how == "below") return number(Kind::UntilBay);
        if (what == "speed" && how == "below") return number(Kind::UntilSlower);
        if (what == "speed" && how == "above") return number(Kind::UntilFaster);
        error = "until what? (text, bay below, speed below, speed above)";
        return std::nullopt;
    }
    error = "no command \"" + command + "\"";
    return std::nullopt;
}

std::optional<KeyScript> KeyScript::FromText(const std::string& text, std::string& error) {
    KeyScript script;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so the numbers match the script as an editor shows
    // it.
    for (int number = 1; std::getline(in, line); ++number) {
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::optional<Step> step = Parse(line, error);
        if (!step) {
            error = "line " + std::to_string(number) + ": " + error;
            return std::nullopt;
        }
        step->line = number;
        script.steps_.push_back(*step);
    }
    return script;
}

std::optional<KeyScript> KeyScript::Read(const std::string& path, std::string& error) {
    // A script is a few hundred lines: far less than a megabyte.
    constexpr std::size_t kMostBytes = std::size_t{1} << 20;
    const AtomicFile::Text file = AtomicFile::ReadText(path, kMostBytes);
    if (!file.result) {
        error = "cannot read the key script " + path + ": " + file.result.reason;
        return std::nullopt;
    }
    std::optional<KeyScript> script = FromText(file.text, error);
    if (!script) error = path + ": " + error;
    return script;
}

// Finds the first active element with the step's name and stores its centre in mouse_. The
// position is taken once, so an element that moves later is not followed. Without a current event
// system nothing matches and the step fails.
bool KeyScript::PointAt(const Step& step) {
    const UIEventSystem* ui = UIEventSystem::Current();
    for (RectTransform* element : FindObjectsOfType<RectTransform>()) {
        GameObject* object = element->gameObject();
        if (!ui || object->name != step.words || !object->ActiveInHierarchy()) continue;
        mouse_ = ui->CenterOf(*object);
        return true;
    }
    failure_ = "line " + std::to_string(step.line) + ": no \"" + step.words + "\" is shown";
    return false;
}

// Tries a step for this frame: true means finished, false means try again next frame. A failed
// lookup or expectation also returns true and is told from success by failure_ alone.
bool KeyScript::Run(const Step& step, float now, const std::string& pictures, InputFrame& frame) {
    switch (step.kind) {
        case Kind::Touch:
            // A second touch while the button is held moves the pointer with the button still
            // down, which makes a drag between the two elements.
            mouseHeld_ = PointAt(step);
            return true;
        case Kind::Untouch:
            mouseHeld_ = false;
            return true;
        case Kind::Tap:
            // Pressed this frame, let go in the next.
            if (PointAt(step)) frame.mouseDown = true;
            return true;
        case Kind::Key:
            frame.Hold(step.key);
            return true;
        case Kind::Hold:
            // Held keys reach the frame only at the end of NextFrame, so a hold released again
            // before that frame ends is never seen pressed.
            if (std::find(held_.begin(), held_.end(), step.key) == held_.end())
                held_.push_back(step.key);
            return true;
        case Kind::Release:
            std::erase(held_, step.key);
            return true;
        case Kind::Wait:
            return now - stepSince_ >= step.value;
        case Kind::UntilText:
            return Shows(step.words);
        case Kind::UntilBay: {
            const std::optional<float> metres = NumberAfter("Bay ahead: ");
            // A missing text counts as not yet. With 12 shown, a limit of 15 is met and a limit of
            // 12 is not.
            return metres && *metres < step.value;
        }
        case Kind::UntilSlower:
        case Kind::UntilFaster: {
            const std::optional<float> speed = SpeedShown();
            if (!speed) return false;
            return step.kind == Kind::UntilSlower ? *speed < step.value : *speed > step.value;
        }
        case Kind::ExpectText:
            if (!Shows(step.words))
                failure_ = "line " + std::to_string(step.line) + ": the screen does not show \"" +
                           step.words + "\"";
            return true;
        case Kind::Shot: {
            if (pictures.empty()) return true;
            // Lets frames go by before the capture: with a settle count of 3, the fourth try takes
            // the picture. The counter then returns to 0 for the next shot.
            if (shotFrames_ < kShotSettleFrames) {
                ++shotFrames_;
                return false;
            }
            shotFrames_ = 0;
            const std::string path =
                (std::filesystem::path(pictures) / (step.words + ".png")).string();
            ScreenCapture::CaptureScreenshot(path);
            pictures_.push_back(path);
            capturing_ = true;
            return true;
        }
    }
    return true;
}

InputFrame KeyScript::NextFrame(float now, const std::string& pictures) {
    InputFrame frame;
    // One command that acts a frame; a finished wait goes straight on.
    const bool gap = letGo_;
    // The frame after a key or tap runs no step, so the key or button goes up; two equal key
    // commands in a row thus give two presses, not one long one.
    letGo_ = false;
    capturing_ = false;
    while (!Done() && !gap) {
        const Step& step = steps_[next_];
        // A negative value marks a step not yet begun, so its clock starts at the first frame that
        // tries it; now must not be negative.
        if (stepSince_ < 0.0f) stepSince_ = now;
        const bool waits = step.kind == Kind::UntilText || step.kind == Kind::UntilBay ||
                           step.kind == Kind::UntilSlower || step.kind == Kind::UntilFaster;
        if (waits && now - stepSince_ > kUntilSeconds) {
            failure_ = "line " + std::to_string(step.line) + ": not so within " +
                       std::to_string(static_cast<int>(kUntilSeconds)) + " s";
            break;
        }
        if (!Run(step, now, pictures, frame)) break;
        ++next_;
        stepSince_ = -1.0f;
        letGo_ = step.kind == Kind::Key || step.kind == Kind::Tap;
        // These steps end the frame, so that their input or picture gets a frame of its own before
        // the next step changes anything. Other finished steps fall through, so two holds in a row
        // go down together.
        if (step.kind == Kind::Key || step.kind == Kind::Shot || step.kind == Kind::Tap ||
            step.kind == Kind::Touch || step.kind == Kind::Untouch)
            break;
    }
    // Reached on every path, the gap and a timeout included, so held keys do not flicker between
    // steps.
    for (KeyCode key : held_)
        frame.Hold(key);
    frame.mouse = mouse_;
    frame.mouseDown = frame.mouseDown || mouseHeld_;
    return frame;
}

std::string KeyScript::Describe() const {
    // Asked first, because next_ may already have moved past the step that failed.
    if (Failed()) return failure_;
    if (next_ >= steps_.size()) return "done";
    return "line " + std::to_string(steps_[next_].line);
}
