#pragma once
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

/// Reads the fields of one JSON object for a content loader, checking type
/// and range. The first problem is kept in the shared error text (with the
/// field's path); later reads then return their fallbacks.
class JsonFields {
public:
    JsonFields(const nlohmann::json& object, std::string path, std::string& error);

    bool Ok() const { return error_.empty(); }
    bool Has(const char* key) const { return object_.is_object() && object_.contains(key); }

    /// A required number in [low, high].
    float Number(const char* key, float low, float high);
    /// An optional number in [low, high]; `fallback` when absent.
    float Number(const char* key, float low, float high, float fallback);
    int Integer(const char* key, int low, int high, int fallback);
    bool Flag(const char* key, bool fallback);
    std::string Text(const char* key, const std::string& fallback);
    /// Three numbers [x, y, z]; required unless a fallback is given.
    glm::vec3 Vector(const char* key);
    glm::vec3 Vector(const char* key, const glm::vec3& fallback);
    /// A required array (possibly required non-empty); null after an error.
    const nlohmann::json* Array(const char* key, bool nonEmpty);
    /// An optional object; null when absent or after an error.
    const nlohmann::json* Object(const char* key);
    /// Path of a member, for nested readers ("axles[1]").
    std::string PathOf(const std::string& member) const { return path_ + "." + member; }
    void Fail(const std::string& message);

private:
    const nlohmann::json* Find(const char* key, bool required);

    const nlohmann::json& object_;
    std::string path_;
    std::string& error_;
};
