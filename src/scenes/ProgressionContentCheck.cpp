/*
 * Validates the tutorial hints and the achievements, one JSON file at a time, and then checks how
 * the files of each folder fit together. Each file goes through ReadJson and a JsonFields reader
 * that gathers its problems, and Report passes those on under the file's name. Only files without
 * problems enter the maps used for the second kind of check: links and loops between hints, and
 * ids or thresholds shared by achievements. The two halves share no state, so their order in Run
 * does not matter.
 */
#include "scenes/ProgressionContentCheck.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonFields.h"
#include "platform/serialization/JsonText.h"
#include "platform/storage/AtomicFile.h"
#include "scenes/ContentCheck.h"

namespace {

constexpr JsonNeed kRequired = JsonNeed::Required;

using nlohmann::json;

constexpr const char* kTutorialFolder = "tutorial";
constexpr const char* kAchievementsFolder = "achievements";
constexpr float kMaxPixels = 100000.0f;
constexpr float kMaxSeconds = 3600.0f;

std::string Stem(const std::string& file) {
    // For "tutorial/FirstStop.json" the slash is at 8 and the dot at 18, so 9 characters from 9 on
    // give "FirstStop". Without a slash, npos + 1 wraps to 0 and the name is taken from its
    // beginning.
    const std::size_t slash = file.find_last_of('/');
    const std::size_t dot = file.find_last_of('.');
    return file.substr(slash + 1, dot - slash - 1);
}

/// The file parsed, or nothing with the problem recorded.
bool ReadJson(ContentCheck& report, const std::string& file, json& out) {
    // Noted before the read, so a file that then fails to open or parse is noted too.
    report.Checked(file);
    const AtomicFile::Text text = AtomicFile::ReadText(report.PathOf(file));
    std::string problem;
    if (!text.result) {
        report.Add(file, "cannot be read: " + text.result.reason);
        return false;
    }
    if (JsonText::Parse(text.text, out, problem)) return true;
    report.Add(file, problem);
    return false;
}

void Report(ContentCheck& report, const std::string& file, const JsonFields& f) {
    for (const std::string& problem : f.Problems())
        report.Add(file, problem);
}

// One link of a hint chain: next is the id of the following hint, empty at the end, and file is
// kept for the messages.
struct Hint {
    std::string file;
    std::string next;
};

// Checks one rectangle with a reader of its own, then copies its problems to f with the
// rectangle's index in front. One bad rectangle therefore makes the whole hint unusable.
void ReadRect(JsonFields& f, const json& rect, std::size_t index) {
    const std::string where = "rects[" + std::to_string(index) + "]";
    JsonFields r(rect, where, JsonFieldStyle::Content);
    float bl[2] = {0, 0}, tr[2] = {0, 0}, blOffset[2] = {0, 0}, trOffset[2] = {0, 0}, color[4]{};
    r.FloatIn("bottomLeftAnchorX", bl[0], 0, 1, kRequired);
    r.FloatIn("bottomLeftAnchorY", bl[1], 0, 1, kRequired);
    r.Floats("bottomLeftOffset", blOffset, 2, kRequired);
    r.FloatIn("topRightAnchorX", tr[0], 0, 1, kRequired);
    r.FloatIn("topRightAnchorY", tr[1], 0, 1, kRequired);
    r.Floats("topRightOffset", trOffset, 2, kRequired);
    if (r.Floats("color", color, 4, kRequired)) {
        // Stops at the first bad component, so a colour gets one message rather than up to four.
        for (float c : color) {
            if (c < 0.0f || c > 1.0f) {
                r.Fail("color", "components must lie from 0 to 1");
                break;
            }
        }
    }
    std::string lineType;
    if (r.String("lineType", lineType, kRequired) && lineType != "Continous" &&
        lineType != "Dotted")
        r.Fail("lineType", "must be \"Continous\" or \"Dotted\"");
    r.Finish();
    // The corners mean something only once each field has been read. An edge is anchor times
    // canvas size plus offset: anchor 0.5 with offset -100 puts the left edge at 640 - 100 = 540,
    // and the same anchor with offset 100 puts the right edge at 740. Equal edges are refused too,
    // so a rectangle cannot be empty.
    if (r.Ok()) {
        const float left = bl[0] * ProgressionContentCheck::kReferenceWidth + blOffset[0];
        const float bottom = bl[1] * ProgressionContentCheck::kReferenceHeight + blOffset[1];
        const float right = tr[0] * ProgressionContentCheck::kReferenceWidth + trOffset[0];
        const float top = tr[1] * ProgressionContentCheck::kReferenceHeight + trOffset[1];
        if (!(left < right && bottom < top))
            r.Fail("topRightOffset", "puts the upper-right corner below or left of the lower-left");
    }
    for (const std::string& problem : r.Problems())
        f.AddProblem(where + ": " + problem);
}

/// Reads one hint file; false when it is unusable.
bool ReadHint(ContentCheck& report, const std::string& file, std::string& id, Hint& hint) {
    json asset;
    if (!ReadJson(report, file, asset)) return false;
    JsonFields f(asset, file, JsonFieldStyle::Content);
    std::string text;
    // number, pair and flag are scratch space: the values are checked for type and range and then
    // overwritten. Only id and hint leave this function.
    float number = 0.0f, pair[2] = {0, 0};
    bool flag = false;
    f.String("id", id, kRequired);
    // No kRequired here or at maxWaitDist: a hint may leave these two out, and a missing next id
    // ends the chain like an empty one.
    f.String("nextTutorialId", hint.next);
    if (f.String("tutorialText", text, kRequired) && text.empty())
        f.Fail("tutorialText", "must not be empty");
    f.FloatIn("anchorPositionX", number, 0, 1, kRequired);
    f.FloatIn("anchorPositionY", number, 0, 1, kRequired);
    f.Floats("popupPosition", pair, 2, kRequired);
    if (f.Floats("popupSize", pair, 2, kRequired) &&
        !(pair[0] > 0 && pair[1] > 0 && pair[0] <= kMaxPixels && pair[1] <= kMaxPixels))
        f.Fail("popupSize", "must be above 0 in both directions");
    f.Bool("pauseGame", flag, kRequired);
    f.FloatIn("pauseDelayTime", number, -kMaxSeconds, kMaxSeconds, kRequired);
    f.Bool("waitForStop", flag, kRequired);
    f.FloatIn("maxWaitDist", number, 0, kMaxPixels);
    if (const json* rects = f.Array("rects")) {
        for (std::size_t i = 0; i < rects->size(); ++i)
            ReadRect(f, (*rects)[i], i);
    }
    f.Finish();
    // Compared only when the other fields are sound, so a missing id does not bring a second
    // message. A mismatch fails the hint, which keeps it out of CheckTutorial's map.
    if (f.Ok() && id != Stem(file))
        f.Fail("id", "\"" + id + "\" must be the file's name, " + Stem(file));
    Report(report, file, f);
    hint.file = file;
    return f.Ok();
}

}  // namespace

