/*
 * Collects tinted quads as triangles on the CPU and sends them to GL in batches, one draw call for
 * each run of quads sharing a texture. begin() sets the GL state and program, draw() appends
 * vertices and flushes when the texture changes, and end() flushes the rest, so they are called in
 * that order, after init(). Shapes are cut out in the fragment shader from values carried by the
 * vertices, so a change of shape or fill does not break a batch.
 */
#include "platform/window/Canvas2D.h"

#include <epoxy/gl.h>

#include <cmath>

#include "platform/window/GlUtil.h"

namespace pg {

namespace {

// Turns pixels into clip space: on a screen 800 pixels wide, x 400 becomes 0. The parameters are
// flat because a quad's vertices share them.
const char* kVS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;   // position in the rect from its centre (px), half size (px)
layout(location = 4) in vec4 aParams;  // radius, shape, fill, fill axis
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
flat out vec4 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vParams = aParams;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// An axis 2 fill of 0.25 keeps the quarter turn from the top to the right. Each shape gives a
// distance d in pixels, and coverage is 0.5 - d clamped: 1 from half a pixel inside, 0.5 on the
// edge, 0 from half a pixel outside. A ring with m 20 spans radii 14 to 20.
const char* kFS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
flat in vec4 vParams;
uniform sampler2D uTex;
out vec4 fragColor;
float segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
void main() {
  vec2 p = vLocal.xy;
  vec2 half_ = vLocal.zw;
  int shape = int(vParams.y + 0.5);
  float fill = vParams.z;
  int axis = int(vParams.w + 0.5);
  // Fill cut.
  if (fill < 0.9999) {
    vec2 t = (p + half_) / max(half_ * 2.0, vec2(1e-4));
    if (axis == 0 && t.x > fill) discard;
    if (axis == 1 && t.y > fill) discard;
    if (axis == 2) {
      float a = atan(p.x, p.y);  // 0 at the top, clockwise positive
      if (a < 0.0) a += 6.2831853;
      if (a > fill * 6.2831853) discard;
    }
  }
  float m = min(half_.x, half_.y);
  float d = -1.0;  // signed distance in pixels, inside negative
  if (shape == 1) {
    float r = min(vParams.x, m);
    vec2 q = abs(p) - half_ + vec2(r);
    d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  } else if (shape == 2) {
    d = length(p) - m;
  } else if (shape == 3) {
    d = abs(length(p) - m * 0.85) - m * 0.15;
  } else if (shape == 4) {
    // Triangle: left edge to the right tip.
    vec2 q = p / m;
    float e1 = dot(q - vec2(0.8, 0.0), normalize(vec2(0.8, 1.3)));
    float e2 = dot(q - vec2(0.8, 0.0), normalize(vec2(0.8, -1.3)));
    float e3 = -0.6 - q.x;
    d = max(max(e1, e2), e3) * m;
  } else if (shape == 5) {
    vec2 q = p / m;
    d = (min(segment(q, vec2(-0.65, 0.0), vec2(-0.2, -0.5)), segment(q, vec2(-0.2, -0.5), vec2(0.7, 0.55))) - 0.16) * m;
  } else if (shape == 6) {
    vec2 q = p / m;
    d = (min(segment(q, vec2(-0.6, -0.6), vec2(0.6, 0.6)), segment(q, vec2(-0.6, 0.6), vec2(0.6, -0.6))) - 0.14) * m;
  } else if (shape == 7) {
    // Pause: two upright bars.
    vec2 q = p / m;
    d = (min(segment(q, vec2(-0.3, -0.55), vec2(-0.3, 0.55)), segment(q, vec2(0.3, -0.55), vec2(0.3, 0.55))) - 0.14) * m;
  }
  float coverage = shape == 0 ? 1.0 : clamp(0.5 - d, 0.0, 1.0);
  vec4 c = vColor * texture(uTex, vUv);
  c.a *= coverage;
  if (c.a < 0.002) discard;
  fragColor = c;
}
)";

// One vertex of 16 floats. The order has to match the attribute offsets in init() and the
// initialiser in draw(), which fills it by position.
struct V2 {
  float x, y, u, v;
  float r, g, b, a;
  float lx, ly, hx, hy;
  float radius, shape, fill, axis;
};

}  // namespace

struct Canvas2D::Impl {
  GLuint program = 0, vao = 0, vbo = 0, white = 0;
  int uScreen = -1, uTex = -1;
  std::vector<V2> verts;
  GLuint batchTexture = 0;
  size_t capacity = 0;
  int width = 1, height = 1;
  int* calls = nullptr;

