/*
 * Builds a JSON tree in memory as the writer calls arrive. Each value goes through `Put` into the
 * innermost open container, or becomes the root when none is open; a container put there stays on
 * `open_` until its matching end call.
 */
#include "platform/serialization/JsonValueOut.h"

#include <charconv>
#include <cstdlib>

#include "platform/runtime/Assert.h"

nlohmann::ordered_json* JsonValueOut::Put(nlohmann::ordered_json value) {
    if (open_.empty()) {
        root_ = std::move(value);
        return &root_;
    }
    nlohmann::ordered_json& parent = *open_.back();
    // `Key` must come before each member: `key_` is kept after use, and a repeated name replaces
    // the earlier value.
    if (parent.is_object()) return &(parent[key_] = std::move(value));
    parent.push_back(std::move(value));
    return &parent.back();
}

void JsonValueOut::BeginObject(bool) {
    open_.push_back(Put(nlohmann::ordered_json::object()));
}

void JsonValueOut::BeginArray(bool) {
    open_.push_back(Put(nlohmann::ordered_json::array()));
}

void JsonValueOut::EndObject() {
    CITYBUS_ASSERT(!open_.empty() && open_.back()->is_object(), "JsonValueOut: no object open");
    open_.pop_back();
}

void JsonValueOut::EndArray() {
    CITYBUS_ASSERT(!open_.empty() && open_.back()->is_array(), "JsonValueOut: no list open");
    open_.pop_back();
}

void JsonValueOut::Key(std::string_view name) {
    key_ = name;
}

void JsonValueOut::Bool(bool value) {
    Put(value);
}

void JsonValueOut::Int(long long value) {
    Put(value);
}

void JsonValueOut::Float(float value) {
    Put(ShortFloat(value));
}

void JsonValueOut::String(std::string_view value) {
    Put(std::string(value));
}

void JsonValueOut::Value(nlohmann::ordered_json value) {
    Put(std::move(value));
}

double JsonValueOut::ShortFloat(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}
