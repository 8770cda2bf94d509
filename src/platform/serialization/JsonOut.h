#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

/// Where a record's fields are written as JSON: a baked file's exact text
/// or a JSON value (`JsonValueOut`). Containers are opened and closed in
/// order; inside an object each value follows its `Key`.
class JsonOut {
public:
    virtual ~JsonOut() = default;

    /// Starts an object or list; with `multiline` a text writer puts each
    /// element on its own line.
    virtual void BeginObject(bool multiline = false) = 0;
    virtual void EndObject() = 0;
    virtual void BeginArray(bool multiline = false) = 0;
    virtual void EndArray() = 0;
    /// The name of the next member of the current object.
    virtual void Key(std::string_view name) = 0;

    virtual void Bool(bool value) = 0;
    virtual void Int(long long value) = 0;
    /// A float in its shortest form that reads back as the same float.
    virtual void Float(float value) = 0;
    virtual void String(std::string_view value) = 0;

    /// [x, y] and [x, y, z] as lists of floats on one line.
    void Vec2(const glm::vec2& value);
    void Vec3(const glm::vec3& value);
    void StringList(const std::vector<std::string>& values);
};
