/*
 * Turns a JSON asset into a checked achievement and keeps its done flag in the settings store. The
 * flag's key is rebuilt from type and threshold at each call, so the id plays no part: two
 * achievements with the same type and threshold share one flag, and changing either value in an
 * asset starts a new one.
 */
#include "services/ZedudarAchievement.h"

#include <array>
#include <charconv>

#include "persistence/OrvPlayerPrefs.h"

namespace {

// The order must follow TYPE's values, because the enumerator is the index in both directions. The
// names are also part of stored keys, so renaming one would lose the flags saved under it.
constexpr std::array<const char*, 5> kTypeNames = {"SCORE", "DISTANCE", "STARS", "OBSTACLE",
                                                   "OTHER"};

}  // namespace

const char* ZedudarAchievement::TypeName(TYPE type) {
    return kTypeNames[static_cast<std::size_t>(type)];
}

std::optional<ZedudarAchievement::TYPE> ZedudarAchievement::ParseType(const std::string& name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i]) return static_cast<TYPE>(i);
    return std::nullopt;
}

std::string ZedudarAchievement::ThresholdText(float value) {
    std::array<char, 64> buffer{};
    // In fixed form the largest float takes 39 digits, which fits the buffer. No terminator is
    // written, so the end pointer gives the length.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed);
    return std::string(buffer.data(), written.ptr);
}

std::string ZedudarAchievement::Key() const {
    return std::string("achievement_") + TypeName(type) + "_" + ThresholdText(value) + "_unlocked";
}

bool ZedudarAchievement::isDone() const {
    // A missing key counts as not done, the same as a stored 0.
    return OrvPlayerPrefs::HasKey(Key()) && OrvPlayerPrefs::GetInt(Key()) == 1;
}

void ZedudarAchievement::setDone(bool done) const {
    OrvPlayerPrefs::SetInt(Key(), done ? 1 : 0);
}

std::optional<ZedudarAchievement> ZedudarAchievement::FromJson(const nlohmann::json& asset,
                                                               std::string& error) {
    error.clear();
    if (!asset.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    ZedudarAchievement achievement;
    // Adds a bad field to the message instead of returning, so one load reports them together.
    const auto text = [&](const char* field, std::string& into) {
        const auto it = asset.find(field);
        if (it != asset.end() && it->is_string())
            into = it->get<std::string>();
        else
            error += std::string(error.empty() ? "" : ", ") + "\"" + field + "\" (text)";
    };
    text("id", achievement.id);
    text("googleId", achievement.googleId);
    text("name", achievement.name);
    text("description", achievement.description);
    std::string typeName;
    text("type", typeName);
    if (const auto type = ParseType(typeName))
        achievement.type = *type;
    else if (!typeName.empty())
        error += std::string(error.empty() ? "" : ", ") + "\"type\" (" + typeName + ")";
    const auto value = asset.find("value");
    if (value != asset.end() && value->is_number())
        achievement.value = value->get<float>();
    else
        error += std::string(error.empty() ? "" : ", ") + "\"value\" (number)";
    const auto points = asset.find("points");
    // A number written as 5.0 parses as floating point and is refused here, while "value" takes
    // both kinds.
    if (points != asset.end() && points->is_number_integer())
        achievement.points = points->get<int>();
    else
        error += std::string(error.empty() ? "" : ", ") + "\"points\" (whole number)";
    if (!error.empty()) return std::nullopt;
    return achievement;
}
