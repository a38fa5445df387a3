/*
 * Keeps one program-wide table of layer names and collision rows, which the static functions read
 * and edit. A name resolves by a scan from layer 0 upward, and each collision edit writes both
 * layers' rows.
 */
#include "platform/physics/Layers.h"

#include <array>

#include "platform/core/Log.h"

namespace pg {

namespace {

struct BuiltInName {
  int layer;
  const char* name;
};
constexpr BuiltInName kBuiltInNames[] = {
    {Layers::Default, "Default"}, {Layers::TransparentFX, "TransparentFX"},
    {Layers::IgnoreRaycast, "Ignore Raycast"}, {Layers::Water, "Water"},
    {Layers::UI, "UI"},
};

struct LayerTable {
  std::array<std::string, Layers::kCount> names;
  std::array<uint32_t, Layers::kCount> rows;
  LayerTable() { reset(); }
  void reset() {
    // Clearing first drops names a game has set; the built-in ones then go back in, and all-ones
    // rows let every pair collide.
    names.fill({});
    for (const auto& n : kBuiltInNames) names[n.layer] = n.name;
    rows.fill(0xFFFFFFFFu);
  }
};

LayerTable& table() {
  // Built on first use, so a call during static initialization already finds a filled table.
  static LayerTable t;
  return t;
}

bool inRange(int l) { return l >= 0 && l < Layers::kCount; }

}  // namespace

LayerMask LayerMask::named(std::initializer_list<std::string_view> names) {
  LayerMask m;
  for (auto n : names) {
    int l = Layers::nameToLayer(n);
    if (l < 0)
      logLine("layer mask: no layer named '", n, "'");
    else
      m.value |= 1u << l;
  }
  return m;
}

int Layers::nameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this test an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  const auto& names = table().names;
  for (int i = 0; i < kCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string Layers::layerToName(int layer) { return inRange(layer) ? table().names[layer] : std::string(); }

void Layers::setName(int layer, std::string name) {
  if (!inRange(layer)) {
    logLine("layer ", layer, " is out of range 0-31; name '", name, "' ignored");
    return;
  }
  table().names[layer] = std::move(name);
}

void Layers::setDefaultCollision(int a, int b, bool collide) {
  if (!inRange(a) || !inRange(b)) {
    logLine("layer collision ", a, "/", b, ": layer out of range 0-31; ignored");
    return;
  }
  auto& rows = table().rows;
  if (collide) {
    // Both bits keep the matrix symmetric, so either row answers for the pair: layers 2 and 5 set
    // bit 5 of row 2 and bit 2 of row 5.
    rows[a] |= 1u << b;
    rows[b] |= 1u << a;
  } else {
    rows[a] &= ~(1u << b);
    rows[b] &= ~(1u << a);
  }
}

bool Layers::defaultCollision(int a, int b) {
  if (!inRange(a) || !inRange(b)) return false;
  return (table().rows[a] >> b) & 1u;
}

uint32_t Layers::defaultCollisionRow(int a) { return inRange(a) ? table().rows[a] : 0u; }

void Layers::resetDefaults() { table().reset(); }

}  // namespace pg
