#pragma once
// Small OpenGL helpers for the window's drawing code. GL names are plain
// unsigned ints here so this header stays free of the GL headers.
#include <string>

#include "platform/core/Math.h"

namespace pg::gl {

// Compiles and links a program; 0 on failure with the driver's log in `log`.
unsigned compileProgram(const char* vertexSource, const char* fragmentSource, std::string& log);
void deleteProgram(unsigned program);
int uniform(unsigned program, const char* name);
void setUniform(int location, const Mat4& m);
void setUniform(int location, const glm::mat3& m);
void setUniform(int location, Vec4 v);
void setUniform(int location, Vec3 v);
void setUniform(int location, Vec2 v);
void setUniform(int location, float v);
void setUniform(int location, int v);
inline Vec4 toVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
// A 1x1 texture of the given colour (for untextured draws).
unsigned makeSolidTexture(uint32_t rgba);
void deleteTexture(unsigned texture);
// The first GL error since the last call, as text, or empty.
std::string takeError();

}  // namespace pg::gl
