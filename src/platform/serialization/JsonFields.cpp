/*
 * Reads named fields out of one JSON object, checks type and range, and turns what is wrong into
 * text in one of four wordings. A read goes through `Field`, which finds the value and notes the
 * key as asked for, then through its own type check, and writes `out` last, once nothing can fail.
 * Problems found here pass from `Problem` to `Describe` for the words, `Fail` for the place and
 * `AddProblem` for storage, either the shared error text or the reader's own list. `Finish`
 * compares the object's keys with those asked for, so it belongs after the last read.
 */
#include "platform/serialization/JsonFields.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
/// The smallest magnitude a float rounds up to infinity from: the largest
/// float plus half its last step (2^128 - 2^103). Below it a number has a
/// finite float, so a float written as "3.4028235e+38" reads back.
constexpr double kFloatOverflow = static_cast<double>(0x1FFFFFF) * 0x1p103;

// Tests the double before it is narrowed: 1e39 is finite as a double but has no finite float, so
// it is refused here.
bool FitsFloat(double number) {
    return std::isfinite(number) && std::abs(number) < kFloatOverflow;
}
constexpr int kIntMax = std::numeric_limits<int>::max();

/// A tuning's range bound, as "%g" writes it (0.1, 1e+06).
std::string Short(double value) {
    // `%g` gives at most six significant digits and an exponent, so 32 characters hold any double.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Called with bounds that began as ints, which a double holds exactly, so the cast changes
// nothing.
std::string Whole(double value) {
    return std::to_string(static_cast<long long>(value));
}

/// A range bound as `std::to_string` writes a float (0.000000).
std::string Fixed(double value) {
    return std::to_string(static_cast<float>(value));
}

}  // namespace

// The reader keeps a reference to `object` and a pointer to `error`, so both must outlive it.
// `error` has to be empty at the start: a text already in it counts as an earlier problem, and the
// reader then reads nothing.
template <class Json>
JsonFieldsOf<Json>::JsonFieldsOf(const Json& object, std::string where, std::string& error,
                                 JsonFieldStyle style)
    : object_(object), where_(std::move(where)), style_(style), error_(&error) {
    if (!object_.is_object()) Problem(Kind::NotObject, "", {});
}

template <class Json>
JsonFieldsOf<Json>::JsonFieldsOf(const Json& object, std::string where, JsonFieldStyle style)
    : object_(object), where_(std::move(where)), style_(style) {
    if (!object_.is_object()) Problem(Kind::NotObject, "", {});
}

// The nested reader starts with its own empty set of asked keys, so it needs its own `Finish`.
// When collecting, it also has its own problem list: the caller must carry those problems over, or
// the outer reader's `Ok` and `Message` won't show them.
template <class Json>
JsonFieldsOf<Json> JsonFieldsOf<Json>::Nested(const Json& object, std::string where) const {
    JsonFieldsOf nested = error_ ? JsonFieldsOf(object, std::move(where), *error_, style_)
                                 : JsonFieldsOf(object, std::move(where), style_);
    // The constructors don't take the limit, so it is copied by hand; without this, numbers in
    // nested objects would go unchecked.
    nested.mostMagnitude_ = mostMagnitude_;
    nested.magnitudeNote_ = magnitudeNote_;
    return nested;
}

// The limit is applied in `Number` and `Floats`, so it covers float fields and vectors but not
// whole numbers or indices. A negative `most` means no limit, which is also the starting state.
template <class Json>
void JsonFieldsOf<Json>::LimitNumbers(double most, std::string note) {
    mostMagnitude_ = most;
    magnitudeNote_ = std::move(note);
}

template <class Json>
bool JsonFieldsOf<Json>::Ok() const {
    return error_ ? error_->empty() : problems_.empty();
}

// Doesn't count as asking for the field: a key that is tested here but never read is still
// reported by `Finish`.
template <class Json>
bool JsonFieldsOf<Json>::Has(const char* key) const {
    return object_.is_object() && object_.contains(key);
}

// --- problems ---------------------------------------------------------------------

