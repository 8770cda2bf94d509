#pragma once
#include <nlohmann/json_fwd.hpp>

#include "platform/serialization/NrbfDocument.h"
#include "platform/serialization/NrbfResult.h"

/// Converts an `NrbfDocument` to JSON and back, for developer tools (`citybus
/// orv dump --graph`) and tests. The JSON holds the whole graph, so sharing
/// and cycles survive the round trip:
///
///     {"root": 0,
///      "classes": [{"name": "GameSlots+GameSlot", "library": "Assembly-CSharp, …",
///                   "members": [{"name": "slotNumber", "type": "Int32"},
///                               {"name": "createTime", "type": "String"}, …]}, …],
///      "objects": [{"class": 1, "values": [3, {"ref": 4}, …]},
///                  {"array": "Single", "lengths": [4],
///                   "element": {"type": "Class", "class": "…", "library": "…"},
///                   "items": [{"ref": 2}, null, null, null]},
///                  {"string": "2024-01-02 03:04"}, …]}
///
/// A member type is {"type": T} where T is a primitive type name ("Int32") or
/// a declaration ("String", "Object", "SystemClass" + "class", "Class" +
/// "class" + "library", "ObjectArray", "StringArray", "PrimitiveArray" +
/// "element"). A value is null, {"ref": index}, a plain JSON value where the
/// declaration says which primitive it is, else {"type": T, "value": v}.
class NrbfJson {
public:
    static nlohmann::ordered_json ToJson(const NrbfDocument& document);
    /// The document described by `json`, checked like one read from a stream.
    static NrbfResult<NrbfDocument> FromJson(const nlohmann::ordered_json& json);

    /// A primitive as a plain JSON value: a bool, an integer (TimeSpan in ticks,
    /// DateTime as its raw 64 bits), a number (the shortest text that gives the
    /// same Single back; "NaN", "Infinity" and "-Infinity" as strings), a
    /// one-char string for Char, the text for Decimal.
    static nlohmann::ordered_json PrimitiveToJson(const NrbfPrimitive& value);
    /// The inverse for a value of a known type; out-of-range numbers fail.
    static NrbfResult<NrbfPrimitive> PrimitiveFromJson(NrbfPrimitiveType type,
                                                       const nlohmann::ordered_json& json);
};
