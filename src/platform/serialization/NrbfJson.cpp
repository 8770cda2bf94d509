/*
 * Converts an object graph to JSON and back, with values JSON numbers cannot carry (NaN,
 * infinities, decimals, lone surrogates) given forms of their own. Writing walks the classes and
 * then the objects; reading does the same, because an object's values can only be interpreted
 * through the member types of its class. The declared type decides whether a primitive stands bare
 * or is wrapped with its type, so both directions must be given the same one. The reading helpers
 * throw, and the two public reading functions turn that into a failed result.
 */
#include "platform/serialization/NrbfJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

using Json = nlohmann::ordered_json;

namespace {

using Value = NrbfDocument::Value;
using MemberType = NrbfDocument::MemberType;

// Thrown by the reading helpers for input of the wrong form; it does not get past
// `PrimitiveFromJson` or `FromJson`, which return its message as a failure.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --- primitives ----------------------------------------------------------------

/// The NaNs "NaN" stands for: the quiet NaN a reader makes of the word. Any
/// other NaN (a negative one, a signalling one, one with a payload) is
/// written with its bits, "NaN:0x7f800001", so a file keeps them exactly.
constexpr std::uint32_t kSingleNaN = 0x7fc00000u;
constexpr std::uint64_t kDoubleNaN = 0x7ff8000000000000ull;
constexpr std::string_view kNaNBits = "NaN:0x";

// `plain` is the one bit pattern that may be shortened to the word. A Single with bits 0xffc00000
// differs from 0x7fc00000 in its sign and so becomes "NaN:0xffc00000".
template <typename Bits>
Json NaNToJson(Bits bits, Bits plain) {
    if (bits == plain) return "NaN";
    // Two hex digits a byte and the terminator: 9 chars for a Single, 17 for a Double.
    // `NaNFromJson` insists on exactly that many digits.
    char hex[2 * sizeof(Bits) + 1];
    std::snprintf(hex, sizeof hex, sizeof(Bits) == 4 ? "%08llx" : "%016llx",
                  static_cast<unsigned long long>(bits));
    return std::string(kNaNBits) + hex;
}

// JSON has no NaN or infinity, so these become words that `JsonToFloat` and `NaNFromJson`
// recognise; other values stay numbers.
Json SingleToJson(float value) {
    if (std::isnan(value)) return NaNToJson(std::bit_cast<std::uint32_t>(value), kSingleNaN);
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest text that reads back as the same Single, kept as a double.
    char text[32];
    // to_chars adds no terminator, so `end` marks where the text stops. For 0.1f it is "0.1",
    // which is then parsed as the double 0.1, where plain widening would give 0.10000000149011612.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    // The short double is used only if narrowing it gives the same Single again; otherwise the
    // exact widened value is kept, so the number survives either way.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

Json DoubleToJson(double value) {
    if (std::isnan(value)) return NaNToJson(std::bit_cast<std::uint64_t>(value), kDoubleNaN);
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

/// The bits of a "NaN:0x…" text, which must name a NaN of that width.
template <typename Float, typename Bits>
std::optional<Float> NaNFromJson(const Json& json) {
    // An empty result means "not in this form", and the caller goes on to `JsonToFloat`. Once the
    // prefix matches, the text must be right in full or it throws.
    if (!json.is_string()) return std::nullopt;
    const auto& text = json.get_ref<const std::string&>();
    if (text.rfind(kNaNBits, 0) != 0) return std::nullopt;
    // The prefix includes "0x" because from_chars in base 16 does not accept it as part of the
    // number.
    const char* first = text.data() + kNaNBits.size();
    const char* last = text.data() + text.size();
    Bits bits = 0;
    const auto [end, error] = std::from_chars(first, last, bits, 16);
    const Float value = std::bit_cast<Float>(bits);
    // For a Single, "NaN:0x7fc0" fails for having four digits instead of eight, and
    // "NaN:0x3f800000" fails because those bits are the number 1. When from_chars finds no digits,
    // `bits` is still 0, which is not a NaN either.
    if (error != std::errc() || end != last || last - first != 2 * sizeof(Bits) ||
        !std::isnan(value))
        throw JsonError("expected the bits of a NaN, got " + json.dump());
    return value;
}

// Knows the three words `SingleToJson` and `DoubleToJson` write; other text falls through to the
// number check and throws. The "NaN:0x…" form must have been tried before this, since it would be
// refused here.
double JsonToFloat(const Json& json) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<double>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    if (!json.is_number()) throw JsonError("expected a number, got " + json.dump());
    return json.get<double>();
}

// Reads an integer only if it fits T: 300 for a byte or -1 for an unsigned type is out of range,
// and 1.0 is refused as not an integer, because it is stored as a floating-point number.
template <typename T>
T JsonToInteger(const Json& json) {
    // Tested first because is_number_integer is also true for unsigned numbers, and reading one
    // above the signed 64-bit maximum as int64 would change it.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            return static_cast<T>(value);
        }
    } else if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        // The lower bound is compared as signed and the upper as unsigned, after negative values
        // are let through, so that one test works for T up to 64 bits of either kind.
        if (value >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
            (value < 0 || static_cast<std::uint64_t>(value) <=
                              static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
            return static_cast<T>(value);
        }
    } else {
        throw JsonError("expected an integer, got " + json.dump());
    }
    throw JsonError("integer " + json.dump() + " is out of range");
}

