#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonOut.h"

/// Writes into a JSON value with members in the order written, e.g. for
/// `dump(2)`. Floats are stored as the shortest decimal that reads back as
/// the same float (`ShortFloat`), so they print short and exact.
class JsonValueOut : public JsonOut {
public:
    void BeginObject(bool multiline = false) override;
    void EndObject() override;
    void BeginArray(bool multiline = false) override;
    void EndArray() override;
    void Key(std::string_view name) override;
    void Bool(bool value) override;
    void Int(long long value) override;
    void Float(float value) override;
    void String(std::string_view value) override;
    /// A value made elsewhere, as it is.
    void Value(nlohmann::ordered_json value);

    /// What was written (complete once every container is closed).
    const nlohmann::ordered_json& Result() const { return root_; }

    /// The shortest decimal that reads back as `value`, as a double, so a
    /// float stays short in JSON ("0.4", not "0.4000000059604645").
    static double ShortFloat(float value);

private:
    nlohmann::ordered_json* Put(nlohmann::ordered_json value);

    nlohmann::ordered_json root_;
    /// The containers open now, innermost last. Each points into its parent,
    /// which does not change while it is open.
    std::vector<nlohmann::ordered_json*> open_;
    std::string key_;
};
