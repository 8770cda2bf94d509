#pragma once
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/serialization/FloatJson.h"

/// How a reader words the problems it finds. The texts are the ones players
/// and authors have always seen from each kind of file, so they stay apart:
/// - `Located` (the city files, the baked files, the traffic models):
///   one problem, "<where>: "<field>": <what>".
/// - `Tuning` (vehicle tunings): one problem, "'<where>' lacks 'x'",
///   "'<where>' has 'x' that is not a number in 0.1 … 3".
/// - `Listed` (catalogue assets: buses, shop items, cities): every problem,
///   "content file <where>: field 'x' must be a whole number; field 'y' is
///   missing".
/// - `Content` (the content check's own assets: tutorial hints,
///   achievements): every problem, "field 'x' must be a number from 0 to 1".
enum class JsonFieldStyle { Located, Tuning, Listed, Content };

/// Whether a field must be there: `NonEmpty` also refuses "" and [].
enum class JsonNeed { Optional, Required, NonEmpty };

/// Reads the fields of one JSON object of a data file, checking each
/// field's type and range: the one field reader of the game and the engine.
///
/// Two policies. A reader made with an error text stops at the first
/// problem: it writes it to that text, shared by all the readers of one
/// file, and from then on every read of every reader sharing it does
/// nothing, so a loader reads on and looks at the error once. A reader made
/// without one collects every problem (`Problems`, `Message`), so one
/// message names each bad field of an asset.
///
/// Every reader leaves `out` unchanged when the field is absent or bad and
/// returns whether it read a good value. Fields never asked for are
/// problems at `Finish`. `Json` is nlohmann::json or `FloatJson`.
template <class Json>
class JsonFieldsOf {
public:
    using Need = JsonNeed;

    /// Stops at the first problem, written to `error`. `where` names the
    /// element, e.g. `nodes[2] "N3"`.
    JsonFieldsOf(const Json& object, std::string where, std::string& error,
                 JsonFieldStyle style = JsonFieldStyle::Located);
    /// Collects every problem.
    JsonFieldsOf(const Json& object, std::string where, JsonFieldStyle style);

    /// A reader of an object inside this one, with the same policy and
    /// style (and, stopping at the first problem, the same error text).
    JsonFieldsOf Nested(const Json& object, std::string where) const;

    /// From now on a number further than `most` from 0 is a problem, "must be
    /// within ±<most><note>"; readers of nested objects made later keep the
    /// limit. Without it any finite float is read.
    void LimitNumbers(double most, std::string note);

    /// No problem yet (for a stopping reader: none in the whole file).
    bool Ok() const;
    const std::string& Where() const { return where_; }
    bool Has(const char* key) const;

    bool Bool(const char* key, bool& out, Need need = Need::Optional);
    /// A whole number from `min` to `max`.
    bool Int(const char* key, int& out, int min, int max, Need need = Need::Optional);
    /// Any whole number an int holds.
    bool Int(const char* key, int& out, Need need = Need::Optional);
    /// Any finite float.
    bool Float(const char* key, float& out, Need need = Need::Optional);
    /// A finite number from `min` to `max`.
    bool FloatIn(const char* key, float& out, float min, float max, Need need = Need::Optional);
    /// A float above `min` (exclusive) when `exclusive`, else at least `min`.
    bool FloatAtLeast(const char* key, float& out, float min, bool exclusive);
    bool String(const char* key, std::string& out, Need need = Need::Optional);
    bool Vec2(const char* key, glm::vec2& out, Need need = Need::Optional);
    bool Vec3(const char* key, glm::vec3& out, Need need = Need::Optional);
    /// A list of exactly `count` finite numbers.
    bool Floats(const char* key, float* out, int count, Need need = Need::Optional);
    bool StringList(const char* key, std::vector<std::string>& out, Need need = Need::Optional);
    bool Vec3List(const char* key, std::vector<glm::vec3>& out);
    /// Whole numbers from 0 to `max`.
    bool IndexList(const char* key, std::vector<int>& out, int max);
    /// One of `names`, stored as its index.
    bool Name(const char* key, const std::vector<std::string>& names, int& out,
              Need need = Need::Optional);

    /// The object or list at `key`, or null (absent, or a problem when it
    /// has another type).
    const Json* Object(const char* key, Need need = Need::Optional);
    const Json* Array(const char* key, Need need = Need::Optional);

    /// A problem for the first of `keys` that is missing.
    void Require(std::initializer_list<const char*> keys);
    /// Reports the fields that were never asked for (a stopping reader: the
    /// first of them).
    void Finish();
    /// Records a problem found by the caller; an empty `field` speaks of the
    /// whole element.
    void Fail(const std::string& field, const std::string& what);
    /// Records a problem already worded (a collecting reader), e.g. one of
    /// a nested element's problems with its place in front.
    void AddProblem(std::string text);

    /// A collecting reader's problems, in the order found.
    const std::vector<std::string>& Problems() const { return problems_; }
    /// "content file <where>: <problem>; <problem>" (`Listed`), the problems
    /// joined with "; " otherwise.
    std::string Message() const;

private:
    enum class Kind {
        Missing,
        NotBool,
        NotNumber,
        NotFinite,
        NotWhole,
        IntRange,
        FloatRange,
        AtLeast,
        Above,
        NotString,
        Empty,
        NotVec,
        NotNames,
        NotVec3List,
        NotIndexList,
        IndexRange,
        NotName,
        UnknownName,
        NotObject,
        NotList,
        EmptyList,
        Unknown,
    };
    /// What a problem's text needs besides its kind: the allowed range, the
    /// length of a vector, the index or name that was wrong.
    struct Limits {
        double min = 0.0;
        double max = 0.0;
        int count = 0;
        long long index = 0;
        std::string name;
    };
    static Limits Range(double min, double max) {
        Limits range;
        range.min = min;
        range.max = max;
        return range;
    }

    const Json* Field(const char* key, Need need);
    void Problem(Kind kind, const std::string& field, const Limits& limits);
    std::string Describe(Kind kind, const std::string& field, const Limits& limits) const;
    bool Number(const Json& value, const std::string& field, float& out, const Limits& limits);
    bool Missing(const char* key, Need need);

    const Json& object_;
    std::string where_;
    JsonFieldStyle style_;
    /// The shared error text of a stopping reader; null when collecting.
    std::string* error_ = nullptr;
    std::vector<std::string> problems_;
    std::set<std::string> asked_;
    double mostMagnitude_ = -1.0;
    std::string magnitudeNote_;
};

using JsonFields = JsonFieldsOf<nlohmann::json>;
using FloatJsonFields = JsonFieldsOf<FloatJson>;