// Reverse of `CharToJson`: a number is taken as the UTF-16 unit itself, and text must be the UTF-8
// form of exactly one character of up to three bytes.
char16_t JsonToChar(const Json& json) {
    if (json.is_number()) return JsonToInteger<char16_t>(json);
    if (!json.is_string()) throw JsonError("expected a one-char string, got " + json.dump());
    const auto& text = json.get_ref<const std::string&>();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::uint32_t code = 0;
    // Zero means nothing matched. `code` cannot serve for that, because the character U+0000 is a
    // valid one-byte text with code 0.
    std::size_t length = 0;
    if (text.size() == 1 && bytes[0] < 0x80) {
        code = bytes[0];
        length = 1;
    } else if (text.size() == 2 && (bytes[0] & 0xe0) == 0xc0) {
        // The lead byte gives the high five bits and the second byte the low six: 0xc3 0xa9 is (3
        // << 6) | 0x29 = 0xe9.
        code = ((bytes[0] & 0x1fu) << 6) | (bytes[1] & 0x3fu);
        length = 2;
    } else if (text.size() == 3 && (bytes[0] & 0xf0) == 0xe0) {
        // Four bits, then six and six: 0xe2 0x82 0xac gives 0x2000 | 0x80 | 0x2c = 0x20ac.
        code = ((bytes[0] & 0x0fu) << 12) | ((bytes[1] & 0x3fu) << 6) | (bytes[2] & 0x3fu);
        length = 3;
    }
    // Several characters, an empty text and a four-byte character all end here; the last would
    // need two UTF-16 units and a Char holds one.
    if (length == 0) throw JsonError("expected one char of the basic plane, got " + json.dump());
    return static_cast<char16_t>(code);
}

Json CharToJson(char16_t unit) {
    // Half of a surrogate pair has no valid UTF-8 form, and nlohmann's dump throws on invalid
    // UTF-8 by default, so it is written as a number: 0xd83d becomes 55357.
    if (unit >= 0xd800 && unit <= 0xdfff) return static_cast<int>(unit);
    std::string text;
    if (unit < 0x80) {
        text.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        text.push_back(static_cast<char>(0xc0 | (unit >> 6)));
        text.push_back(static_cast<char>(0x80 | (unit & 0x3f)));
    } else {
        text.push_back(static_cast<char>(0xe0 | (unit >> 12)));
        text.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3f)));
        text.push_back(static_cast<char>(0x80 | (unit & 0x3f)));
    }
    return text;
}

