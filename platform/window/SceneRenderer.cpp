/*
 * Draws a scene through its cameras with one shader program whose uMode uniform picks the look.
 * drawScene() clears the screen, runs drawCamera() for each camera, then ages the cached meshes.
 * The passes go from opaque meshes to blob shadows, blended meshes, lines, particles and world
 * texts, since the later ones blend over what is there and test against its depth. upload() copies
 * meshes to GL on demand, while lines, particles and texts become world-space quads in a shared
 * list that drawDynamic() sends and empties. init() has to succeed first.
 */
#include "platform/window/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/window/GlUtil.h"

namespace pg {

namespace {

// vRawUv skips the material's tiling so the round masks of shadows and particles stay centred at
// 0.5, 0.5. The attribute locations are those set in setupVertexLayout().
const char* kMeshVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUvST;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec2 vRawUv;
out vec4 vColor;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vRawUv = aUv;
  vUv = aUv * uUvST.xy + uUvST.zw;
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

// uMode: 0 lit, 1 unlit, 2 blob shadow, 3 round particle.
const char* kMeshFS = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec2 vRawUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uMode;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCamPos;
uniform float uRim;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor * texture(uTex, vUv);
  if (uMode == 2) {
    float r = length(vRawUv - vec2(0.5)) * 2.0;
    float a = 1.0 - smoothstep(0.35, 1.0, r);
    fragColor = vec4(0.0, 0.0, 0.0, base.a * a);
    return;
  }
  if (uMode == 3) {
    float r = length(vRawUv - vec2(0.5)) * 2.0;
    float a = 1.0 - smoothstep(0.5, 1.0, r);
    fragColor = vec4(base.rgb, base.a * a);
    if (fragColor.a < 0.004) discard;
    return;
  }
  vec3 c = base.rgb;
  if (uMode == 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCamPos - vWorld);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * uRim;
    c = c * (ambient + uLightColor * diffuse) + vec3(rim);
  }
  if (uFog == 1) {
    float d = length(uCamPos - vWorld);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  fragColor = vec4(c, base.a);
}
)";

// The fragment shader compares against the same numbers. Blob and particle return there before
// lighting and fog; unlit still takes fog.
constexpr int kModeLit = 0, kModeUnlit = 1, kModeBlob = 2, kModeParticle = 3;

// GL copy of one mesh. The weak pointer lets the mesh die while cached, and a count of 0 means
// nothing to draw.
struct GpuMesh {
  std::weak_ptr<const Mesh> source;
  uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  int unusedFrames = 0;
};

// Records the Vertex layout in the bound vertex array for the bound GL_ARRAY_BUFFER, so callers
// bind both first.
void setupVertexLayout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
}

// One mesh to draw for the current camera. The raw pointers serve that pass; the lists are
// refilled for the next camera.
struct DrawItem {
  const MeshRenderer* renderer;
  const Material* material;
  Mat4 model;
  float depth;  // along the camera's forward
};

}  // namespace

struct SceneRenderer::Impl {
  GLuint program = 0;
  GLuint white = 0;
  GLuint dynVao = 0, dynVbo = 0;
  size_t dynCapacity = 0;
  // Uniform locations. init() fills them by position, so a new one goes in the same place in both
  // lists.
  struct {
    int model, viewProj, normalMat, uvST, color, tex, mode, lightDir, lightColor, sky, ground, camPos, rim, fog, fogColor,
        fogRange;
  } u{};
  // Keyed by address, which a new mesh can get after an old one is freed; upload() therefore
  // compares the weak pointer as well.
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  TextureLookup textures;
  WorldQuadSource worldQuads;
  std::vector<SceneRenderer::WorldQuad> quads;
  Stats stats;
  std::vector<DrawItem> opaque, blended;
  std::vector<Vertex> dyn;
  bool warnedInvalidMesh = false;

