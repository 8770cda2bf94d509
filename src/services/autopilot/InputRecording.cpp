/*
 * Turns a run's input frames into a text of changes and back again. Writing compares each frame
 * with the one before and prints a line only where something differs. Reading starts from the same
 * default frame, applies each line's tokens to a running state and repeats that state for the
 * frames between. The token writer and the token reader must therefore change together, and so
 * must the order of the header fields.
 */
#include "services/autopilot/InputRecording.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/input/KeyNames.h"
#include "platform/storage/AtomicFile.h"

namespace {

constexpr const char* kMagic = "citybus-input";
constexpr const char* kEnd = "end";

/// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    char buffer[32];
    // Whole values take the plain form, so 640 stays 640; the loop below would settle on 6.4e+02.
    if (value == std::trunc(value) && std::fabs(value) < 1e7f) {
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
        return buffer;
    }
    // Nine significant digits tell any two floats apart, so every finite value ends with an exact
    // text. For -0.25 one digit cannot read back the same, and two digits match.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

bool ParseFloat(const std::string& text, float& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    // The whole text must be used up, so 1x fails; inf and nan, which strtof accepts, are refused
    // too.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

template <class Integer>
bool ParseInteger(const std::string& text, Integer& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no leading space or plus sign and reports overflow; the end check refuses
    // trailing characters, as in 12a.
    return error == std::errc() && at == end;
}

/// The changes from `before` to `now`, as tokens.
std::string Changes(const InputFrame& before, const InputFrame& now) {
    // Each token brings its own leading space, so the result can follow the frame number directly
    // and stays empty when nothing changed. Typed text is not compared.
    std::string out;
    auto add = [&out](const std::string& token) { out += " " + token; };
    if (now.throttle != before.throttle) add("throttle=" + FloatText(now.throttle));
    if (now.brake != before.brake) add("brake=" + FloatText(now.brake));
    if (now.steer != before.steer) add("steer=" + FloatText(now.steer));
    for (KeyCode key : before.keys)
        if (!now.Holds(key)) add(std::string("key-") + InputRecording::KeyName(key));
    for (KeyCode key : now.keys)
        if (!before.Holds(key)) add(std::string("key+") + InputRecording::KeyName(key));
    if (now.mouse != before.mouse)
        add("mouse=" + FloatText(now.mouse.x) + "," + FloatText(now.mouse.y));
    if (now.mouseDown != before.mouseDown) add(now.mouseDown ? "down=1" : "down=0");
    return out;
}

bool ApplyToken(const std::string& token, InputFrame& frame) {
    const std::size_t equals = token.find('=');
    if (token.rfind("key+", 0) == 0 || token.rfind("key-", 0) == 0) {
        const std::optional<KeyCode> key = InputRecording::KeyNamed(token.substr(4));
        if (!key) return false;
        if (token[3] == '+') {
            frame.Hold(*key);
        } else {
            std::erase(frame.keys, *key);
        }
        return true;
    }
    if (equals == std::string::npos) return false;
    const std::string name = token.substr(0, equals);
    const std::string value = token.substr(equals + 1);
    if (name == "throttle") return ParseFloat(value, frame.throttle);
    if (name == "brake") return ParseFloat(value, frame.brake);
    if (name == "steer") return ParseFloat(value, frame.steer);
    if (name == "down") {
        if (value != "0" && value != "1") return false;
        frame.mouseDown = value == "1";
        return true;
    }
    if (name == "mouse") {
        const std::size_t comma = value.find(',');
        return comma != std::string::npos && ParseFloat(value.substr(0, comma), frame.mouse.x) &&
               ParseFloat(value.substr(comma + 1), frame.mouse.y);
    }
    return false;
}

/// Reads "<name> <rest of line>" of the header.
bool HeaderField(std::istream& in, const char* name, std::string& value, int& lineNumber) {
    std::string line;
    if (!std::getline(in, line)) return false;
    // Counted only once a line was read, so a text that ends early is reported at its last line.
    ++lineNumber;
    const std::string prefix = std::string(name) + " ";
    if (line.rfind(prefix, 0) != 0) return false;
    // An empty value passes as long as the space after the name is there, which is how ToText
    // writes an empty field.
    value = line.substr(prefix.size());
    return true;
}

}  // namespace

const char* InputRecording::KeyName(KeyCode key) {
    return KeyNames::Name(key);
}

std::optional<KeyCode> InputRecording::KeyNamed(const std::string& name) {
    return KeyNames::FromName(name);
}

std::string InputRecording::ToText() const {
    std::ostringstream out;
    // FromText asks for the fields in this order, one line each, so the names must not contain a
    // line break. The count is taken from frames, not from recordedFrames.
    out << kMagic << " " << kVersion << "\n"
        << "seed " << seed << "\n"
        << "city " << city << "\n"
        << "line " << line << "\n"
        << "bus " << bus << "\n"
        << "frames " << frames.size() << "\n";
    InputFrame before;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string changes = Changes(before, frames[i]);
        if (!changes.empty()) out << i << changes << "\n";
        before = frames[i];
    }
    out << kEnd << " " << frames.size() << "\n";
    return out.str();
}