// Accepts an optional minus, digits and at most one point, with at least one digit: "-12.50" and
// ".5" pass, while "", "-", ".", "+1" and "1e5" do not.
bool IsDecimalText(const std::string& text) {
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

// Reads `json` as exactly `type`, without converting between kinds: a Boolean does not accept 0 or
// 1, and a Decimal must be text. TimeSpan and DateTime are plain 64-bit integers here, signed and
// unsigned.
NrbfPrimitive ParsePrimitive(NrbfPrimitiveType type, const Json& json) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
            if (!json.is_boolean()) throw JsonError("expected true or false, got " + json.dump());
            return NrbfPrimitive::Boolean(json.get<bool>());
        case NrbfPrimitiveType::Byte:
            return NrbfPrimitive::Byte(JsonToInteger<std::uint8_t>(json));
        case NrbfPrimitiveType::SByte:
            return NrbfPrimitive::SByte(JsonToInteger<std::int8_t>(json));
        case NrbfPrimitiveType::Char:
            return NrbfPrimitive::Char(JsonToChar(json));
        case NrbfPrimitiveType::Int16:
            return NrbfPrimitive::Int16(JsonToInteger<std::int16_t>(json));
        case NrbfPrimitiveType::UInt16:
            return NrbfPrimitive::UInt16(JsonToInteger<std::uint16_t>(json));
        case NrbfPrimitiveType::Int32:
            return NrbfPrimitive::Int32(JsonToInteger<std::int32_t>(json));
        case NrbfPrimitiveType::UInt32:
            return NrbfPrimitive::UInt32(JsonToInteger<std::uint32_t>(json));
        case NrbfPrimitiveType::Int64:
            return NrbfPrimitive::Int64(JsonToInteger<std::int64_t>(json));
        case NrbfPrimitiveType::UInt64:
            return NrbfPrimitive::UInt64(JsonToInteger<std::uint64_t>(json));
        case NrbfPrimitiveType::TimeSpan:
            return NrbfPrimitive::TimeSpan(JsonToInteger<std::int64_t>(json));
        case NrbfPrimitiveType::DateTime:
            return NrbfPrimitive::DateTime(JsonToInteger<std::uint64_t>(json));
        case NrbfPrimitiveType::Double:
            // The bit form is tried first, at the width of the type, so a Double needs sixteen
            // digits where a Single needs eight.
            if (const auto nan = NaNFromJson<double, std::uint64_t>(json))
                return NrbfPrimitive::Double(*nan);
            return NrbfPrimitive::Double(JsonToFloat(json));
        case NrbfPrimitiveType::Single: {
            if (const auto nan = NaNFromJson<float, std::uint32_t>(json))
                return NrbfPrimitive::Single(*nan);
            const double value = JsonToFloat(json);
            const auto single = static_cast<float>(value);
            // 1e39 is finite as a double but becomes infinite as a Single, so it is refused. The
            // word "Infinity" passes, because the double was already infinite.
            if (std::isinf(single) && std::isfinite(value)) {
                throw JsonError("number " + json.dump() + " is out of range for a Single");
            }
            return NrbfPrimitive::Single(single);
        }
        case NrbfPrimitiveType::Decimal:
            if (!json.is_string() || !IsDecimalText(json.get_ref<const std::string&>())) {
                throw JsonError("expected a decimal number as text, got " + json.dump());
            }
            // Kept as text, so digits such as the last zero of "1.50" are not lost by passing
            // through a binary number.
            return NrbfPrimitive::Decimal(json.get<std::string>());
    }
    throw JsonError("unknown primitive type");
}

// --- member types --------------------------------------------------------------

Json TypeToJson(const MemberType& type, Json json = Json::object()) {
    // A primitive is named directly by its primitive type, without a mention of the "Primitive"
    // kind; `TypeFromJson` relies on this when it looks up the name.
    if (type.binaryType == NrbfBinaryType::Primitive) {
        json["type"] = NrbfTypeName(type.primitiveType);
        return json;
    }
    json["type"] = NrbfTypeName(type.binaryType);
    if (type.binaryType == NrbfBinaryType::PrimitiveArray) {
        json["element"] = NrbfTypeName(type.primitiveType);
    }
    if (type.binaryType == NrbfBinaryType::SystemClass ||
        type.binaryType == NrbfBinaryType::Class) {
        json["class"] = type.className;
    }
    if (type.binaryType == NrbfBinaryType::Class) json["library"] = type.libraryName;
    return json;
}

// find returns the end iterator for anything but an object, so a list or a number given as `json`
// gets the same error as a missing key.
std::string StringField(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string()) {
        throw JsonError(std::string("missing text \"") + key + "\" in " + json.dump());
    }
    return found->get<std::string>();
}

