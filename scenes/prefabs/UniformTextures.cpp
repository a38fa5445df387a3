/*
 * Paints small two-colour textures in code and hands them out as one shared set. The first request
 * builds the set: a pattern test picks one of two colours for each pixel, and the finished
 * textures go into Blue's list in uniform order. The other three seats get a single texture each,
 * since the rest of Blue's list serves them too.
 */
#include "scenes/prefabs/UniformTextures.h"

#include <cstdlib>
#include <iterator>

#include "match/Seat.h"

namespace scenes {

namespace {

constexpr int kSize = 16;

enum class Pattern { Stripes, Hoops, Halves, Checks, Sash, ChestBand };
// Must equal the number of Pattern values, because build() casts k % kPatternCount straight to a
// Pattern.
constexpr int kPatternCount = 6;

constexpr pg::Color kPalette[] = {
    pg::Color::rgb255(20, 40, 110),  pg::Color::rgb255(90, 180, 240), pg::Color::rgb255(200, 20, 40),
    pg::Color::rgb255(250, 130, 20), pg::Color::rgb255(150, 220, 40), pg::Color::rgb255(20, 110, 50),
    pg::Color::rgb255(120, 50, 170), pg::Color::rgb255(250, 120, 180), pg::Color::rgb255(25, 25, 30),
    pg::Color::rgb255(245, 245, 245), pg::Color::rgb255(240, 200, 40), pg::Color::rgb255(20, 150, 150),
    pg::Color::rgb255(120, 70, 30),
};
constexpr int kPaletteSize = static_cast<int>(std::size(kPalette));

bool secondColourAt(Pattern p, int x, int y) {
  switch (p) {
    case Pattern::Stripes: return (x / 4) % 2 == 1;
    case Pattern::Hoops: return (y / 4) % 2 == 1;
    case Pattern::Halves: return x >= kSize / 2;
    case Pattern::Checks: return ((x / 4) + (y / 4)) % 2 == 1;
    // A diagonal five pixels wide: row 8 takes the second colour from x = 6 to 10.
    case Pattern::Sash: return std::abs(x - y) <= 2;
    case Pattern::ChestBand: return y >= 9 && y <= 12;
  }
  return false;
}

std::shared_ptr<pg::Texture2D> make(Pattern p, pg::Color first, pg::Color second) {
  auto t = std::make_shared<pg::Texture2D>(kSize, kSize);
  t->filterMode = pg::TextureFilter::Point;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) t->setPixel(x, y, secondColourAt(p, x, y) ? second : first);
  t->apply();
  return t;
}

UniformTextureSet build() {
  UniformTextureSet set;
  // The seats' own first uniforms: the seat colour with a white chest band.
  auto own = [](game::SeatColor c) { return make(Pattern::ChestBand, game::seat(c).rgb, pg::Color::white()); };
  set.blue.push_back(own(game::SeatColor::Blue));
  // Pattern and main colour step through tables of coprime lengths, so no
  // two of the 39 share both.
  for (int k = 0; k < kUniformCount - 1; ++k) {
    const int first = k % kPaletteSize;
    int second = (k * 7 + 4) % kPaletteSize;
    // Keeps the pattern visible when both indices meet: k = 8 gives first 8 and second 60 % 13 =
    // 8, so second becomes 9.
    if (second == first) second = (second + 1) % kPaletteSize;
    set.blue.push_back(make(static_cast<Pattern>(k % kPatternCount), kPalette[first], kPalette[second]));
  }
  set.red1 = own(game::SeatColor::Red);
  set.green1 = own(game::SeatColor::Green);
  set.yellow1 = own(game::SeatColor::Yellow);
  return set;
}

}  // namespace

const UniformTextureSet& uniformTextures() {
  // Built on the first call only; later callers share the same texture objects.
  static const UniformTextureSet set = build();
  return set;
}

}  // namespace scenes