std::optional<InputRecording> InputRecording::FromText(const std::string& text,
                                                       std::string& error) {
    std::istringstream in(text);
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    InputRecording recording;
    std::string version, seed, count;
    if (!HeaderField(in, kMagic, version, lineNumber) || version != std::to_string(kVersion)) {
        // HeaderField leaves version empty when the first word does not match, so this message
        // needs a real header with version 1.
        if (version == "1") return fail("a recording of an older version of the game (1)");
        return fail(std::string("not a ") + kMagic + " " + std::to_string(kVersion) + " file");
    }
    if (!HeaderField(in, "seed", seed, lineNumber) || !ParseInteger(seed, recording.seed))
        return fail("expected \"seed <number>\"");
    if (!HeaderField(in, "city", recording.city, lineNumber)) return fail("expected \"city\"");
    if (!HeaderField(in, "line", recording.line, lineNumber)) return fail("expected \"line\"");
    if (!HeaderField(in, "bus", recording.bus, lineNumber)) return fail("expected \"bus\"");
    std::size_t frameCount = 0;
    if (!HeaderField(in, "frames", count, lineNumber) || !ParseInteger(count, frameCount))
        return fail("expected \"frames <count>\"");
    // Checked before any frame is added: a short line with a huge frame number would otherwise
    // make the loop below fill memory up to it.
    if (frameCount > kMostFrames) {
        return fail("a recording holds at most " + std::to_string(kMostFrames) +
                    " frames (six hours), not " + count);
    }
    recording.recordedFrames = frameCount;
    InputFrame current;
    std::string line;
    bool ended = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        // A last line without its newline was cut in the middle.
        if (in.eof()) break;
        if (line.empty()) continue;
        if (ended) return fail("text after the end line");
        std::istringstream tokens(line);
        std::string indexText, token;
        tokens >> indexText;
        if (indexText == kEnd) {
            std::size_t endCount = 0;
            if (!(tokens >> token) || !ParseInteger(token, endCount) || (tokens >> token) ||
                endCount != frameCount)
                return fail("the end line must repeat the frame count " + count);
            ended = true;
            continue;
        }
        std::size_t index = 0;
        // Frame numbers must rise and stay below the header's count. After a line for frame 14
        // there are 15 entries, so a second 14 is refused and 15 is the lowest number accepted.
        if (!ParseInteger(indexText, index) || index >= frameCount ||
            index < recording.frames.size())
            return fail("bad frame number \"" + indexText + "\"");
        // Tokens go into a copy because current still has to fill the gap. With lines for 0 and
        // 14, frames 1 to 13 repeat frame 0 and only frame 14 gets the new state.
        InputFrame next = current;
        while (tokens >> token) {
            if (!ApplyToken(token, next)) return fail("bad input \"" + token + "\"");
        }
        while (recording.frames.size() < index)
            recording.frames.push_back(current);
        current = next;
        recording.frames.push_back(current);
    }
    // Without its end line, only the frames up to the last whole line are known.
    recording.complete = ended;
    // Last frames that changed nothing have no lines of their own; the end line confirms that they
    // existed, and they repeat the last state.
    if (ended) {
        while (recording.frames.size() < frameCount)
            recording.frames.push_back(current);
    }
    return recording;
}

bool InputRecording::Write(const std::string& path, std::string& error) const {
    const AtomicFile::Result result = AtomicFile::Write(path, std::string_view(ToText()));
    if (!result) error = result.message;
    return result.Ok();
}

std::optional<InputRecording> InputRecording::Read(const std::string& path, std::string& error) {
    const AtomicFile::Text contents = AtomicFile::ReadText(path, kMostFileBytes);
    if (!contents.result) {
        error = contents.result.message;
        return std::nullopt;
    }
    std::optional<InputRecording> recording = FromText(contents.text, error);
    if (!recording) error = path + ": " + error;
    return recording;
}
