#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

/// One achievement (a data asset under content/achievements/): unlocked when
/// its counter passes `value` (see `ZedudarAchievements::updateAchievements`).
/// Whether it is done lives in the settings store under
/// "achievement_" + type name + "_" + threshold + "_unlocked" (1 = done).
class ZedudarAchievement {
public:
    enum class TYPE { SCORE = 0, DISTANCE = 1, STARS = 2, OBSTACLE = 3, OTHER = 4 };

    std::string id;
    /// The game-services id (the server's achievement id).
    std::string googleId;
    std::string name;
    std::string description;
    TYPE type = TYPE::OTHER;
    /// The threshold, in the counter's units (metres for DISTANCE).
    float value = 0.0f;
    /// 0: the achievement can never be unlocked.
    int points = 0;

    bool isDone() const;
    void setDone(bool done) const;
    /// The settings store key of `isDone`.
    std::string Key() const;

    /// The enumerator's name ("DISTANCE").
    static const char* TypeName(TYPE type);
    static std::optional<TYPE> ParseType(const std::string& name);
    /// The threshold as the key writes it: the shortest decimal that reads
    /// back as the same float, without an exponent (1000, 0.5, 1000000).
    static std::string ThresholdText(float value);
    /// Reads an asset; nothing, with `error` naming each bad field, when a
    /// field is missing or of the wrong type.
    static std::optional<ZedudarAchievement> FromJson(const nlohmann::json& asset,
                                                      std::string& error);
};