template <class Json>
std::string JsonFieldsOf<Json>::Describe(Kind kind, const std::string& field,
                                         const Limits& l) const {
    const bool tuning = style_ == JsonFieldStyle::Tuning;
    const bool listed = style_ == JsonFieldStyle::Listed;
    const bool content = style_ == JsonFieldStyle::Content;
    const std::string has = "has '" + field + "' that is not ";
    switch (kind) {
        // An empty field means the element itself is not an object. `Located` has no text of its
        // own for that and falls through to "must be a JSON object", since `Fail` puts the place
        // in front.
        case Kind::NotObject:
            if (field.empty()) {
                if (tuning) return "is not an object";
                if (listed) return "the asset is not a JSON object";
                if (content) return "the file is not a JSON object";
            }
            return tuning ? has + "an object" : "must be a JSON object";
        case Kind::Missing:
            return tuning ? "lacks '" + field + "'" : "is missing";
        case Kind::NotBool:
            return tuning ? has + "true or false" : "must be true or false";
        // `Tuning` and `Content` give the same sentence for a wrong type, an infinite value and a
        // value out of range, which is why callers hand over the range even when only the type was
        // wrong. The other two styles tell the cases apart.
        case Kind::NotNumber:
        case Kind::NotFinite:
        case Kind::FloatRange:
            if (tuning) return has + "a number in " + Short(l.min) + " … " + Short(l.max);
            if (content) return "must be a number from " + Fixed(l.min) + " to " + Fixed(l.max);
            if (kind == Kind::NotNumber) return "must be a number";
            if (kind == Kind::NotFinite) return "is not a finite number";
            return "must be from " + Fixed(l.min) + " to " + Fixed(l.max);
        case Kind::NotWhole:
        case Kind::IntRange:
            if (tuning) return has + "a whole number in " + Whole(l.min) + " … " + Whole(l.max);
            if (content)
                return "must be a whole number from " + Whole(l.min) + " to " + Whole(l.max);
            if (kind == Kind::NotWhole) return "must be a whole number";
            // The full int range marks a field without bounds of its own, where printing the
            // limits of int would tell an author little.
            if (listed && l.min == kIntMin && l.max == kIntMax) return "is out of range";
            return "must be from " + Whole(l.min) + " to " + Whole(l.max);
        case Kind::AtLeast:
            return "must be at least " + Fixed(l.min);
        case Kind::Above:
            return "must be above " + Fixed(l.min);
        case Kind::NotString:
            return tuning ? has + "a text" : "must be a string";
        case Kind::Empty:
            return "must not be empty";
        case Kind::NotVec:
            if (tuning) return has + "three numbers";
            if (!content && l.count == 3) return "must be [x, y, z]";
            if (!content && l.count == 2) return "must be [x, z]";
            return "must be a list of " + std::to_string(l.count) + " numbers";
        case Kind::NotNames:
            return listed ? "must be a list of strings" : "must be a list of names";
        case Kind::NotVec3List:
            return "must be a list of [x, y, z]";
        case Kind::NotIndexList:
            return "must be a list of indices";
        case Kind::IndexRange:
            return "index " + std::to_string(l.index) + " is out of range";
        case Kind::NotName:
            return listed ? "is not one of the known names" : "must be a string";
        case Kind::UnknownName:
            return listed ? "is not one of the known names" : "unknown value \"" + l.name + "\"";
        case Kind::NotList:
            if (tuning) return has + (l.count ? "a non-empty list" : "a list");
            return "must be a list";
        case Kind::EmptyList:
            return tuning ? has + "a non-empty list" : "must not be empty";
        case Kind::Unknown:
            return "is not a known field";
    }
    return "is not valid";
}

template <class Json>
void JsonFieldsOf<Json>::Problem(Kind kind, const std::string& field, const Limits& limits) {
    const std::string what = Describe(kind, field, limits);
    if (style_ == JsonFieldStyle::Tuning && !field.empty()) {
        // The tuning's texts already carry the field's name.
        Fail("", what);
        return;
    }
    Fail(field, what);
}

// With the place `car`, field `mass` and text "is missing", `Located` gives `car: "mass": is
// missing`, while `Listed` and `Content` give `field 'mass' is missing`. These last two leave the
// place out; for `Listed`, `Message` adds it once in front of all the problems when collecting.
template <class Json>
void JsonFieldsOf<Json>::Fail(const std::string& field, const std::string& what) {
    switch (style_) {
        case JsonFieldStyle::Located:
            AddProblem(where_ + (field.empty() ? "" : ": \"" + field + "\"") + ": " + what);
            return;
        case JsonFieldStyle::Tuning:
            AddProblem("'" + where_ + "' " + (field.empty() ? "" : "'" + field + "' ") + what);
            return;
        case JsonFieldStyle::Listed:
        case JsonFieldStyle::Content:
            AddProblem(field.empty() ? what : "field '" + field + "' " + what);
            return;
    }
}