// Returns a reference into `json`, valid only as long as the caller's value lives and is not
// changed.
const Json& Field(const Json& json, const char* key) {
    if (!json.is_object() || !json.contains(key)) {
        throw JsonError(std::string("missing \"") + key + "\" in " + json.dump());
    }
    return json.at(key);
}

MemberType TypeFromJson(const Json& json) {
    const std::string name = StringField(json, "type");
    // Primitive names are tried before the other kinds. The bare kind "Primitive" is refused
    // below, because it does not say which primitive is meant.
    if (const auto primitive = NrbfPrimitiveTypeNamed(name))
        return MemberType::Primitive(*primitive);
    const auto binary = NrbfBinaryTypeNamed(name);
    if (!binary || *binary == NrbfBinaryType::Primitive) throw JsonError("unknown type " + name);
    MemberType type;
    type.binaryType = *binary;
    if (type.binaryType == NrbfBinaryType::PrimitiveArray) {
        const auto element = NrbfPrimitiveTypeNamed(StringField(json, "element"));
        if (!element) throw JsonError("unknown primitive array element in " + json.dump());
        type.primitiveType = *element;
    }
    if (type.binaryType == NrbfBinaryType::SystemClass ||
        type.binaryType == NrbfBinaryType::Class) {
        type.className = StringField(json, "class");
    }
    if (type.binaryType == NrbfBinaryType::Class) type.libraryName = StringField(json, "library");
    return type;
}

// --- values --------------------------------------------------------------------

Json ValueToJson(const MemberType& declared, const Value& value) {
    if (value.IsNull()) return nullptr;
    // Both pairs of braces are needed: a list holding one key and value pair makes an object,
    // while single braces would make the array ["ref", n].
    if (value.IsReference()) return Json{{"ref", value.object}};
    if (declared.binaryType == NrbfBinaryType::Primitive) {
        return NrbfJson::PrimitiveToJson(value.primitive);
    }
    // A slot not declared as a primitive does not tell which one it holds, so the type goes along
    // with the value; without it, a number could not be read back as the right integer or float
    // type.
    return Json{{"type", NrbfTypeName(value.primitive.Type())},
                {"value", NrbfJson::PrimitiveToJson(value.primitive)}};
}

Value ValueFromJson(const MemberType& declared, const Json& json) {
    // Must come first: a primitive slot holds a bare value and accepts neither null nor a
    // reference, so both are refused by `ParsePrimitive`.
    if (declared.binaryType == NrbfBinaryType::Primitive) {
        return Value::Of(ParsePrimitive(declared.primitiveType, json));
    }
    if (json.is_null()) return Value::Null();
    if (json.is_object() && json.contains("ref")) {
        // Only the integer's range is checked here. The object may come later in the list, so
        // whether it exists is left to `Validate` at the end.
        return Value::Ref(JsonToInteger<std::uint32_t>(json.at("ref")));
    }
    if (json.is_object() && json.contains("value")) {
        const auto type = NrbfPrimitiveTypeNamed(StringField(json, "type"));
        if (!type) throw JsonError("unknown primitive type in " + json.dump());
        return Value::Of(ParsePrimitive(*type, json.at("value")));
    }
    throw JsonError("expected null, {\"ref\": n} or {\"type\": t, \"value\": v}, got " +
                    json.dump());
}

// --- classes and objects -------------------------------------------------------

Json ClassToJson(const NrbfDocument::ClassInfo& info) {
    Json json{{"name", info.name}};
    // The library and the value type flag are left out when empty or false, and `ClassFromJson`
    // gives absent keys those same values.
    if (!info.libraryName.empty()) json["library"] = info.libraryName;
    if (info.isValueType) json["valueType"] = true;
    Json members = Json::array();
    for (std::size_t i = 0; i < info.memberNames.size(); ++i) {
        members.push_back(TypeToJson(info.memberTypes[i], Json{{"name", info.memberNames[i]}}));
    }
    json["members"] = std::move(members);
    return json;
}

