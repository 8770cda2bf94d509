/*
 * Checks and copies JSON fields into the caller's variables while gathering problems in the order
 * they are found. The caller runs its readers first, then `Finish`, then looks at `Ok` and
 * `Message`; calling `Finish` earlier would report fields not yet asked for as unknown. The JSON
 * is held by reference and must outlive the reader.
 */
#include "menus/detail/CatalogueFields.h"

#include <nlohmann/json.hpp>

namespace MenusDetail {

CatalogueFields::CatalogueFields(const nlohmann::json& asset, std::string path)
    : asset_(asset), path_(std::move(path)) {
    if (!asset_.is_object()) problems_.push_back("the asset is not a JSON object");
}

// The name is noted before anything is checked, so a field with a bad value is not reported a
// second time as unknown. For an asset that is not an object it returns null silently, leaving the
// constructor's one problem instead of a "missing" for each required field.
const nlohmann::json* CatalogueFields::Field(const char* field, bool required) {
    asked_.insert(field);
    if (!asset_.is_object()) return nullptr;
    const auto it = asset_.find(field);
    if (it == asset_.end()) {
        if (required) Fail(field, "is missing");
        return nullptr;
    }
    return &*it;
}

void CatalogueFields::Fail(const std::string& field, const std::string& problem) {
    problems_.push_back("field '" + field + "' " + problem);
}

void CatalogueFields::Int(const char* field, int& out, int min, int max, bool required) {
    const nlohmann::json* value = Field(field, required);
    if (!value) return;
    if (!value->is_number_integer()) return Fail(field, "must be a whole number");
    // Read wider than int so that 3000000000 fails the range check instead of wrapping into it.
    // Both limits are allowed values.
    const auto number = value->get<long long>();
    if (number < min || number > max)
        return Fail(field, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<int>(number);
}

void CatalogueFields::Bool(const char* field, bool& out) {
    const nlohmann::json* value = Field(field, false);
    if (!value) return;
    if (!value->is_boolean()) return Fail(field, "must be true or false");
    out = value->get<bool>();
}

void CatalogueFields::String(const char* field, std::string& out, bool required) {
    const nlohmann::json* value = Field(field, required);
    if (!value) return;
    if (!value->is_string()) return Fail(field, "must be a string");
    // Only a required string must have text; an optional one may be empty and then overwrites
    // `out`.
    if (required && value->get_ref<const std::string&>().empty())
        return Fail(field, "must not be empty");
    out = value->get<std::string>();
}

void CatalogueFields::StringList(const char* field, std::vector<std::string>& out, bool required) {
    const nlohmann::json* value = Field(field, required);
    if (!value) return;
    if (!value->is_array()) return Fail(field, "must be a list of strings");
    // Collected apart from `out`, so a wrong third item does not leave the first two behind. An
    // empty list is accepted, even when required.
    std::vector<std::string> items;
    for (const nlohmann::json& item : *value) {
        if (!item.is_string()) return Fail(field, "must be a list of strings");
        items.push_back(item.get<std::string>());
    }
    out = std::move(items);
}

void CatalogueFields::Finish() {
    if (!asset_.is_object()) return;
    for (auto item = asset_.begin(); item != asset_.end(); ++item) {
        if (!asked_.count(item.key())) Fail(item.key(), "is not a known field");
    }
}

std::string CatalogueFields::Message() const {
    std::string message = "content file " + path_ + ": ";
    for (std::size_t i = 0; i < problems_.size(); ++i) {
        if (i) message += "; ";
        message += problems_[i];
    }
    return message;
}

}  // namespace MenusDetail