// In a stopping reader the first text wins and later ones are dropped, even when the caller
// reports them directly, so a follow-on problem can't hide its cause.
template <class Json>
void JsonFieldsOf<Json>::AddProblem(std::string text) {
    if (!error_) {
        problems_.push_back(std::move(text));
        return;
    }
    if (error_->empty()) *error_ = std::move(text);
}

// For a collecting `Listed` reader the result has its "content file" prefix even when there are no
// problems, so use `Ok`, not an empty message, to tell success. A stopping reader returns the
// shared text, which may come from another reader of the same file.
template <class Json>
std::string JsonFieldsOf<Json>::Message() const {
    if (error_) return *error_;
    std::string message = style_ == JsonFieldStyle::Listed ? "content file " + where_ + ": " : "";
    for (std::size_t i = 0; i < problems_.size(); ++i) {
        if (i) message += "; ";
        message += problems_[i];
    }
    return message;
}

// --- fields ---------------------------------------------------------------------------

template <class Json>
const Json* JsonFieldsOf<Json>::Field(const char* key, Need need) {
    // Noted before the value is looked at, so a field with a bad value is not reported a second
    // time by `Finish` as unknown.
    asked_.insert(key);
    // Null can mean absent or already stopped, and callers treat both as nothing to read. The
    // object test matters when collecting: the constructor has reported the wrong type, and
    // without the test each required field would be reported missing as well.
    if ((error_ && !Ok()) || !object_.is_object()) return nullptr;
    auto found = object_.find(key);
    // A key whose value is JSON null is found, so it goes on to the caller's type check and is a
    // problem there, not an absent field.
    if (found == object_.end()) {
        if (need != Need::Optional) Problem(Kind::Missing, key, {});
        return nullptr;
    }
    return &*found;
}

