#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/Math.hpp"

namespace sl {

/// A linked GLSL program. Needs a current OpenGL context for its whole life; a shader that does
/// not compile throws `WindowError` with the driver's log.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Makes the program current.
    void use() const;
    /// Uniform setters for the current program; unknown names are ignored, as GL does.
    void set(const char* name, const glm::mat4& value) const;
    void set(const char* name, const glm::mat3& value) const;
    void set(const char* name, const Vec4& value) const;
    void set(const char* name, const Vec3& value) const;
    void set(const char* name, const Vec2& value) const;
    void set(const char* name, int value) const;

private:
    /// The uniform's location, asked of GL once per name: asking it on every call costs a string
    /// lookup in the driver for each uniform of each draw.
    int location(const char* name) const;
    unsigned id_ = 0;
    mutable std::vector<std::pair<std::string, int>> locations_;
};

}  // namespace sl