NrbfDocument::ClassInfo ClassFromJson(const Json& json) {
    NrbfDocument::ClassInfo info;
    info.name = StringField(json, "name");
    if (json.contains("library")) info.libraryName = StringField(json, "library");
    // Absent means false; a value that is not a boolean makes nlohmann throw its own exception,
    // which `FromJson` also catches.
    info.isValueType = json.value("valueType", false);
    const Json& members = Field(json, "members");
    if (!members.is_array()) throw JsonError("\"members\" of " + info.name + " is not a list");
    for (const Json& member : members) {
        // Name and type are added together, which keeps the two lists parallel, as the rest of the
        // code indexes them.
        info.memberNames.push_back(StringField(member, "name"));
        info.memberTypes.push_back(TypeFromJson(member));
    }
    return info;
}

Json ArrayToJson(const NrbfDocument::ArrayObject& array) {
    Json json{{"array", NrbfTypeName(array.shape)}, {"lengths", array.lengths}};
    // Written only for shapes that have lower bounds, and `ArrayFromJson` demands the key under
    // the same condition.
    if (NrbfHasLowerBounds(array.shape)) json["lowerBounds"] = array.lowerBounds;
    json["element"] = TypeToJson(array.elementType);
    Json items = Json::array();
    for (const Value& item : array.items)
        items.push_back(ValueToJson(array.elementType, item));
    json["items"] = std::move(items);
    return json;
}

std::vector<std::int32_t> IntList(const Json& json, const char* key) {
    const Json& list = Field(json, key);
    if (!list.is_array()) throw JsonError(std::string("\"") + key + "\" is not a list");
    std::vector<std::int32_t> values;
    for (const Json& value : list)
        values.push_back(JsonToInteger<std::int32_t>(value));
    return values;
}

NrbfDocument::ArrayObject ArrayFromJson(const Json& json) {
    NrbfDocument::ArrayObject array;
    const auto shape = NrbfArrayShapeNamed(StringField(json, "array"));
    if (!shape) throw JsonError("unknown array shape in " + json.dump());
    array.shape = *shape;
    array.lengths = IntList(json, "lengths");
    if (NrbfHasLowerBounds(array.shape)) array.lowerBounds = IntList(json, "lowerBounds");
    // The element type has to be known before the items, because it decides whether each is read
    // as a bare primitive or as null, a reference or a wrapped value.
    array.elementType = TypeFromJson(Field(json, "element"));
    const Json& items = Field(json, "items");
    if (!items.is_array()) throw JsonError("\"items\" is not a list");
    for (const Json& item : items)
        array.items.push_back(ValueFromJson(array.elementType, item));
    return array;
}

// Each kind of object has a key of its own, "string", "array" or "class", by which
// `ObjectFromJson` tells them apart.
Json ObjectToJson(const NrbfDocument& document, const NrbfDocument::Object& object) {
    if (const auto* text = std::get_if<NrbfDocument::StringObject>(&object)) {
        return Json{{"string", text->text}};
    }
    if (const auto* array = std::get_if<NrbfDocument::ArrayObject>(&object)) {
        return ArrayToJson(*array);
    }
    const auto& instance = std::get<NrbfDocument::ClassObject>(object);
    // The class index must be valid and the class must have a type for each value; neither is
    // checked on the way out.
    const NrbfDocument::ClassInfo& info = document.ClassOf(instance);
    Json values = Json::array();
    for (std::size_t i = 0; i < instance.values.size(); ++i) {
        values.push_back(ValueToJson(info.memberTypes[i], instance.values[i]));
    }
    return Json{{"class", instance.classIndex}, {"values", std::move(values)}};
}

// `document` must already hold all its classes. "string" is looked for before "array", and
// whatever has neither key is read as a class instance.
NrbfDocument::Object ObjectFromJson(const NrbfDocument& document, const Json& json) {
    if (json.contains("string")) return NrbfDocument::StringObject{StringField(json, "string")};
    if (json.contains("array")) return ArrayFromJson(json);
    NrbfDocument::ClassObject instance;
    instance.classIndex = JsonToInteger<std::uint32_t>(Field(json, "class"));
    // Checked here, not left to `Validate`, because the class is needed at once to interpret the
    // values.
    if (instance.classIndex >= document.classes.size()) {
        throw JsonError("object names missing class " + std::to_string(instance.classIndex));
    }
    const NrbfDocument::ClassInfo& info = document.classes[instance.classIndex];
    const Json& values = Field(json, "values");
    // The count must match exactly, which also keeps the index into `memberTypes` in range in the
    // loop below.
    if (!values.is_array() || values.size() != info.memberTypes.size()) {
        throw JsonError("an object of " + info.name + " needs " +
                        std::to_string(info.memberTypes.size()) + " values");
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        instance.values.push_back(ValueFromJson(info.memberTypes[i], values[i]));
    }
    return instance;
}