// `limits` only feeds the wording; nothing here compares the number with it. Callers that have a
// range, such as `FloatIn`, check it themselves afterwards.
template <class Json>
bool JsonFieldsOf<Json>::Number(const Json& value, const std::string& field, float& out,
                                const Limits& limits) {
    if (!value.is_number()) {
        Problem(Kind::NotNumber, field, limits);
        return false;
    }
    const double number = value.template get<double>();
    if (!FitsFloat(number)) {
        Problem(Kind::NotFinite, field, limits);
        return false;
    }
    // The limit itself is allowed: with 100, both 100 and -100 pass and 100.5 is refused.
    if (mostMagnitude_ >= 0.0 && std::abs(number) > mostMagnitude_) {
        Fail(field, "must be within ±" + std::to_string(static_cast<long long>(mostMagnitude_)) +
                        magnitudeNote_);
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

template <class Json>
bool JsonFieldsOf<Json>::Bool(const char* key, bool& out, Need need) {
    const Json* value = Field(key, need);
    if (!value) return false;
    if (!value->is_boolean()) {
        Problem(Kind::NotBool, key, {});
        return false;
    }
    out = value->template get<bool>();
    return true;
}

template <class Json>
bool JsonFieldsOf<Json>::Int(const char* key, int& out, int min, int max, Need need) {
    const Json* value = Field(key, need);
    if (!value) return false;
    const Limits range = Range(min, max);
    // Goes by how the number is written: 5 is whole, 5.0 is stored as a floating-point number and
    // refused.
    if (!value->is_number_integer()) {
        Problem(Kind::NotWhole, key, range);
        return false;
    }
    // Compared in 64 bits before narrowing, so 3000000000 is refused rather than wrapping to a
    // negative int. Both bounds are inclusive.
    const auto number = value->template get<std::int64_t>();
    if (number < min || number > max) {
        Problem(Kind::IntRange, key, range);
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

template <class Json>
bool JsonFieldsOf<Json>::Int(const char* key, int& out, Need need) {
    return Int(key, out, kIntMin, kIntMax, need);
}

// The range passed on is the whole of float, there only so that the styles that print a range have
// one to print.
template <class Json>
bool JsonFieldsOf<Json>::Float(const char* key, float& out, Need need) {
    const Json* value = Field(key, need);
    const float largest = std::numeric_limits<float>::max();
    return value && Number(*value, key, out, Range(-largest, largest));
}

template <class Json>
bool JsonFieldsOf<Json>::FloatIn(const char* key, float& out, float min, float max, Need need) {
    const Json* value = Field(key, need);
    if (!value) return false;
    const Limits range = Range(min, max);
    // `Number` writes to a local because the range is checked after it; a number out of range must
    // leave `out` alone.
    float read = out;
    if (!Number(*value, key, read, range)) return false;
    // Checks the bounds on the number as the JSON value holds it, not on the rounded float. With
    // `nlohmann::json` and a maximum of 1, 1.00000001 is refused although its float is exactly 1.
    const double number = value->template get<double>();
    if (number < min || number > max) {
        Problem(Kind::FloatRange, key, range);
        return false;
    }
    out = read;
    return true;
}

// The field is always optional. The rounded float is compared: with `min` 0, a 0 passes when not
// exclusive and is refused when exclusive.
template <class Json>
bool JsonFieldsOf<Json>::FloatAtLeast(const char* key, float& out, float min, bool exclusive) {
    const Json* value = Field(key, Need::Optional);
    float read = out;
    if (!value || !Number(*value, key, read, {})) return false;
    if (exclusive ? !(read > min) : !(read >= min)) {
        Problem(exclusive ? Kind::Above : Kind::AtLeast, key, Range(min, min));
        return false;
    }
    out = read;
    return true;
}

template <class Json>
bool JsonFieldsOf<Json>::String(const char* key, std::string& out, Need need) {
    const Json* value = Field(key, need);
    if (!value) return false;
    if (!value->is_string()) {
        Problem(Kind::NotString, key, {});
        return false;
    }
    const auto& text = value->template get_ref<const std::string&>();
    if (need == Need::NonEmpty && text.empty()) {
        Problem(Kind::Empty, key, {});
        return false;
    }
    out = text;
    return true;
}

// `out` must have room for `count` floats. It is filled only after every item has passed, so a bad
// third number doesn't leave two new ones behind.
template <class Json>
bool JsonFieldsOf<Json>::Floats(const char* key, float* out, int count, Need need) {
    const Json* value = Field(key, need);
    if (!value) return false;
    Limits shape;
    shape.count = count;
    if (!value->is_array() || value->size() != static_cast<std::size_t>(count)) {
        Problem(Kind::NotVec, key, shape);
        return false;
    }
    std::vector<float> read(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < read.size(); ++i) {
        const Json& item = (*value)[i];
        const bool good =
            item.is_number() && FitsFloat(item.template get<double>()) &&
            (mostMagnitude_ < 0.0 || std::abs(item.template get<double>()) <= mostMagnitude_);
        // `Number` repeats the tests that just failed, so it is sure to report and return false;
        // it is called for its more exact reason.
        if (!good) {
            // A city file says which number is wrong; the others speak of the list.
            if (style_ == JsonFieldStyle::Located) return Number(item, key, read[i], shape);
            Problem(Kind::NotVec, key, shape);
            return false;
        }
        read[i] = static_cast<float>(item.template get<double>());
    }
    std::copy(read.begin(), read.end(), out);
    return true;
}

template <class Json>
bool JsonFieldsOf<Json>::Vec2(const char* key, glm::vec2& out, Need need) {
    glm::vec2 read = out;
    // Hands `Floats` the address of `x` and relies on the vector's components lying next to each
    // other in memory.
    if (!Floats(key, &read.x, 2, need)) return false;
    out = read;
    return true;
}

template <class Json>
bool JsonFieldsOf<Json>::Vec3(const char* key, glm::vec3& out, Need need) {
    glm::vec3 read = out;
    if (!Floats(key, &read.x, 3, need)) return false;
    out = read;
    return true;
}

// One item that is not a string refuses the whole list. A good list replaces what `out` held, and
// an empty one clears it.
template <class Json>
bool JsonFieldsOf<Json>::StringList(const char* key, std::vector<std::string>& out, Need need) {
    const Json* value = Field(key, need);
    if (!value) return false;
    if (!value->is_array()) {
        Problem(Kind::NotNames, key, {});
        return false;
    }
    std::vector<std::string> read;
    for (const Json& item : *value) {
        if (!item.is_string()) {
            Problem(Kind::NotNames, key, {});
            return false;
        }
        read.push_back(item.template get<std::string>());
    }
    out = std::move(read);
    return true;
}

template <class Json>
bool JsonFieldsOf<Json>::Vec3List(const char* key, std::vector<glm::vec3>& out) {
    const Json* value = Field(key, Need::Optional);
    if (!value) return false;
    if (!value->is_array()) {
        Problem(Kind::NotVec3List, key, {});
        return false;
    }
    std::vector<glm::vec3> read(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& item = (*value)[i];
        if (!item.is_array() || item.size() != 3) {
            Problem(Kind::NotVec3List, key, {});
            return false;
        }
        for (int axis = 0; axis < 3; ++axis) {
            // Each component goes through `Number`, so the magnitude limit holds here too. The
            // problem names the list's key, not the item's position.
            if (!Number(item[static_cast<std::size_t>(axis)], key, read[i][axis], {})) return false;
        }
    }
    out = std::move(read);
    return true;
}

// `max` is the highest index allowed, not a count: for 5 entries pass 4. For an empty target pass
// -1, which refuses every index but still accepts an empty list.
template <class Json>
bool JsonFieldsOf<Json>::IndexList(const char* key, std::vector<int>& out, int max) {
    const Json* value = Field(key, Need::Optional);
    if (!value) return false;
    if (!value->is_array()) {
        Problem(Kind::NotIndexList, key, {});
        return false;
    }
    std::vector<int> read;
    for (const Json& item : *value) {
        if (!item.is_number_integer()) {
            Problem(Kind::NotIndexList, key, {});
            return false;
        }
        const auto index = item.template get<std::int64_t>();
        if (index < 0 || index > max) {
            Limits wrong;
            wrong.index = index;
            Problem(Kind::IndexRange, key, wrong);
            return false;
        }
        read.push_back(static_cast<int>(index));
    }
    out = std::move(read);
    return true;
}

// The match is exact, including case, and the result is a position: with names "red" and "green",
// "green" stores 1. Reordering `names` therefore changes what callers get; if a name is there
// twice, the first position is stored.
template <class Json>
bool JsonFieldsOf<Json>::Name(const char* key, const std::vector<std::string>& names, int& out,
                              Need need) {
    const Json* value = Field(key, need);
    if (!value) return false;
    if (!value->is_string()) {
        Problem(Kind::NotName, key, {});
        return false;
    }
    const auto& text = value->template get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            out = static_cast<int>(i);
            return true;
        }
    }
    Limits unknown;
    unknown.name = text;
    Problem(Kind::UnknownName, key, unknown);
    return false;
}

// The pointer refers into the document itself, so it is good only while that document lives
// unchanged. Check it for null before passing it to `Nested`, which takes a reference.
template <class Json>
const Json* JsonFieldsOf<Json>::Object(const char* key, Need need) {
    const Json* value = Field(key, need);
    if (value && !value->is_object()) {
        Problem(Kind::NotObject, key, {});
        return nullptr;
    }
    return value;
}

template <class Json>
const Json* JsonFieldsOf<Json>::Array(const char* key, Need need) {
    const Json* value = Field(key, need);
    if (!value) return nullptr;
    if (!value->is_array()) {
        Limits nonEmpty;
        // Here `count` is a flag, not a length: `Describe` uses it to choose between "a list" and
        // "a non-empty list".
        nonEmpty.count = need == Need::NonEmpty ? 1 : 0;
        Problem(Kind::NotList, key, nonEmpty);
        return nullptr;
    }
    if (need == Need::NonEmpty && value->empty()) {
        Problem(Kind::EmptyList, key, {});
        return nullptr;
    }
    return value;
}

// Stops at the first missing key even when collecting. It doesn't mark keys as asked for, so they
// must still be read before `Finish`; a collecting reader that then reads the missing key as
// `Required` records the problem again.
template <class Json>
void JsonFieldsOf<Json>::Require(std::initializer_list<const char*> keys) {
    if ((error_ && !Ok()) || !object_.is_object()) return;
    for (const char* key : keys) {
        if (!object_.contains(key)) return Problem(Kind::Missing, key, {});
    }
}

template <class Json>
void JsonFieldsOf<Json>::Finish() {
    if ((error_ && !Ok()) || !object_.is_object()) return;
    // Both JSON types keep their keys in a sorted map, so unknown fields come in key order, not
    // file order. In a file with unknown `zoom` and `alpha`, a stopping reader names `alpha`.
    for (auto item = object_.begin(); item != object_.end(); ++item) {
        if (asked_.count(item.key())) continue;
        Problem(Kind::Unknown, item.key(), {});
        if (error_) return;
    }
}

// The member definitions are in this source file, so other sources can link only against the types
// instantiated here; another JSON type needs its own line.
template class JsonFieldsOf<nlohmann::json>;
template class JsonFieldsOf<FloatJson>;
