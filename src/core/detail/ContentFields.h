#pragma once
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace ContentDetail {

/// Reads the fields of one asset the content check knows the shape of (a
/// tutorial hint, an achievement), collecting every problem. Each reader
/// returns whether the field was there and good; fields never asked for
/// are problems at `Finish`.
class ContentFields {
public:
    explicit ContentFields(const nlohmann::json& asset);

    bool String(const char* field, std::string& out, bool required);
    bool Bool(const char* field, bool& out, bool required);
    bool Int(const char* field, int& out, int min, int max, bool required);
    /// A finite number in [min, max].
    bool Float(const char* field, float& out, float min, float max, bool required);
    /// A list of N finite numbers.
    bool Floats(const char* field, float* out, int count, bool required);
    /// The list at `field`, or null (absent, or a problem when not a list).
    const nlohmann::json* Array(const char* field);
    void Fail(const std::string& field, const std::string& problem);
    void Finish();

    bool Ok() const { return problems.empty(); }
    /// "field 'x' must be …", one entry per problem.
    std::vector<std::string> problems;

private:
    const nlohmann::json* Field(const char* field, bool required);

    const nlohmann::json& asset_;
    std::set<std::string> asked_;
};

}  // namespace ContentDetail
