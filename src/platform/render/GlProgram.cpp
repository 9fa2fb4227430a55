/*
 * Builds a program from two shader sources and sends uniforms to it through a list of remembered
 * locations. Failure to compile or link leaves the constructor as an exception carrying the log.
 * The setters look locations up in this program but GL writes to whichever one is current, so
 * `use` has to come first.
 */
#include "platform/render/GlProgram.hpp"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Window.hpp"

namespace sl {
namespace {

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw WindowError(std::string("shader compile: ") + log);
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // The destructor does not run when a constructor throws, so the vertex shader has to be freed
    // here.
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return;
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    glDeleteProgram(id_);
    throw WindowError(std::string("shader link: ") + log);
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

void GlProgram::use() const {
    glUseProgram(id_);
}

int GlProgram::location(const char* name) const {
    // A plain scan by text. Locations stay valid because the program is linked just once.
    for (const auto& [known, at] : locations_)
        if (known == name) return at;
    const int at = glGetUniformLocation(id_, name);
    // A name GL does not know is remembered as -1, which the glUniform calls ignore.
    locations_.emplace_back(name, at);
    return at;
}

void GlProgram::set(const char* name, const glm::mat4& value) const {
    // GL_FALSE means no transpose: glm stores matrices by column, as GL reads them.
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::set(const char* name, const glm::mat3& value) const {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::set(const char* name, const Vec4& value) const {
    glUniform4fv(location(name), 1, glm::value_ptr(value));
}

void GlProgram::set(const char* name, const Vec3& value) const {
    glUniform3fv(location(name), 1, glm::value_ptr(value));
}

void GlProgram::set(const char* name, const Vec2& value) const {
    glUniform2fv(location(name), 1, glm::value_ptr(value));
}

void GlProgram::set(const char* name, int value) const {
    glUniform1i(location(name), value);
}

}  // namespace sl
