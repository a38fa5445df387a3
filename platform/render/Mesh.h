#pragma once
// Triangle meshes: the built-in primitives (sizes as the editor's primitives:
// a unit box, a sphere of diameter 1, a capsule and cylinder 2 high and 1 wide,
// a 10 x 10 plane facing up, a unit quad facing -Z) and meshes composed of them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace pg {

struct Vertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0, 0};
  // Multiplied with the material colour, so one composed mesh can carry several colours.
  Color color = Color::white();
};

struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  bool contains(Vec3 p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  // The box around these bounds after a transform.
  Bounds transformed(const Mat4& m) const;
};

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad, Disc };

// Lower-case names ("box", "sphere", ...); an unknown name gives nothing.
const char* primitiveName(PrimitiveType type);
bool primitiveFromName(std::string_view name, PrimitiveType& out);

class Mesh {
 public:
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles

  // Counts changes so the window can re-upload a mesh edited after first use.
  uint64_t version() const { return version_; }
  void markChanged() {
    ++version_;
    boundsValid_ = false;
  }
  const Bounds& bounds() const;
  size_t triangleCount() const { return indices.size() / 3; }
  // False when an index points past the vertices or the count is not a multiple of 3.
  bool valid() const;

  // Shared, never-changing instances of the primitives.
  static std::shared_ptr<const Mesh> primitive(PrimitiveType type);
  // A fresh copy, for building composed meshes.
  static Mesh makePrimitive(PrimitiveType type);

 private:
  uint64_t version_ = 1;
  mutable Bounds bounds_;
  mutable bool boundsValid_ = false;
};

// Builds one mesh out of several placed, coloured parts (props, signs, wheels).
class MeshBuilder {
 public:
  MeshBuilder& add(const Mesh& part, const Mat4& placement = Mat4(1.0f), Color tint = Color::white());
  MeshBuilder& add(PrimitiveType type, Vec3 position, Vec3 scale = vec3::one, Quat rotation = identityQuat(),
                   Color tint = Color::white());
  std::shared_ptr<Mesh> build(std::string name = "Composed") const;
  const Mesh& current() const { return mesh_; }

 private:
  Mesh mesh_;
};

}  // namespace pg
