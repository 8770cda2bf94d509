#pragma once
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "roads/BakedJson.h"

namespace BusLineDetail {

/// Reads the fields of one JSON object of the lines' content, checking
/// types and ranges. The first problem goes to `error` as "<where>:
/// "<field>": <what>"; every later read then does nothing, so a reader reads
/// on and looks at the error once. A field never asked for is an error at
/// `Finish`. `Json` is nlohmann::json (city files) or BakedJson (baked
/// files, whose floats read back exactly).
template <class Json>
class Fields {
public:
    Fields(const Json& object, std::string where, std::string& error);

    bool Ok() const { return error_.empty(); }

    /// Optional fields keep `out` when missing.
    void Bool(const char* key, bool& out);
    /// A finite float of at least `min` (above it when `exclusive`).
    void Float(const char* key, float& out, float min, bool exclusive = false);
    void Int(const char* key, int& out, int min, int max);
    void String(const char* key, std::string& out);
    void Vec3(const char* key, glm::vec3& out);
    void Vec3List(const char* key, std::vector<glm::vec3>& out);
    void StringList(const char* key, std::vector<std::string>& out);
    /// Whole numbers from 0 to `max`.
    void IndexList(const char* key, std::vector<int>& out, int max);
    /// Required fields: an error when missing (or, for a string, empty).
    void RequiredString(const char* key, std::string& out);
    void RequiredVec3(const char* key, glm::vec3& out);
    /// The object or list at `key`; null when missing (or of another type,
    /// which is an error).
    const Json* Object(const char* key);
    const Json* Array(const char* key);

    void Finish();
    void Fail(const std::string& field, const std::string& what);

private:
    const Json* Field(const char* key);
    bool Present(const char* key) const;
    bool ToFloat(const Json& value, const std::string& field, float& out);
    bool ToVec3(const Json& value, const std::string& field, glm::vec3& out);

    const Json& object_;
    std::string where_;
    std::string& error_;
    std::set<std::string> asked_;
};

using CityFields = Fields<nlohmann::json>;
using BakedFields = Fields<BakedJson>;

}  // namespace BusLineDetail
