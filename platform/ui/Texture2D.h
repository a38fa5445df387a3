#pragma once
// A small texture made in code and written texel by texel. Writes change the
// texels at once; apply() marks them ready, and the renderer uploads a
// texture whose version it has not seen. Row 0 is the bottom row.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace pg {

enum class TextureWrap { Clamp, Repeat };
enum class TextureFilter { Point, Bilinear };

class Texture2D {
 public:
  // Sizes below 1 or above kMaxSize on either side make an empty texture (logged).
  Texture2D(int width, int height, Color fill = Color::clear());
  static constexpr int kMaxSize = 8192;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureWrap wrapMode = TextureWrap::Clamp;
  TextureFilter filterMode = TextureFilter::Bilinear;

  // Outside the texture: ignored, with one log line per texture.
  void setPixel(int x, int y, Color c);
  // Outside the texture: the nearest edge texel (clamp) or the wrapped one (repeat).
  Color getPixel(int x, int y) const;
  void setPixels(const std::vector<Color>& texels);  // row by row from the bottom; size must match
  const std::vector<Color>& pixels() const { return texels_; }

  void apply() { ++version_; }
  // Counts apply() calls; 0 until the first.
  uint64_t version() const { return version_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color> texels_;
  uint64_t version_ = 0;
  bool loggedOutOfRange_ = false;
};

}  // namespace pg
