#pragma once
// The 32 physics layers: their names, masks of layers for queries, and the
// project-wide collision matrix every new physics world starts from.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pg {

// A set of layers (bit n = layer n).
struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
  static constexpr LayerMask all() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask none() { return LayerMask(0u); }
  // Every layer but "Ignore Raycast": what a ray sees when the caller names no mask.
  static constexpr LayerMask defaultRaycast() { return LayerMask(~(1u << 2)); }
  static constexpr LayerMask layer(int l) { return (l < 0 || l > 31) ? LayerMask() : LayerMask(1u << l); }
  // Layers by name; an unknown name is logged and adds nothing.
  static LayerMask named(std::initializer_list<std::string_view> names);

  constexpr bool contains(int l) const { return l >= 0 && l <= 31 && (value >> l) & 1u; }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  constexpr bool operator==(const LayerMask&) const = default;
};

class Layers {
 public:
  static constexpr int kCount = 32;
  // The engine's own layers; a game names the rest with setName at start-up.
  static constexpr int Default = 0;
  static constexpr int TransparentFX = 1;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Water = 4;
  static constexpr int UI = 5;

  // -1 for a name no layer has.
  static int nameToLayer(std::string_view name);
  // "" for an unnamed layer or one out of range.
  static std::string layerToName(int layer);
  static LayerMask getMask(std::initializer_list<std::string_view> names) { return LayerMask::named(names); }
  // Names a layer (project set-up); out-of-range layers are logged and ignored.
  static void setName(int layer, std::string name);

  // The project-wide collision matrix, copied by each physics world when it is
  // made; a world can change its own copy afterwards.
  static void setDefaultCollision(int a, int b, bool collide);
  static bool defaultCollision(int a, int b);
  // Every pair collides and only the engine's own layers are named again.
  static void resetDefaults();
  // Row a of the matrix: bit b set when layers a and b collide.
  static uint32_t defaultCollisionRow(int a);
};

}  // namespace pg