  // Returns the cached copy of a mesh, filling it when it is new, replaced or changed in version.
  // The result stays valid until collectGarbage() erases the entry, as growth of the map does not
  // move its elements.
  GpuMesh* upload(const std::shared_ptr<const Mesh>& mesh) {
    auto& g = meshes[mesh.get()];
    g.unusedFrames = 0;
    bool stale = g.source.expired() || g.source.lock() != mesh || g.version != mesh->version();
    if (!stale) return &g;
    if (!mesh->valid()) {
      if (!warnedInvalidMesh) logLine("mesh '", mesh->name, "' has indices past its vertices; not drawn");
      warnedInvalidMesh = true;
      // Recording the version keeps a bad mesh from being checked again each frame. The log line
      // comes once per renderer, not per mesh.
      g.count = 0;
      g.source = mesh;
      g.version = mesh->version();
      return &g;
    }
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
    }
    // The index buffer binding is stored in the vertex array, so the array is bound before it and
    // unbound after.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    setupVertexLayout();
    glBindVertexArray(0);
    g.source = mesh;
    g.version = mesh->version();
    g.count = static_cast<GLsizei>(mesh->indices.size());
    return &g;
  }

  void freeMesh(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    g = {};
  }

  // Meshes nobody drew for a while (or that are gone) give their buffers back.
  void collectGarbage() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      // Drawing resets the count to 0 and this loop makes it 1 in the same frame, so a mesh is
      // freed after 600 further frames undrawn. One that comes back is uploaded again.
      if (it->second.source.expired() || ++it->second.unusedFrames > 600) {
        freeMesh(it->second);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
  }

  // A null material gives white, lit, with rim 0.15, and a texture the lookup answers with 0 falls
  // back to white. The mode is set here too, so callers wanting another one set it afterwards.
  void bindMaterial(const Material* m, Color tint = Color::white()) {
    Color c = m ? m->color : Color::white();
    gl::setUniform(u.color, Vec4(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a));
    GLuint tex = white;
    Vec4 st(1, 1, 0, 0);
    if (m && m->mainTexture && textures) {
      if (unsigned t = textures(m->mainTexture)) tex = t;
      st = Vec4(m->mainTextureScale, m->mainTextureOffset);
    }
    gl::setUniform(u.uvST, st);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    int mode = kModeLit;
    if (m && m->shading != Shading::Lit) mode = kModeUnlit;
    gl::setUniform(u.mode, mode);
    gl::setUniform(u.rim, m ? m->rim : 0.15f);
  }

  void drawItem(const DrawItem& d) {
    GpuMesh* g = upload(d.renderer->mesh);
    if (!g || g->count == 0) return;
    bindMaterial(d.material);
    gl::setUniform(u.model, d.model);
    // The inverse transpose keeps normals at right angles to stretched surfaces: with x scaled by
    // 2, normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the tangent (1, -1, 0), now
    // (2, -1, 0).
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(d.model)));
    gl::setUniform(u.normalMat, nm);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
    stats.drawCalls++;
    stats.triangles += g->count / 3;
  }

  // Sends dyn in one draw and empties it. Colour, mode and texture have to be set before the call.
  void drawDynamic(GLenum mode = GL_TRIANGLES) {
    if (dyn.empty()) return;
    glBindVertexArray(dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    size_t bytes = dyn.size() * sizeof(Vertex);
    if (bytes > dynCapacity) {
      dynCapacity = std::max(bytes, dynCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynCapacity), nullptr, GL_STREAM_DRAW);
    } else {
      // Orphan the old storage so the driver need not wait for the previous draw.
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), dyn.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(dyn.size()));
    stats.drawCalls++;
    stats.triangles += static_cast<long>(dyn.size() / 3);
    dyn.clear();
  }

  // Appends triangles a-b-c and a-c-d. u runs from u0 on the a-d side to u1 on the b-c side, so a
  // line can spread it over its segments.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb, Color cc, Color cd, float u0 = 0, float u1 = 1) {
    auto v = [](Vec3 p, Vec2 uv, Color col) {
      Vertex x;
      x.position = p;
      x.uv = uv;
      x.color = col;
      return x;
    };
    // a-b along the bottom edge, d-c along the top.
    dyn.push_back(v(a, {u0, 0}, ca));
    dyn.push_back(v(b, {u1, 0}, cb));
    dyn.push_back(v(c, {u1, 1}, cc));
    dyn.push_back(v(a, {u0, 0}, ca));
    dyn.push_back(v(c, {u1, 1}, cc));
    dyn.push_back(v(d, {u0, 1}, cd));
  }

  void drawCamera(Scene& scene, Camera& cam, int fbW, int fbH);
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
// Makes no GL calls: shutdown() frees the GL objects and needs the context current.
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init(std::string& error) {
  Impl& m = *impl_;
  m.program = gl::compileProgram(kMeshVS, kMeshFS, error);
  if (!m.program) return false;
  auto U = [&](const char* n) { return gl::uniform(m.program, n); };
  m.u = {U("uModel"), U("uViewProj"), U("uNormalMat"), U("uUvST"),      U("uColor"), U("uTex"),
         U("uMode"),  U("uLightDir"), U("uLightColor"), U("uSky"),      U("uGround"), U("uCamPos"),
         U("uRim"),   U("uFog"),      U("uFogColor"),   U("uFogRange")};
  m.white = gl::makeSolidTexture(0xffffffffu);
  glGenVertexArrays(1, &m.dynVao);
  glGenBuffers(1, &m.dynVbo);
  // The array keeps the buffer's name, so drawDynamic() can replace the storage without setting
  // the layout again.
  glBindVertexArray(m.dynVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.dynVbo);
  setupVertexLayout();
  glBindVertexArray(0);
  // This also picks up an error left unread by earlier GL calls.
  std::string e = gl::takeError();
  if (!e.empty()) {
    error = "setting up the scene renderer: " + e;
    return false;
  }
  return true;
}

