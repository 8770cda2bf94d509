/*
 * Compiles a vertex and a fragment shader, links them into one program and remembers uniform
 * locations by name. Every call needs a current GL context, and Build has to succeed before
 * locations are asked for.
 */
#include "platform/render/detail/GlProgram.h"

#include <vector>

#include "platform/runtime/Debug.h"

namespace {
// Returns 0 on failure, after logging the driver's message under the given name.
GLuint Compile(GLenum type, const char* source, const char* name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Debug::LogError(std::string("Renderer: shader ") + name + " does not compile:\n" + log.data());
    glDeleteShader(shader);
    return 0;
}
}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The shaders are attached, so GL only marks them now and frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof(log), nullptr, log);
    Debug::LogError(std::string("Renderer: program ") + name + " does not link:\n" + log);
    return false;
}

// A missing uniform's -1 is remembered too, so the driver is asked once per name.
GLint GlProgram::Location(std::string_view name) {
    auto it = locations_.find(std::string(name));
    if (it != locations_.end()) return it->second;
    // A string_view need not end in a zero, which GL requires.
    const std::string key(name);
    const GLint location = glGetUniformLocation(program_, key.c_str());
    locations_.emplace(key, location);
    return location;
}