  void flush() {
    if (verts.empty()) return;
    glBindTexture(GL_TEXTURE_2D, batchTexture ? batchTexture : white);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    size_t bytes = verts.size() * sizeof(V2);
    // The buffer at least doubles when too small: with 768 bytes held, 18 vertices (1152 bytes)
    // raise it to 1536. Respecifying the storage each time spares a wait for a draw that still
    // reads the old data.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    ++*calls;
    verts.clear();
  }
};

// The counter lives in the canvas itself, which cannot be copied, so this pointer stays valid as
// long as the Impl.
Canvas2D::Canvas2D() : impl_(std::make_unique<Impl>()) { impl_->calls = &drawCalls_; }
Canvas2D::~Canvas2D() = default;

bool Canvas2D::init(std::string& error) {
  Impl& m = *impl_;
  m.program = gl::compileProgram(kVS, kFS, error);
  if (!m.program) return false;
  m.uScreen = gl::uniform(m.program, "uScreen");
  m.uTex = gl::uniform(m.program, "uTex");
  m.white = gl::makeSolidTexture(0xffffffffu);
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  // The vertex array records the buffer bound at each glVertexAttribPointer call, so both are
  // bound first.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  auto attr = [](GLuint i, int n, size_t offset) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, sizeof(V2), reinterpret_cast<void*>(offset));
  };
  attr(0, 2, offsetof(V2, x));
  attr(1, 2, offsetof(V2, u));
  attr(2, 4, offsetof(V2, r));
  attr(3, 4, offsetof(V2, lx));
  attr(4, 4, offsetof(V2, radius));
  glBindVertexArray(0);
  return true;
}

// Needs the GL context current; the destructor makes no GL calls. Zeroed names make a second call
// do nothing.
void Canvas2D::shutdown() {
  Impl& m = *impl_;
  gl::deleteProgram(m.program);
  gl::deleteTexture(m.white);
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  m.program = m.white = m.vao = m.vbo = 0;
}

void Canvas2D::begin(int w, int h) {
  Impl& m = *impl_;
  drawCalls_ = 0;
  // A minimised window can report 0, which the vertex shader would divide by.
  m.width = std::max(1, w);
  m.height = std::max(1, h);
  glViewport(0, 0, m.width, m.height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(m.program);
  gl::setUniform(m.uScreen, Vec2(static_cast<float>(m.width), static_cast<float>(m.height)));
  gl::setUniform(m.uTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(m.vao);
  m.batchTexture = 0;
}

void Canvas2D::draw(const Quad2D& q) {
  Impl& m = *impl_;
  // Written as !(x > 0) so that NaN sizes are dropped too.
  if (!(q.size.x > 0) || !(q.size.y > 0) || q.color.a <= 0) return;
  // Later quads have to cover earlier ones, so nothing is sorted: textures A, B, A take three draw
  // calls.
  if (q.texture != m.batchTexture) {
    m.flush();
    m.batchTexture = q.texture;
  }
  Vec2 h = q.size * 0.5f;
  // Half a pixel of room around shapes for their smooth edge.
  Vec2 pad = q.shape == Shape2D::Image ? Vec2(0) : Vec2(1);
  float rad = q.rotation * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
  const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  V2 v[4];
  for (int i = 0; i < 4; ++i) {
    // A 100 x 40 shape gets corners at 51, 21 but keeps the half size 50, 20, so its true edge
    // lies inside the quad. local stays unrotated for the distance functions; p alone is rotated.
    Vec2 local = corners[i] * (h + pad);
    Vec2 p = q.center + Vec2(local.x * c - local.y * s, local.x * s + local.y * c);
    Vec2 t = (corners[i] + Vec2(1)) * 0.5f;
    // Padding stretches the uv a little beyond the rect; only shapes have padding.
    Vec2 uv = q.uv0 + (q.uv1 - q.uv0) * t;
    v[i] = {p.x,       p.y,   uv.x, uv.y, q.color.r, q.color.g, q.color.b, q.color.a, local.x,
            local.y,   h.x,   h.y,  q.radius,      static_cast<float>(static_cast<int>(q.shape)),
            q.fill,    static_cast<float>(q.fillAxis)};
  }
  for (int i : {0, 1, 2, 0, 2, 3}) m.verts.push_back(v[i]);
}

void Canvas2D::end() {
  Impl& m = *impl_;
  m.flush();
  glBindVertexArray(0);
  // The depth mask also gates glClear, so it is turned back on.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace pg