void SceneRenderer::shutdown() {
  Impl& m = *impl_;
  for (auto& [k, g] : m.meshes) m.freeMesh(g);
  m.meshes.clear();
  gl::deleteProgram(m.program);
  gl::deleteTexture(m.white);
  if (m.dynVao) glDeleteVertexArrays(1, &m.dynVao);
  if (m.dynVbo) glDeleteBuffers(1, &m.dynVbo);
  m.program = m.white = m.dynVao = m.dynVbo = 0;
}

// Either function may be empty: bindMaterial() then uses white and drawCamera() skips the world
// texts.
void SceneRenderer::setTextureLookup(TextureLookup lookup) { impl_->textures = std::move(lookup); }
void SceneRenderer::setWorldQuadSource(WorldQuadSource source) { impl_->worldQuads = std::move(source); }
const SceneRenderer::Stats& SceneRenderer::stats() const { return impl_->stats; }

void SceneRenderer::clear(Color c) {
  // glClear obeys the scissor box and the depth mask, so both are reset to reach the whole screen
  // and its depth.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(c.r, c.g, c.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::drawScene(Scene& scene, int fbW, int fbH) {
  Impl& m = *impl_;
  m.stats = {};
  auto cams = Camera::allCameras(scene);
  // Parts of the screen no camera covers (all of it in a scene of screens only).
  clear(Color(0.08f, 0.09f, 0.12f));
  for (Camera* cam : cams) m.drawCamera(scene, *cam, fbW, fbH);
  m.stats.cameras = static_cast<int>(cams.size());
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  // Once per frame, not per camera, so a second camera does not age the meshes faster.
  m.collectGarbage();
}

