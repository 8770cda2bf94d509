#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/serialization/JsonOut.h"

/// Writes a baked file's JSON text, byte for byte the same for the same
/// data: floats in their shortest exact form (always with a '.' or an
/// exponent, so they read back as floats), members in the order written,
/// and line breaks only where the writer asks for them. Bake steps write
/// their sections through it (see CityBakePipeline).
class BakedJsonWriter : public JsonOut {
public:
    /// Starts an object or array; with `multiline` each element goes on its
    /// own line, indented, otherwise they follow on one line.
    void BeginObject(bool multiline = false) override;
    void EndObject() override;
    void BeginArray(bool multiline = false) override;
    void EndArray() override;
    /// The name of the next member of the current object.
    void Key(std::string_view name) override;

    void Bool(bool value) override;
    void Int(long long value) override;
    /// Asserts that the value is finite: a bake never makes anything else.
    void Float(float value) override;
    void String(std::string_view value) override;

    /// The text so far (a complete document once every container is closed).
    const std::string& Text() const { return text_; }

private:
    struct Level {
        bool multiline;
        bool empty;
    };
    void BeforeValue();
    void Close(char bracket);
    void Quoted(std::string_view value);
    void Raw(std::string_view text) { text_.append(text); }

    std::string text_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};
