/*
 * Chooses a shape by searching the sprite's name for known fragments, ignoring case, and decides
 * from that shape whether the sprite counts as an icon.
 */
#include "platform/ui/SpriteShape.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "platform/ui/Sprite.h"

namespace pg {

namespace {

struct NamedShape {
  const char* fragment;
  SpriteShape shape;
};
// Order decides when several fragments fit: "circle_arrow" is a Circle because that entry comes
// first.
constexpr NamedShape kShapes[] = {
    {"ring", SpriteShape::Ring},       {"circle", SpriteShape::Circle}, {"round", SpriteShape::Circle},
    {"dot", SpriteShape::Circle},      {"knob", SpriteShape::Circle},   {"handle", SpriteShape::Circle},
    {"arrow", SpriteShape::Arrow},     {"tick", SpriteShape::Check},    {"check", SpriteShape::Check},
    {"close", SpriteShape::Cross},     {"cross", SpriteShape::Cross},   {"coin", SpriteShape::Circle},
    {"sparkle", SpriteShape::Circle},  {"pause", SpriteShape::Pause},
};
// Names of plain square pictures.
constexpr const char* kSquareNames[] = {"square", "pixel", "white", "fill"};

// Only the name is lowered, so the fragment must be given in lower case.
bool containsNoCase(std::string_view hay, std::string_view needle) {
  auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end(),
                        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return it != hay.end();
}

}  // namespace

SpriteShape shapeOfSpriteName(std::string_view name) {
  for (const NamedShape& s : kShapes)
    if (containsNoCase(name, s.fragment)) return s.shape;
  // Tried after the shapes, so "white_arrow" is an Arrow and not a Square.
  for (const char* n : kSquareNames)
    if (containsNoCase(name, n)) return SpriteShape::Square;
  return SpriteShape::RoundedRect;
}

namespace ui {
bool isIcon(const Sprite& sprite) {
  // A texture takes the place of the named sprite, so the name no longer matters.
  if (sprite.texture) return true;
  // A colour sample is the picture of the colour it offers.
  if (containsNoCase(sprite.spriteName, "swatch")) return true;
  SpriteShape s = shapeOfSpriteName(sprite.spriteName);
  // Both plates count as background, including names that match nothing.
  return s != SpriteShape::RoundedRect && s != SpriteShape::Square;
}
}  // namespace ui

}  // namespace pg
