#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

/// Reading the fields of a data asset (a catalogue entry, a shop item) with
/// every type mistake collected instead of thrown, so one message can name
/// the file and each bad field.
class AssetFields {
public:
    AssetFields(const nlohmann::json& asset, std::string path);

    /// Each reader leaves `out` unchanged when the field is absent; a field
    /// of the wrong type is recorded as an error. `required` makes an absent
    /// field an error too.
    void Int(const char* field, int& out, bool required = false);
    /// A whole number from `min` to `max`: every count and price of an
    /// asset is bounded, so the sums the game makes of them stay in range.
    void Int(const char* field, int& out, int min, int max, bool required = false);
    void Bool(const char* field, bool& out, bool required = false);
    void String(const char* field, std::string& out, bool required = false);
    void StringList(const char* field, std::vector<std::string>& out);
    /// An enumeration written as one of `names`; stores the name's index.
    void Name(const char* field, const std::vector<std::string>& names, int& out);

    /// The asset is an object and every field read so far was good.
    bool Ok() const { return errors_.empty(); }
    /// "content file <path>: field 'x' must be ...; field 'y' is missing".
    std::string Message() const;

private:
    const nlohmann::json* Field(const char* field, bool required);
    void Fail(const char* field, const char* problem);

    const nlohmann::json& asset_;
    std::string path_;
    std::vector<std::string> errors_;
};
