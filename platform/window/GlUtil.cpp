/*
 * Wraps shader building, uniform setting, one-texel textures and error reading for the renderers.
 * compileProgram() passes both sources through compileShader() and links the results; 0 stands for
 * failure at both levels, with the reasons appended to the caller's log. The uniform setters act
 * on the program in use, so glUseProgram comes first.
 */
#include "platform/window/GlUtil.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace pg::gl {

namespace {
unsigned compileShader(GLenum kind, const char* source, std::string& log) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    GLsizei n = 0;
    // n leaves out the terminating null, so the string takes just the text; a log longer than the
    // buffer is cut.
    glGetShaderInfoLog(s, sizeof buf, &n, buf);
    log += std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + std::string(buf, n);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

unsigned compileProgram(const char* vertexSource, const char* fragmentSource, std::string& log) {
  GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource, log);
  GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource, log);
  // Both stages are compiled before this test, so one failed run reports the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // A shader that is still attached is just marked here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    GLsizei n = 0;
    glGetProgramInfoLog(p, sizeof buf, &n, buf);
    log += "link: " + std::string(buf, n);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

void deleteProgram(unsigned program) {
  if (program) glDeleteProgram(program);
}

// A name the program does not use gives -1, which the glUniform calls ignore.
int uniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }
void setUniform(int l, const Mat4& m) { glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m)); }
void setUniform(int l, const glm::mat3& m) { glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(m)); }
void setUniform(int l, Vec4 v) { glUniform4f(l, v.x, v.y, v.z, v.w); }
void setUniform(int l, Vec3 v) { glUniform3f(l, v.x, v.y, v.z); }
void setUniform(int l, Vec2 v) { glUniform2f(l, v.x, v.y); }
void setUniform(int l, float v) { glUniform1f(l, v); }
void setUniform(int l, int v) { glUniform1i(l, v); }

unsigned makeSolidTexture(uint32_t rgba) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Red is the top byte: 0xff000080 is red at alpha 128.
  unsigned char px[4] = {static_cast<unsigned char>(rgba >> 24), static_cast<unsigned char>(rgba >> 16),
                         static_cast<unsigned char>(rgba >> 8), static_cast<unsigned char>(rgba)};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return t;
}

void deleteTexture(unsigned texture) {
  if (texture) {
    GLuint t = texture;
    glDeleteTextures(1, &t);
  }
}

std::string takeError() {
  GLenum e = glGetError();
  if (e == GL_NO_ERROR) return {};
  std::string out = "GL error 0x";
  const char* hex = "0123456789abcdef";
  // Four hex digits from the top: 0x502 gives 0, 5, 0, 2.
  for (int s = 12; s >= 0; s -= 4) out += hex[(e >> s) & 0xf];
  // GL can hold several errors; draining them keeps old ones out of the next call.
  while (glGetError() != GL_NO_ERROR) {
  }
  return out;
}

}  // namespace pg::gl
