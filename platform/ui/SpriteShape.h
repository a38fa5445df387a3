#pragma once
// Sprites have no pictures: a sprite's name picks a shape drawn in code. The
// painter draws by it, and checks of what a person sees ask it whether a
// sprite reads as an icon (a tick, an arrow, a cross) or as a plain plate.
#include <string_view>

namespace pg {

class Sprite;

enum class SpriteShape { RoundedRect, Square, Circle, Ring, Arrow, Check, Cross, Pause };

// First matching fragment of the name wins; anything else is a rounded plate.
SpriteShape shapeOfSpriteName(std::string_view name);

namespace ui {
// A sprite that shows a picture of its own: a texture, or a shape other than a plain plate.
bool isIcon(const Sprite& sprite);
}  // namespace ui

}  // namespace pg
