/*
 * Reads typed fields out of one JSON object and gathers the mistakes in `errors_`. Each typed
 * reader fetches its value through Field, checks the type and writes `out` only when the value is
 * good; otherwise it adds an entry through Fail. A caller reads all its fields first, then checks
 * Ok and logs Message. The JSON value is held by reference and must outlive the reader.
 */
#include "persistence/detail/AssetFields.h"

#include <limits>

#include <nlohmann/json.hpp>

AssetFields::AssetFields(const nlohmann::json& asset, std::string path)
    : asset_(asset), path_(std::move(path)) {
    if (!asset_.is_object()) errors_.push_back("the asset is not a JSON object");
}

const nlohmann::json* AssetFields::Field(const char* field, bool required) {
    // The constructor has already recorded that the asset is no object; returning here keeps each
    // required field from adding its own "is missing" to that.
    if (!asset_.is_object()) return nullptr;
    auto it = asset_.find(field);
    if (it == asset_.end()) {
        if (required) Fail(field, "is missing");
        return nullptr;
    }
    // A field present with the value null is not absent: it reaches the type check and is reported
    // there.
    return &*it;
}

void AssetFields::Fail(const char* field, const char* problem) {
    errors_.push_back(std::string("field '") + field + "' " + problem);
}

void AssetFields::Int(const char* field, int& out, bool required) {
    const nlohmann::json* value = Field(field, required);
    if (!value) return;
    // A number written with a fraction part, even 5.0, is a floating-point value to the JSON
    // library and is refused.
    if (!value->is_number_integer()) return Fail(field, "must be a whole number");
    // Read wide first, so that 3000000000 is reported instead of being narrowed to some other int.
    const auto wide = value->get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        return Fail(field, "is out of range");
    }
    out = static_cast<int>(wide);
}

void AssetFields::Int(const char* field, int& out, int min, int max, bool required) {
    // Works on a copy that starts from the caller's default, so `out` stays untouched when the
    // value is outside the bounds.
    int read = out;
    // The plain reader returns nothing; a grown error list is how its failure shows, and stopping
    // then avoids a second message for the same field.
    const std::size_t before = errors_.size();
    Int(field, read, required);
    if (errors_.size() != before) return;
    if (read < min || read > max) {
        return Fail(field,
                    ("must be from " + std::to_string(min) + " to " + std::to_string(max)).c_str());
    }
    out = read;
}

void AssetFields::Bool(const char* field, bool& out, bool required) {
    const nlohmann::json* value = Field(field, required);
    if (!value) return;
    if (!value->is_boolean()) return Fail(field, "must be true or false");
    out = value->get<bool>();
}

void AssetFields::String(const char* field, std::string& out, bool required) {
    const nlohmann::json* value = Field(field, required);
    if (!value) return;
    if (!value->is_string()) return Fail(field, "must be a string");
    out = value->get<std::string>();
}

void AssetFields::StringList(const char* field, std::vector<std::string>& out) {
    const nlohmann::json* value = Field(field, false);
    if (!value) return;
    if (!value->is_array()) return Fail(field, "must be a list of strings");
    // Collected aside and moved over at the end, so one bad item leaves the caller's list whole
    // rather than half replaced.
    std::vector<std::string> items;
    for (const nlohmann::json& item : *value) {
        if (!item.is_string()) return Fail(field, "must be a list of strings");
        items.push_back(item.get<std::string>());
    }
    out = std::move(items);
}

// The match is exact, case included. A value that is not a string falls through to the same error
// as an unknown name.
void AssetFields::Name(const char* field, const std::vector<std::string>& names, int& out) {
    const nlohmann::json* value = Field(field, false);
    if (!value) return;
    if (value->is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == value->get_ref<const std::string&>()) {
                out = static_cast<int>(i);
                return;
            }
        }
    }
    Fail(field, "is not one of the known names");
}

std::string AssetFields::Message() const {
    std::string message = "content file " + path_ + ": ";
    for (std::size_t i = 0; i < errors_.size(); ++i) {
        // Separates from the second entry on: two errors read "field 'num' is missing; field
        // 'price' must be a whole number".
        if (i) message += "; ";
        message += errors_[i];
    }
    return message;
}
