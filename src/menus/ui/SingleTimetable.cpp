/*
 * Parses into a temporary and copies it out only once every field has passed.
 */
#include "menus/ui/SingleTimetable.h"

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonFields.h"

bool SingleTimetable::Read(const nlohmann::json& asset, const std::string& where,
                           SingleTimetable& out, std::string& error) {
    SingleTimetable read;
    JsonFields fields(asset, where, JsonFieldStyle::Listed);
    // The last minute allowed is 1439 (23:59), while an interval may reach a full 1440.
    fields.Int("startMinutes", read.startMinutes, 0, kMinutesPerDay - 1);
    fields.Int("timeInterval", read.timeInterval, 1, kMinutesPerDay);
    fields.Finish();
    if (!fields.Ok()) {
        error = fields.Message();
        return false;
    }
    out = read;
    return true;
}
