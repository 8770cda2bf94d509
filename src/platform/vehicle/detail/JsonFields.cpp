/*
 * Reads typed fields out of one JSON object and turns the first problem into a message naming the
 * object's path and the key. Typed reads look their key up through Find, check the value's type
 * and, for numbers, its range, then convert it. The error text doubles as the state: once it holds
 * anything, Find returns null, so a loader can read its fields in a row and test Ok() at the end.
 * Readers of nested objects that share the text stop together.
 */
#include "platform/vehicle/detail/JsonFields.h"

#include <cmath>
#include <cstdio>

namespace {
// Six significant digits without trailing zeros keep the limits in messages short: 0.1f prints as
// "0.1", 35000 as "35000".
std::string Format(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
}  // namespace

// Keeps references to the object and the error text, so both must outlive the reader. The text
// must start empty, or Find refuses every lookup.
JsonFields::JsonFields(const nlohmann::json& object, std::string path, std::string& error)
    : object_(object), path_(std::move(path)), error_(error) {
    if (!object_.is_object()) Fail("is not an object");
}

void JsonFields::Fail(const std::string& message) {
    // A later failure leaves the first message in place, so Fail may be called again after an
    // error.
    if (error_.empty()) error_ = "'" + path_ + "' " + message;
}

const nlohmann::json* JsonFields::Find(const char* key, bool required) {
    if (!Ok() || !object_.is_object()) return nullptr;
    const auto it = object_.find(key);
    if (it == object_.end()) {
        if (required) Fail(std::string("lacks '") + key + "'");
        return nullptr;
    }
    // Points into the caller's JSON; valid only while that document lives unchanged.
    return &*it;
}

float JsonFields::Number(const char* key, float low, float high) {
    const nlohmann::json* value = Find(key, true);
    if (!value) return low;
    // is_number comes first because get throws on other types, such as a text.
    const bool number = value->is_number() && std::isfinite(value->get<double>());
    const float result = number ? value->get<float>() : low;
    if (!number || result < low || result > high) {
        Fail(std::string("has '") + key + "' that is not a number in " + Format(low) + " … " +
             Format(high));
        return low;
    }
    return result;
}

// The fallback serves an absent key and is not range-checked; a present but bad value gives `low`.
float JsonFields::Number(const char* key, float low, float high, float fallback) {
    return Has(key) ? Number(key, low, high) : fallback;
}

int JsonFields::Integer(const char* key, int low, int high, int fallback) {
    if (!Has(key)) return fallback;
    const nlohmann::json* value = Find(key, true);
    // 3.0 is refused, being stored as a floating value. Comparing as long long refuses 5000000000
    // before it is narrowed to int.
    if (!value || !value->is_number_integer() || value->get<long long>() < low ||
        value->get<long long>() > high) {
        Fail(std::string("has '") + key + "' that is not a whole number in " + std::to_string(low) +
             " … " + std::to_string(high));
        return fallback;
    }
    return value->get<int>();
}

bool JsonFields::Flag(const char* key, bool fallback) {
    const nlohmann::json* value = Find(key, false);
    if (!value) return fallback;
    // A JSON null counts as present, so it is refused here and does not select the fallback.
    if (!value->is_boolean()) {
        Fail(std::string("has '") + key + "' that is not true or false");
        return fallback;
    }
    return value->get<bool>();
}

std::string JsonFields::Text(const char* key, const std::string& fallback) {
    const nlohmann::json* value = Find(key, false);
    if (!value) return fallback;
    if (!value->is_string()) {
        Fail(std::string("has '") + key + "' that is not a text");
        return fallback;
    }
    return value->get<std::string>();
}

glm::vec3 JsonFields::Vector(const char* key) {
    const nlohmann::json* value = Find(key, true);
    if (!value) return glm::vec3(0.0f);
    // The size is settled before the loop indexes the elements.
    bool good = value->is_array() && value->size() == 3;
    for (std::size_t i = 0; good && i < 3; ++i) {
        good = (*value)[i].is_number() && std::isfinite((*value)[i].get<double>());
    }
    if (!good) {
        Fail(std::string("has '") + key + "' that is not three numbers");
        return glm::vec3(0.0f);
    }
    return glm::vec3((*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>());
}

glm::vec3 JsonFields::Vector(const char* key, const glm::vec3& fallback) {
    return Has(key) ? Vector(key) : fallback;
}

const nlohmann::json* JsonFields::Array(const char* key, bool nonEmpty) {
    const nlohmann::json* value = Find(key, true);
    if (!value) return nullptr;
    if (!value->is_array() || (nonEmpty && value->empty())) {
        Fail(std::string("has '") + key +
             (nonEmpty ? "' that is not a non-empty list" : "' that is not a list"));
        return nullptr;
    }
    return value;
}

const nlohmann::json* JsonFields::Object(const char* key) {
    const nlohmann::json* value = Find(key, false);
    if (value && !value->is_object()) {
        Fail(std::string("has '") + key + "' that is not an object");
        return nullptr;
    }
    return value;
}
