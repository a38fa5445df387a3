/*
 * Generates the built-in primitives, caches them and merges placed copies into larger meshes.
 * Round solids begin as a profile of rings that lathe() revolves around Y, flat faces come from
 * addFace() and the disc is a fan; fixWinding() then settles the triangle order, so the generators
 * need not care about it. Mesh::primitive() hands out shared constant instances, which MeshBuilder
 * reads, transforms and appends to its own mesh. Code that edits a mesh's vertices must call
 * markChanged() afterwards, or bounds() keeps returning the cached box.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>
#include <mutex>

namespace pg {

namespace {

// One circle of the profile: radius and height, then the normal's radial and vertical parts, then
// the texture v. Two rings at the same place with different normals make a hard edge.
struct Ring {
  float r, y, nr, ny, v;
  bool joinNext = true;  // false: a crease, the next ring starts a new band
};

// Revolves a profile of rings around the Y axis.
void lathe(Mesh& m, const std::vector<Ring>& rings, int slices) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (auto& ring : rings)
    for (int j = 0; j <= slices; ++j) {
      float t = 2 * kPi * j / slices;
      float c = std::cos(t), s = std::sin(t);
      Vertex v;
      v.position = {ring.r * c, ring.y, ring.r * s};
      v.normal = glm::normalize(Vec3(ring.nr * c, ring.ny, ring.nr * s));
      v.uv = {static_cast<float>(j) / slices, ring.v};
      m.vertices.push_back(v);
    }
  // Each ring has slices + 1 vertices, because the seam needs one at u = 0 and another at u = 1 in
  // the same place. With 16 slices and base 0 a row is 17, so the quad at ring 1, slice 0 uses a =
  // 17, b = 18, c = 34, d = 35.
  uint32_t row = static_cast<uint32_t>(slices + 1);
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    if (!rings[i].joinNext) continue;
    for (int j = 0; j < slices; ++j) {
      uint32_t a = base + static_cast<uint32_t>(i) * row + j, b = a + 1, c = a + row, d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
    }
  }
}

// Hemisphere rings from the pole (top = true: +Y) to the equator, centred at cy.
void hemisphere(std::vector<Ring>& out, bool top, float cy, int stacks, float v0, float v1) {
  for (int i = 0; i <= stacks; ++i) {
    float f = static_cast<float>(i) / stacks;
    // The lower half runs the other way, equator first, so the rings of both halves continue
    // downwards in one profile.
    float phi = (top ? f : 1 - f) * kPi * 0.5f;  // 0 at the pole, pi/2 at the equator
    float nr = std::sin(phi), ny = std::cos(phi) * (top ? 1.0f : -1.0f);
    float v = top ? v0 + (v1 - v0) * f : v0 + (v1 - v0) * f;
    out.push_back({0.5f * nr, cy + 0.5f * ny, nr, ny, v});
  }
}

// Drops zero-area triangles and turns every triangle to face along its vertex
// normals, so all primitives are counter-clockwise seen from outside.
void fixWinding(Mesh& m) {
  std::vector<uint32_t> out;
  out.reserve(m.indices.size());
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    const Vertex &va = m.vertices[a], &vb = m.vertices[b], &vc = m.vertices[c];
    Vec3 n = glm::cross(vb.position - va.position, vc.position - va.position);
    // The length of n is twice the area, so this drops areas below about 5e-8. They arise where a
    // ring has radius 0: at a pole one of the two triangles in each quad collapses.
    if (glm::dot(n, n) < 1e-14f) continue;
    if (glm::dot(n, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
  }
  m.indices = std::move(out);
}

// Takes half extents and a distance from the origin along n: {5, 5} and 0 make the 10 x 10 plane.
// The four vertices belong to this face alone, which keeps box edges hard.
void addFace(Mesh& m, Vec3 n, Vec3 u, Vec3 v, Vec2 half, float offset) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  const std::array<Vec2, 4> corners{Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)};
  for (auto c : corners) {
    Vertex vx;
    vx.position = n * offset + u * (c.x * half.x) + v * (c.y * half.y);
    vx.normal = n;
    vx.uv = {(c.x + 1) * 0.5f, (c.y + 1) * 0.5f};
    m.vertices.push_back(vx);
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Mesh build(PrimitiveType type) {
  Mesh m;
  m.name = primitiveName(type);
  // Enough for smooth shading of body parts; more only costs software renderers.
  constexpr int kSlices = 16, kStacks = 6;
  switch (type) {
    case PrimitiveType::Box: {
      const Vec3 X = vec3::right, Y = vec3::up, Z = vec3::forward;
      addFace(m, X, Z, Y, {0.5f, 0.5f}, 0.5f);
      addFace(m, -X, -Z, Y, {0.5f, 0.5f}, 0.5f);
      addFace(m, Y, X, Z, {0.5f, 0.5f}, 0.5f);
      addFace(m, -Y, -X, Z, {0.5f, 0.5f}, 0.5f);
      addFace(m, Z, -X, Y, {0.5f, 0.5f}, 0.5f);
      addFace(m, -Z, X, Y, {0.5f, 0.5f}, 0.5f);
      break;
    }
    case PrimitiveType::Sphere: {
      std::vector<Ring> rings;
      hemisphere(rings, true, 0, kStacks, 1.0f, 0.5f);
      rings.pop_back();  // the equator once
      hemisphere(rings, false, 0, kStacks, 0.5f, 0.0f);
      lathe(m, rings, kSlices);
      break;
    }
    case PrimitiveType::Capsule: {
      std::vector<Ring> rings;
      hemisphere(rings, true, 0.5f, kStacks, 1.0f, 0.75f);
      // Both equators stay here, one at y = 0.5 and one at -0.5; lathe() joins them, and that band
      // is the capsule's straight side.
      hemisphere(rings, false, -0.5f, kStacks, 0.25f, 0.0f);
      lathe(m, rings, kSlices);
      break;
    }
    case PrimitiveType::Cylinder: {
      // The rim rings at y = 1 and y = -1 are doubled, once with the cap's normal and once with
      // the side's. The false on the first of each pair leaves three bands: top cap, side, bottom
      // cap.
      std::vector<Ring> rings{
          {0, 1, 0, 1, 1}, {0.5f, 1, 0, 1, 1, false}, {0.5f, 1, 1, 0, 1}, {0.5f, -1, 1, 0, 0, false},
          {0.5f, -1, 0, -1, 0}, {0, -1, 0, -1, 0}};
      lathe(m, rings, kSlices);
      break;
    }
    case PrimitiveType::Plane:
      addFace(m, vec3::up, vec3::right, vec3::forward, {5, 5}, 0);
      break;
    case PrimitiveType::Quad:
      addFace(m, vec3::back, vec3::right, vec3::up, {0.5f, 0.5f}, 0);
      break;
    case PrimitiveType::Disc: {
      uint32_t centre = 0;
      Vertex c;
      c.uv = {0.5f, 0.5f};
      m.vertices.push_back(c);
      for (int j = 0; j <= kSlices * 2; ++j) {
        float t = 2 * kPi * j / (kSlices * 2);
        Vertex v;
        v.position = {0.5f * std::cos(t), 0, 0.5f * std::sin(t)};
        v.uv = {0.5f + v.position.x, 0.5f + v.position.z};
        m.vertices.push_back(v);
        // Rim vertex j is stored at index j + 1, after the centre, so at j = 1 the triangle is 0,
        // 1, 2.
        if (j > 0) m.indices.insert(m.indices.end(), {centre, static_cast<uint32_t>(j), static_cast<uint32_t>(j + 1)});
      }
      break;
    }
  }
  fixWinding(m);
  return m;
}

}  // namespace

Bounds Bounds::transformed(const Mat4& m) const {
  // Each corner is m * (x, y, z, 1), which glm sums as (c0 x + c1 y) + (c2 z + c3):
  // the six products are shared by the eight corners and summed in that order,
  // so every corner comes out exactly as the full product gives it.
  const Vec3 c0(m[0]), c1(m[1]), c2(m[2]), c3(m[3]);
  const Vec3 xs[2] = {c0 * min.x, c0 * max.x};
  const Vec3 ys[2] = {c1 * min.y, c1 * max.y};
  const Vec3 zs[2] = {c2 * min.z + c3, c2 * max.z + c3};
  Bounds out;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose min or max per axis: i = 5 is binary 101, so max x, min y, max z.
    const Vec3 p = (xs[i & 1] + ys[(i >> 1) & 1]) + zs[(i >> 2) & 1];
    if (i == 0) {
      out.min = out.max = p;
    } else {
      out.min = glm::min(out.min, p);
      out.max = glm::max(out.max, p);
    }
  }
  return out;
}

const char* primitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return "box";
    case PrimitiveType::Sphere: return "sphere";
    case PrimitiveType::Capsule: return "capsule";
    case PrimitiveType::Cylinder: return "cylinder";
    case PrimitiveType::Plane: return "plane";
    case PrimitiveType::Quad: return "quad";
    case PrimitiveType::Disc: return "disc";
  }
  return "box";
}

bool primitiveFromName(std::string_view name, PrimitiveType& out) {
  for (auto t : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                 PrimitiveType::Plane, PrimitiveType::Quad, PrimitiveType::Disc})
    if (name == primitiveName(t)) {
      out = t;
      return true;
    }
  return false;
}

// Computed on first use and kept until markChanged(); a mesh without vertices gets a zero box at
// the origin. The first vertex seeds the box, since starting from zero would pull the origin into
// it.
const Bounds& Mesh::bounds() const {
  if (!boundsValid_) {
    bounds_ = Bounds{};
    for (size_t i = 0; i < vertices.size(); ++i) {
      const Vec3& p = vertices[i].position;
      if (i == 0) {
        bounds_.min = bounds_.max = p;
      } else {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
      }
    }
    boundsValid_ = true;
  }
  return bounds_;
}

bool Mesh::valid() const {
  if (indices.size() % 3 != 0) return false;
  for (uint32_t i : indices)
    if (i >= vertices.size()) return false;
  return true;
}

std::shared_ptr<const Mesh> Mesh::primitive(PrimitiveType type) {
  // The first call builds all seven under call_once, so threads that arrive together wait for the
  // finished set. Slots are numbered by the enum's values: a new PrimitiveType needs both 7s
  // raised.
  static std::once_flag once;
  static std::array<std::shared_ptr<const Mesh>, 7> cache;
  std::call_once(once, [] {
    for (int i = 0; i < 7; ++i) cache[i] = std::make_shared<const Mesh>(build(static_cast<PrimitiveType>(i)));
  });
  return cache[static_cast<int>(type)];
}

Mesh Mesh::makePrimitive(PrimitiveType type) { return build(type); }

MeshBuilder& MeshBuilder::add(const Mesh& part, const Mat4& placement, Color tint) {
  uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale: with
  // scale (2, 1, 1), (0.71, 0.71, 0) becomes (0.35, 0.71, 0), then (0.45, 0.89, 0) at unit length.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  for (const Vertex& v : part.vertices) {
    Vertex o = v;
    o.position = Vec3(placement * Vec4(v.position, 1.0f));
    Vec3 n = normalMatrix * v.normal;
    float len = glm::length(n);
    o.normal = len > 1e-12f ? n / len : v.normal;
    o.color = Color(v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a);
    mesh_.vertices.push_back(o);
  }
  // A mirroring placement turns triangles inside out; flip them back.
  bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
  for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
    if (mirrored) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
  }
  mesh_.markChanged();
  return *this;
}

MeshBuilder& MeshBuilder::add(PrimitiveType type, Vec3 position, Vec3 scale, Quat rotation, Color tint) {
  Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
  return add(*Mesh::primitive(type), m, tint);
}

// Returns a copy, so the builder can go on adding without changing meshes already built.
std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
  auto m = std::make_shared<Mesh>(mesh_);
  m->name = std::move(name);
  m->markChanged();
  return m;
}

}  // namespace pg
