#pragma once
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "roads/BakedJson.h"

namespace RoadDetail {

/// Reads the fields of one JSON object of a content file (a city's roads,
/// stops and lines, traffic, scenery, or a baked file), checking types and
/// ranges. The first problem is written to `error` as "<where>: <field>:
/// <what>" and every later read fails quietly, so a loader reads on and
/// looks at the error once. Fields not asked for are an error at `Finish`.
/// `Json` is nlohmann::json (authored files) or BakedJson (baked files).
template <class Json>
class JsonFieldsOf {
public:
    /// `where` names the element, e.g. `nodes[2] "N3"`.
    JsonFieldsOf(const Json& object, std::string where, std::string& error);

    bool Ok() const { return error_.empty(); }
    const std::string& Where() const { return where_; }

    /// Optional fields: `out` keeps its value when the field is missing.
    void Bool(const char* key, bool& out);
    void Float(const char* key, float& out);
    /// A float above `min` (exclusive) when `exclusive`, else at least `min`.
    void FloatAtLeast(const char* key, float& out, float min, bool exclusive);
    void Int(const char* key, int& out, int min, int max);
    void String(const char* key, std::string& out);
    void Vec3(const char* key, glm::vec3& out);
    void Vec2(const char* key, glm::vec2& out);
    void StringList(const char* key, std::vector<std::string>& out);
    void Vec3List(const char* key, std::vector<glm::vec3>& out);
    /// Whole numbers from 0 to `max`.
    void IndexList(const char* key, std::vector<int>& out, int max);

    /// An error for the first of `keys` that is missing.
    void Require(std::initializer_list<const char*> keys);

    /// Required fields: an error when missing.
    void RequiredString(const char* key, std::string& out);
    void RequiredVec3(const char* key, glm::vec3& out);

    /// The object or array at `key`, or null (missing, or an error when it
    /// has another type).
    const Json* Object(const char* key);
    const Json* Array(const char* key);

    /// Reports the first field that was never asked for.
    void Finish();
    /// Records a problem found by the caller.
    void Fail(const std::string& field, const std::string& what);

private:
    const Json* Field(const char* key);
    bool ToFloat(const Json& value, const std::string& field, float& out);
    template <int N, class Vector>
    void Floats(const char* key, Vector& out, const char* shape);

    const Json& object_;
    std::string where_;
    std::string& error_;
    std::set<std::string> asked_;
};

using JsonFields = JsonFieldsOf<nlohmann::json>;
using BakedFields = JsonFieldsOf<BakedJson>;

/// The shortest decimal that reads back as `value`, as a double, so a float
/// written to JSON stays short and exact ("0.4", not "0.4000000059604645").
double ShortFloat(float value);

}  // namespace RoadDetail
