/*
 * Composes vectors and string lists from the virtual calls, so a derived writer supplies only
 * those; an empty string list becomes an empty array.
 */
#include "platform/serialization/JsonOut.h"

void JsonOut::Vec2(const glm::vec2& value) {
    BeginArray();
    Float(value.x);
    Float(value.y);
    EndArray();
}

void JsonOut::Vec3(const glm::vec3& value) {
    BeginArray();
    Float(value.x);
    Float(value.y);
    Float(value.z);
    EndArray();
}

void JsonOut::StringList(const std::vector<std::string>& values) {
    BeginArray();
    for (const std::string& value : values)
        String(value);
    EndArray();
}