NrbfDocument DocumentFromJson(const Json& json) {
    NrbfDocument document;
    const Json& classes = Field(json, "classes");
    const Json& objects = Field(json, "objects");
    if (!classes.is_array() || !objects.is_array()) {
        throw JsonError("\"classes\" and \"objects\" must be lists");
    }
    // Classes go in before objects, and both in list order, so a position in the JSON list is the
    // index that "class", "ref" and "root" use.
    for (const Json& info : classes)
        document.AddClass(ClassFromJson(info));
    for (const Json& object : objects) {
        if (!object.is_object()) throw JsonError("an object must be a JSON object");
        document.AddObject(ObjectFromJson(document, object));
    }
    document.root = JsonToInteger<std::uint32_t>(Field(json, "root"));
    // References and the root can be checked only now that every object is present, which is what
    // lets objects refer forwards and in cycles.
    if (std::string fault = document.Validate(); !fault.empty()) throw JsonError(fault);
    return document;
}

}  // namespace

// Integers stay JSON integers at their full 64 bits, while a Char may become text or a number and
// a Decimal is text. The result does not name the type, so the reader must know it from elsewhere.
Json NrbfJson::PrimitiveToJson(const NrbfPrimitive& value) {
    switch (value.Type()) {
        case NrbfPrimitiveType::Boolean:
            return value.AsBoolean();
        case NrbfPrimitiveType::Byte:
            return value.AsByte();
        case NrbfPrimitiveType::SByte:
            return value.AsSByte();
        case NrbfPrimitiveType::Char:
            return CharToJson(value.AsChar());
        case NrbfPrimitiveType::Int16:
            return value.AsInt16();
        case NrbfPrimitiveType::UInt16:
            return value.AsUInt16();
        case NrbfPrimitiveType::Int32:
            return value.AsInt32();
        case NrbfPrimitiveType::UInt32:
            return value.AsUInt32();
        case NrbfPrimitiveType::Int64:
            return value.AsInt64();
        case NrbfPrimitiveType::UInt64:
            return value.AsUInt64();
        case NrbfPrimitiveType::TimeSpan:
            return value.AsTimeSpan();
        case NrbfPrimitiveType::DateTime:
            return value.AsDateTime();
        case NrbfPrimitiveType::Single:
            return SingleToJson(value.AsSingle());
        case NrbfPrimitiveType::Double:
            return DoubleToJson(value.AsDouble());
        case NrbfPrimitiveType::Decimal:
            return value.AsDecimal();
    }
    return nullptr;
}

NrbfResult<NrbfPrimitive> NrbfJson::PrimitiveFromJson(NrbfPrimitiveType type, const Json& json) {
    try {
        return ParsePrimitive(type, json);
    } catch (const std::exception& error) {
        return NrbfResult<NrbfPrimitive>::Failure(error.what());
    }
}

// Lists are written in document order because the indices inside them are positions in those
// lists; sorting or dropping an entry would redirect references.
Json NrbfJson::ToJson(const NrbfDocument& document) {
    Json classes = Json::array();
    for (const NrbfDocument::ClassInfo& info : document.classes)
        classes.push_back(ClassToJson(info));
    Json objects = Json::array();
    for (const NrbfDocument::Object& object : document.objects) {
        objects.push_back(ObjectToJson(document, object));
    }
    return Json{
        {"root", document.root}, {"classes", std::move(classes)}, {"objects", std::move(objects)}};
}

// Either the whole document is read and validated or the result is a failure with the first
// problem's message; a partly read document is discarded.
NrbfResult<NrbfDocument> NrbfJson::FromJson(const Json& json) {
    try {
        return DocumentFromJson(json);
    } catch (const std::exception& error) {
        return NrbfResult<NrbfDocument>::Failure(error.what());
    }
}
