/*
 * Reads the fields of one JSON object with type and range checks, for authored and baked files
 * alike. The methods share an error string: the first failure is kept, and after it `Field`
 * returns null, so a caller can read a whole row of fields and check once at the end. `Field` also
 * notes each key it is asked for, and `Finish` compares the object's keys with those notes, so it
 * belongs after the last read. A missing optional field leaves the caller's value as it was.
 */
#include "roads/JsonFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <type_traits>

#include <nlohmann/json.hpp>

#include "roads/CityFile.h"

namespace RoadDetail {
namespace {

/// How far from 0 a number may lie: an authored one within the world, a
/// baked one within twice that (a lane's curve may swing out past the last
/// junction).
template <class Json>
constexpr double kMostMagnitude =
    std::is_same_v<Json, BakedJson> ? 2.0 * CityFile::kWorldHalfSizeMetres
                                    : CityFile::kWorldHalfSizeMetres;

}  // namespace

// An error already in the string is kept, so a reader opened after a failure stays idle.
template <class Json>
JsonFieldsOf<Json>::JsonFieldsOf(const Json& object, std::string where, std::string& error)
    : object_(object), where_(std::move(where)), error_(error) {
    if (Ok() && !object_.is_object()) error_ = where_ + ": must be a JSON object";
}

// Later failures are dropped, which lets callers go on after an error without hiding its cause.
// With the place "node 3" and the field "size" the text begins: node 3: "size". An empty field
// name leaves the quoted part out.
template <class Json>
void JsonFieldsOf<Json>::Fail(const std::string& field, const std::string& what) {
    if (!Ok()) return;
    error_ = where_ + (field.empty() ? "" : ": \"" + field + "\"") + ": " + what;
}

// The key is noted before anything else, so an optional field counts as known even when it is
// absent. Null means either absent or stopped by an earlier error.
template <class Json>
const Json* JsonFieldsOf<Json>::Field(const char* key) {
    asked_.insert(key);
    if (!Ok() || !object_.is_object()) return nullptr;
    auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
}

// Tests the double before narrowing it, as a value like 1e39 has no float. The world limit
// follows: 60000 is refused in an authored file and accepted in a baked one, where the limit is
// 100000.
template <class Json>
bool JsonFieldsOf<Json>::ToFloat(const Json& value, const std::string& field, float& out) {
    if (!value.is_number()) {
        Fail(field, "must be a number");
        return false;
    }
    const double number = value.template get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        Fail(field, "is not a finite number");
        return false;
    }
    if (std::abs(number) > kMostMagnitude<Json>) {
        Fail(field,
             "must be within ±" + std::to_string(static_cast<int>(kMostMagnitude<Json>)) +
                 " (the world is " +
                 std::to_string(static_cast<int>(2.0 * CityFile::kWorldHalfSizeMetres / 1000.0)) +
                 " km across)");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

template <class Json>
void JsonFieldsOf<Json>::Bool(const char* key, bool& out) {
    const Json* value = Field(key);
    if (!value) return;
    if (!value->is_boolean()) return Fail(key, "must be true or false");
    out = value->template get<bool>();
}

template <class Json>
void JsonFieldsOf<Json>::Float(const char* key, float& out) {
    if (const Json* value = Field(key)) ToFloat(*value, key, out);
}

// Reads into a copy, so a value below the limit does not reach `out`. With a minimum of 0, a 0
// passes unless `exclusive` is set.
template <class Json>
void JsonFieldsOf<Json>::FloatAtLeast(const char* key, float& out, float min, bool exclusive) {
    float read = out;
    const Json* value = Field(key);
    if (!value || !ToFloat(*value, key, read)) return;
    if (exclusive ? !(read > min) : !(read >= min)) {
        return Fail(key, std::string("must be ") + (exclusive ? "above " : "at least ") +
                             std::to_string(min));
    }
    out = read;
}

// A number written as 3.0 is refused, since the library stores it as floating point. The range is
// tested in 64 bits, so 3000000000 is reported as out of range instead of being cut down to an
// `int`.
template <class Json>
void JsonFieldsOf<Json>::Int(const char* key, int& out, int min, int max) {
    const Json* value = Field(key);
    if (!value) return;
    if (!value->is_number_integer()) return Fail(key, "must be a whole number");
    const auto number = value->template get<std::int64_t>();
    if (number < min || number > max) {
        return Fail(key, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    }
    out = static_cast<int>(number);
}

template <class Json>
void JsonFieldsOf<Json>::String(const char* key, std::string& out) {
    const Json* value = Field(key);
    if (!value) return;
    if (!value->is_string()) return Fail(key, "must be a string");
    out = value->template get<std::string>();
}

// Presence is looked up separately because `String` treats a missing key as fine. After an earlier
// error `present` is false too, but `Fail` then keeps the older message.
template <class Json>
void JsonFieldsOf<Json>::RequiredString(const char* key, std::string& out) {
    const bool present = Ok() && object_.is_object() && object_.contains(key);
    String(key, out);
    if (!present) return Fail(key, "is missing");
    if (out.empty()) Fail(key, "must not be empty");
}

// Takes exactly N numbers and assigns them together, so a bad third component does not leave the
// first two behind in `out`. `shape` serves the error message alone.
template <class Json>
template <int N, class Vector>
void JsonFieldsOf<Json>::Floats(const char* key, Vector& out, const char* shape) {
    const Json* value = Field(key);
    if (!value) return;
    if (!value->is_array() || value->size() != N) return Fail(key, std::string("must be ") + shape);
    Vector read;
    for (int i = 0; i < N; ++i) {
        if (!ToFloat((*value)[static_cast<std::size_t>(i)], key, read[i])) return;
    }
    out = read;
}

template <class Json>
void JsonFieldsOf<Json>::Vec3(const char* key, glm::vec3& out) {
    Floats<3>(key, out, "[x, y, z]");
}

template <class Json>
void JsonFieldsOf<Json>::Vec2(const char* key, glm::vec2& out) {
    Floats<2>(key, out, "[x, z]");
}

// Checks presence without noting the keys as asked for. A key that is required but never read
// would therefore be reported by `Finish` as unknown.
template <class Json>
void JsonFieldsOf<Json>::Require(std::initializer_list<const char*> keys) {
    if (!Ok() || !object_.is_object()) return;
    for (const char* key : keys) {
        if (!object_.contains(key)) return Fail(key, "is missing");
    }
}

// A key whose value is null counts as present and fails in `Vec3` for its type instead.
template <class Json>
void JsonFieldsOf<Json>::RequiredVec3(const char* key, glm::vec3& out) {
    const bool present = Ok() && object_.is_object() && object_.contains(key);
    Vec3(key, out);
    if (!present) Fail(key, "is missing");
}

// Replaces the whole list or nothing; an empty JSON list empties `out`.
template <class Json>
void JsonFieldsOf<Json>::Vec3List(const char* key, std::vector<glm::vec3>& out) {
    const Json* value = Field(key);
    if (!value) return;
    if (!value->is_array()) return Fail(key, "must be a list of [x, y, z]");
    std::vector<glm::vec3> read(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& item = (*value)[i];
        if (!item.is_array() || item.size() != 3) return Fail(key, "must be a list of [x, y, z]");
        for (int axis = 0; axis < 3; ++axis) {
            if (!ToFloat(item[static_cast<std::size_t>(axis)], key, read[i][axis])) return;
        }
    }
    out = std::move(read);
}

// `max` is the highest index allowed, not the count: for five entries it is 4. With -1, for no
// entries, an index of 0 is already out of range.
template <class Json>
void JsonFieldsOf<Json>::IndexList(const char* key, std::vector<int>& out, int max) {
    const Json* value = Field(key);
    if (!value) return;
    if (!value->is_array()) return Fail(key, "must be a list of indices");
    std::vector<int> read;
    for (const Json& item : *value) {
        if (!item.is_number_integer()) return Fail(key, "must be a list of indices");
        const auto index = item.template get<std::int64_t>();
        if (index < 0 || index > max)
            return Fail(key, "index " + std::to_string(index) + " is out of range");
        read.push_back(static_cast<int>(index));
    }
    out = std::move(read);
}

// Empty names are accepted here, unlike in `RequiredString`.
template <class Json>
void JsonFieldsOf<Json>::StringList(const char* key, std::vector<std::string>& out) {
    const Json* value = Field(key);
    if (!value) return;
    if (!value->is_array()) return Fail(key, "must be a list of names");
    std::vector<std::string> read;
    for (const Json& item : *value) {
        if (!item.is_string()) return Fail(key, "must be a list of names");
        read.push_back(item.template get<std::string>());
    }
    out = std::move(read);
}

// Null covers both a missing field, which sets no error, and one of the wrong type, which does.
template <class Json>
const Json* JsonFieldsOf<Json>::Object(const char* key) {
    const Json* value = Field(key);
    if (value && !value->is_object()) {
        Fail(key, "must be a JSON object");
        return nullptr;
    }
    return value;
}

template <class Json>
const Json* JsonFieldsOf<Json>::Array(const char* key) {
    const Json* value = Field(key);
    if (value && !value->is_array()) {
        Fail(key, "must be a list");
        return nullptr;
    }
    return value;
}

// Reports the first key that no read has asked for, which catches misspelt optional fields that
// would otherwise silently keep their defaults.
template <class Json>
void JsonFieldsOf<Json>::Finish() {
    if (!Ok() || !object_.is_object()) return;
    for (auto item = object_.begin(); item != object_.end(); ++item) {
        if (!asked_.count(item.key())) return Fail(item.key(), "is not a known field");
    }
}

// The method bodies are in this source file, so the types they are used with have to be
// instantiated here; another type would fail to link.
template class JsonFieldsOf<nlohmann::json>;
template class JsonFieldsOf<BakedJson>;

// Widens a float by way of its shortest decimal text: 0.1f gives 0.1, where a plain cast gives
// 0.10000000149.
double ShortFloat(float value) {
    char text[32];
    // One byte is held back for the terminator, which `to_chars` does not write and `strtod`
    // needs.
    const auto written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace RoadDetail
