#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

/// A linked GLSL program with its uniform locations looked up once.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with the compiler's log written to the
    /// game's log on failure.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(program_); }
    GLuint Handle() const { return program_; }

    /// -1 when the program has no such uniform (the call is then a no-op).
    GLint Location(std::string_view name);
    void Set(std::string_view name, float v) { glUniform1f(Location(name), v); }
    void Set(std::string_view name, int v) { glUniform1i(Location(name), v); }
    void Set(std::string_view name, const glm::vec3& v) { glUniform3fv(Location(name), 1, &v.x); }
    void Set(std::string_view name, const glm::vec4& v) { glUniform4fv(Location(name), 1, &v.x); }
    void Set(std::string_view name, const glm::mat3& m) {
        glUniformMatrix3fv(Location(name), 1, GL_FALSE, &m[0][0]);
    }
    void Set(std::string_view name, const glm::mat4& m) {
        glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]);
    }

    /// Which frame and camera the per-view uniforms were last set for.
    std::uint64_t viewStamp = 0;

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};