// Draws one camera's part of the screen. Every pass tests depth, but the opaque one alone writes
// it.
void SceneRenderer::Impl::drawCamera(Scene& scene, Camera& cam, int fbW, int fbH) {
  Vec4 r = cam.pixelRect();
  // The position is cut to whole pixels and the size rounded: 639.6 wide gives 640. The size is
  // then trimmed at the framebuffer's edge.
  int x = static_cast<int>(r.x), y = static_cast<int>(r.y), w = static_cast<int>(r.z + 0.5f), h = static_cast<int>(r.w + 0.5f);
  if (w <= 0 || h <= 0) return;
  w = std::min(w, fbW - x);
  h = std::min(h, fbH - y);
  glViewport(x, y, w, h);
  // The viewport does not limit glClear; the scissor box keeps it inside this camera's rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  // Skybox is a flat colour here. DepthOnly keeps the picture of earlier cameras and draws over
  // it, as their depth is gone.
  switch (cam.clearFlags) {
    case CameraClear::Skybox:
      glClearColor(0.55f, 0.72f, 0.90f, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      break;
  }

  const Mat4 viewProj = cam.viewProjection();
  const Vec3 camPos = cam.transform().position();
  const Vec3 camFwd = cam.transform().forward();
  const Vec3 camRight = cam.transform().right(), camUp = cam.transform().up();

  glUseProgram(program);
  gl::setUniform(u.viewProj, viewProj);
  gl::setUniform(u.tex, 0);
  gl::setUniform(u.camPos, camPos);
  auto* settings = scene.findSystem<RenderSettings>();
  RenderSettings defaults(scene);
  const RenderSettings& rs = settings ? *settings : defaults;
  Light* light = Light::mainDirectional(scene);
  // Without a directional light the scene is still lit, from the settings' direction with colour
  // 0.85, 0.85, 0.8; the 0.8 factor below makes that 0.68, 0.68, 0.64.
  Vec3 lightDir = light ? light->direction() : rs.defaultLightDirection;
  Color lc = light ? light->color : Color(0.85f, 0.85f, 0.8f);
  float li = light ? light->intensity : 1.0f;
  // Points the way the light travels; the shader negates it and needs unit length for its dot
  // product.
  gl::setUniform(u.lightDir, glm::normalize(lightDir));
  gl::setUniform(u.lightColor, Vec3(lc.r, lc.g, lc.b) * li * 0.8f);
  gl::setUniform(u.sky, Vec3(rs.ambientSky.r, rs.ambientSky.g, rs.ambientSky.b));
  gl::setUniform(u.ground, Vec3(rs.ambientGround.r, rs.ambientGround.g, rs.ambientGround.b));
  gl::setUniform(u.fog, rs.fog ? 1 : 0);
  gl::setUniform(u.fogColor, Vec3(rs.fogColor.r, rs.fogColor.g, rs.fogColor.b));
  gl::setUniform(u.fogRange, Vec2(rs.fogStart, rs.fogEnd));

  // One mask bit per layer: mask 0x21 shows layers 0 and 5.
  auto inMask = [&](const GameObject& o) { return (cam.cullingMask >> o.layer()) & 1u; };

  // Collect.
  opaque.clear();
  blended.clear();
  for (MeshRenderer* mr : scene.findComponents<MeshRenderer>()) {
    if (!mr->enabled() || !mr->mesh || !inMask(mr->gameObject())) continue;
    const Material* mat = mr->drawMaterial();
    DrawItem d{mr, mat, mr->transform().localToWorldMatrix(), 0};
    // Column 3 is the object's origin, so sorting goes by origin, not nearest surface: a camera at
    // z -10 facing +Z gives an object at z 5 depth 15.
    d.depth = glm::dot(Vec3(d.model[3]) - camPos, camFwd);
    if (mat && mat->blended())
      blended.push_back(d);
    else
      opaque.push_back(d);
  }

  // Opaque, front to back so hidden pixels are rejected early.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise about their outward normals; the world is
  // left-handed (Z forward), so on screen their front faces run clockwise.
  glFrontFace(GL_CW);
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
  for (auto& d : opaque) drawItem(d);

  // Blob shadows lie on what was just drawn.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The remaining passes write no depth: opaque things hide them, but they do not cut holes in
  // each other.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // A negative offset pulls the disc toward the camera so it does not flicker against the surface
  // it lies on.
  glPolygonOffset(-1, -4);
  auto disc = Mesh::primitive(PrimitiveType::Disc);
  for (BlobShadow* s : scene.findComponents<BlobShadow>()) {
    if (!s->enabled() || !inMask(s->gameObject())) continue;
    auto p = s->placement();
    if (!p || p->opacity <= 0) continue;
    GpuMesh* g = upload(disc);
    gl::setUniform(u.mode, kModeBlob);
    // The shader outputs black in this mode, so alpha alone counts.
    gl::setUniform(u.color, Vec4(0, 0, 0, p->opacity));
    gl::setUniform(u.uvST, Vec4(1, 1, 0, 0));
    glBindTexture(GL_TEXTURE_2D, white);
    Mat4 model = glm::translate(Mat4(1.0f), p->position) * glm::scale(Mat4(1.0f), Vec3(p->radius * 2, 1, p->radius * 2));
    gl::setUniform(u.model, model);
    gl::setUniform(u.normalMat, glm::mat3(1.0f));
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
    stats.drawCalls++;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);

  // Blended meshes, back to front.
  std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  // With no depth written, the order alone decides what covers what. drawItem() also sets the mode
  // again after the shadows.
  for (auto& d : blended) drawItem(d);

  // Lines: flat bands turned toward the camera.
  glDisable(GL_CULL_FACE);
  // Vertices from here on are already in world space. drawItem() changes the matrix, so this has
  // to follow the blended meshes.
  gl::setUniform(u.model, Mat4(1.0f));
  gl::setUniform(u.normalMat, glm::mat3(1.0f));
  for (LineRenderer* lr : scene.findComponents<LineRenderer>()) {
    if (!lr->enabled() || !inMask(lr->gameObject())) continue;
    auto pts = lr->worldPositions();
    if (pts.size() < 2) continue;
    size_t n = pts.size();
    for (size_t i = 0; i + 1 < n; ++i) {
      // Fractions by point index, not by length: of 5 points, segment 1 runs from 0.25 to 0.5.
      float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
      Vec3 a = pts[i], b = pts[i + 1];
      Vec3 dir = b - a;
      if (glm::dot(dir, dir) < 1e-12f) continue;
      // side is at right angles to the segment and the line of sight, which turns the band's flat
      // face to the camera. An orthographic camera has one line of sight for the whole view.
      Vec3 view = cam.orthographic ? camFwd : (a + b) * 0.5f - camPos;
      Vec3 side = glm::cross(dir, view);
      float len = glm::length(side);
      // Seen end on, the cross product vanishes and cannot be normalised.
      side = len > 1e-9f ? side / len : camRight;
      Vec3 s0 = side * (lr->widthAt(t0) * 0.5f), s1 = side * (lr->widthAt(t1) * 0.5f);
      Color c0 = lr->colorAt(t0), c1 = lr->colorAt(t1);
      quad(a - s0, b - s1, b + s1, a + s0, c0, c1, c1, c0, t0, t1);
    }
    const Material* mat = lr->material.get();
    bindMaterial(mat);
    // Set after bindMaterial(), which may have chosen lit; quad() sets no normals to light by.
    gl::setUniform(u.mode, kModeUnlit);
    drawDynamic();
  }

  // Particles: round billboards, blended over everything opaque.
  for (ParticleSystem* ps : scene.findComponents<ParticleSystem>()) {
    if (!ps->enabled() || ps->particleCount() == 0 || !inMask(ps->gameObject())) continue;
    for (const Particle& p : ps->particles()) {
      Vec3 c = ps->worldPosition(p);
      float h = ps->sizeOf(p) * 0.5f;
      Color col = ps->colorOf(p);
      // Half the size along the camera's axes: size 2 puts the edges 1 unit from the centre.
      Vec3 rx = camRight * h, uy = camUp * h;
      quad(c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy, col, col, col, col);
    }
    // No material means plain white, so the particles' own vertex colours come through.
    bindMaterial(nullptr);
    gl::setUniform(u.mode, kModeParticle);
    drawDynamic();
  }
  // World texts.
  if (worldQuads) {
    quads.clear();
    worldQuads(scene, cam, quads);
    gl::setUniform(u.mode, kModeUnlit);
    gl::setUniform(u.uvST, Vec4(1, 1, 0, 0));
    for (const WorldQuad& q : quads) {
      const Color plain = Color::white();
      quad(q.corners[0], q.corners[1], q.corners[2], q.corners[3], plain, plain, plain, plain, 0, 1);
      // quad() puts v 0 on the bottom edge and 1 on the top: map to the quad's uv corners.
      for (size_t k = dyn.size() - 6; k < dyn.size(); ++k) {
        // drawDynamic() empties dyn after each quad, so these are its six vertices. With uv0.x
        // 0.25 and uv1.x 0.5, u 0 becomes 0.25 and u 1 becomes 0.5.
        Vec2 t = dyn[k].uv;
        dyn[k].uv = q.uv0 + (q.uv1 - q.uv0) * t;
      }
      // Colour and texture can differ per quad, so each takes its own draw call.
      gl::setUniform(u.color, gl::toVec4(q.color));
      glBindTexture(GL_TEXTURE_2D, q.texture ? q.texture : white);
      drawDynamic();
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace pg
