/*
 * Reads typed fields from one JSON object and collects problems as text instead of stopping at the
 * first. Each reader goes through Field, which notes the name as known and finds the value; the
 * reader then checks type and range and reports a bad value through Fail. Finish compares the
 * object's keys with the noted names, so it belongs after the last read. The JSON is held by
 * reference and must outlive the reader.
 */
#include "core/detail/ContentFields.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace ContentDetail {

ContentFields::ContentFields(const nlohmann::json& asset) : asset_(asset) {
    if (!asset_.is_object()) problems.push_back("the file is not a JSON object");
}

const nlohmann::json* ContentFields::Field(const char* field, bool required) {
    // Noted before the lookup, so a field with a bad value is not reported again as unknown.
    asked_.insert(field);
    // The constructor has already recorded this, so the required fields are not each listed as
    // missing as well.
    if (!asset_.is_object()) return nullptr;
    const auto it = asset_.find(field);
    if (it == asset_.end()) {
        if (required) Fail(field, "is missing");
        return nullptr;
    }
    return &*it;
}

void ContentFields::Fail(const std::string& field, const std::string& problem) {
    problems.push_back("field '" + field + "' " + problem);
}

bool ContentFields::String(const char* field, std::string& out, bool required) {
    const nlohmann::json* value = Field(field, required);
    if (!value) return false;
    if (!value->is_string()) {
        Fail(field, "must be a string");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool ContentFields::Bool(const char* field, bool& out, bool required) {
    const nlohmann::json* value = Field(field, required);
    if (!value) return false;
    if (!value->is_boolean()) {
        Fail(field, "must be true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool ContentFields::Int(const char* field, int& out, int min, int max, bool required) {
    const nlohmann::json* value = Field(field, required);
    if (!value) return false;
    // The type test comes first because get throws on a non-number. The range is compared as long
    // long, before narrowing, so 3000000000 is refused rather than wrapped. A value written as 5.0
    // is no integer here.
    if (!value->is_number_integer() || value->get<long long>() < min ||
        value->get<long long>() > max) {
        Fail(field,
             "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return false;
    }
    out = value->get<int>();
    return true;
}

bool ContentFields::Float(const char* field, float& out, float min, float max, bool required) {
    const nlohmann::json* value = Field(field, required);
    if (!value) return false;
    // NaN stands in for a value that is no number, so the one test below refuses both.
    const double number = value->is_number() ? value->get<double>() : std::nan("");
    if (!std::isfinite(number) || number < min || number > max) {
        Fail(field, "must be a number from " + std::to_string(min) + " to " + std::to_string(max));
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool ContentFields::Floats(const char* field, float* out, int count, bool required) {
    const nlohmann::json* value = Field(field, required);
    if (!value) return false;
    bool good = value->is_array() && value->size() == static_cast<std::size_t>(count);
    for (int i = 0; good && i < count; ++i) {
        const nlohmann::json& item = (*value)[static_cast<std::size_t>(i)];
        // The limit is tested as a double: 1e300 is finite there but would not fit a float.
        good = item.is_number() && std::isfinite(item.get<double>()) &&
               std::abs(item.get<double>()) < std::numeric_limits<float>::max();
        // Items are stored as they pass, so a failed read may leave the first ones changed: [1, 2,
        // "x"] read as three numbers writes 1 and 2. Use the output only after true.
        if (good) out[i] = item.get<float>();
    }
    if (!good) Fail(field, "must be a list of " + std::to_string(count) + " numbers");
    return good;
}

const nlohmann::json* ContentFields::Array(const char* field) {
    // The field is optional, so null alone does not tell an absent list from a wrong type; the
    // latter also adds a problem.
    const nlohmann::json* value = Field(field, false);
    if (value && !value->is_array()) {
        Fail(field, "must be a list");
        return nullptr;
    }
    return value;
}

void ContentFields::Finish() {
    if (!asset_.is_object()) return;
    for (auto item = asset_.begin(); item != asset_.end(); ++item) {
        // Catches misspelled names, above all of optional fields, which would otherwise pass as
        // absent.
        if (!asked_.count(item.key())) Fail(item.key(), "is not a known field");
    }
}

}  // namespace ContentDetail
