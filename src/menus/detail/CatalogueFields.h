#pragma once
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace MenusDetail {

/// Reads the fields of one catalogue asset (a city, the cities list),
/// collecting every problem rather than stopping at the first, so one
/// message names the file and each bad field: "content file <path>: field
/// 'x' must be a whole number; field 'y' is missing". Fields never asked
/// for are reported by `Finish`.
class CatalogueFields {
public:
    CatalogueFields(const nlohmann::json& asset, std::string path);

    /// Each reader leaves `out` unchanged when the field is absent;
    /// `required` makes an absent field a problem.
    void Int(const char* field, int& out, int min, int max, bool required = false);
    void Bool(const char* field, bool& out);
    /// With `required`, an absent or empty string is a problem.
    void String(const char* field, std::string& out, bool required = false);
    void StringList(const char* field, std::vector<std::string>& out, bool required = false);

    /// Records a problem found by the caller.
    void Fail(const std::string& field, const std::string& problem);
    /// Reports every field of the asset that was never asked for.
    void Finish();

    bool Ok() const { return problems_.empty(); }
    std::string Message() const;

private:
    const nlohmann::json* Field(const char* field, bool required);

    const nlohmann::json& asset_;
    std::string path_;
    std::set<std::string> asked_;
    std::vector<std::string> problems_;
};

}  // namespace MenusDetail