void ProgressionContentCheck::Run() {
    CheckTutorial();
    CheckAchievements();
}

void ProgressionContentCheck::CheckTutorial() {
    // All hints are collected before any link is followed, since a hint may name one whose file
    // comes later. A hint that failed to read is absent, so links to it are reported as well.
    std::map<std::string, Hint> hints;
    for (const std::string& file : report_.Files(kTutorialFolder)) {
        std::string id;
        Hint hint;
        if (ReadHint(report_, file, id, hint)) hints[id] = hint;
    }
    for (const char* required : kRequiredHints) {
        if (!hints.count(required))
            report_.Add(std::string(kTutorialFolder) + "/" + required + ".json",
                        std::string("the game shows the hint \"") + required +
                            "\", but no hint has that id");
    }
    for (const auto& [id, hint] : hints) {
        if (!hint.next.empty() && !hints.count(hint.next)) {
            report_.Add(hint.file,
                        "field 'nextTutorialId' names \"" + hint.next + "\", which is no hint");
            continue;
        }
        // Each hint walks its own chain. With A to B, B to C and C to B, the walk from A meets B a
        // second time and stops there; the walks from B and C report the same loop for their own
        // files.
        std::set<std::string> seen{id};
        // A missing id ends the walk without a message, because the hint that names it is reported
        // by the test above. Testing count first also keeps hints[next] from adding an empty
        // entry.
        for (std::string next = hint.next; !next.empty() && hints.count(next);
             next = hints[next].next) {
            if (!seen.insert(next).second) {
                report_.Add(hint.file, "the chain of hints from \"" + id + "\" comes back to \"" +
                                           next + "\" and never ends");
                break;
            }
        }
    }
}

void ProgressionContentCheck::CheckAchievements() {
    static const std::set<std::string> kTypes{"SCORE", "DISTANCE", "STARS", "OBSTACLE", "OTHER"};
    // Both maps lead to the first file that used an id or key, so that a later duplicate can name
    // it.
    std::map<std::string, std::string> ids;
    std::map<std::string, std::string> keys;
    for (const std::string& file : report_.Files(kAchievementsFolder)) {
        json asset;
        if (!ReadJson(report_, file, asset)) continue;
        JsonFields f(asset, file, JsonFieldStyle::Content);
        std::string id, text, type;
        float value = 0.0f;
        int points = 0;
        f.String("id", id, kRequired);
        f.String("googleId", text, kRequired);
        f.String("name", text, kRequired);
        f.String("description", text, kRequired);
        if (f.String("type", type, kRequired) && !kTypes.count(type))
            f.Fail("type", "must be SCORE, DISTANCE, STARS, OBSTACLE or OTHER");
        f.FloatIn("value", value, 0.0f, 1e12f, kRequired);
        // The range lets 0 through so that it gets this clearer message instead of a plain range
        // error.
        if (f.Int("points", points, 0, 1000000, kRequired) && points == 0)
            f.Fail("points", "is 0, so the achievement can never unlock");
        f.Finish();
        Report(report_, file, f);
        // A file with problems is left out of the duplicate tests, where half-read values could
        // match by accident.
        if (!f.Ok()) continue;
        // emplace leaves an existing entry alone, so ids[id] still names the earlier file.
        if (!ids.emplace(id, file).second)
            report_.Add(file, "the id \"" + id + "\" is also used by " + ids[id]);
        std::ostringstream key;
        // The stream's default format keeps six significant digits: 500 gives "SCORE_500" and
        // 1000000 gives "SCORE_1e+06". Thresholds equal to six digits therefore count as the same.
        key << type << "_" << value;
        if (!keys.emplace(key.str(), file).second)
            report_.Add(file, "shares its type and threshold (" + key.str() + ") with " +
                                  keys[key.str()] + ", so both would unlock together");
    }
}
