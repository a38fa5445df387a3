/*
 * Stores texels row by row in one array whose length is always width times height. A refused size
 * leaves both sides at 0 and the array empty, and reads and writes then still have defined
 * results.
 */
#include "platform/ui/Texture2D.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace pg {

Texture2D::Texture2D(int width, int height, Color fill) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    logLine("Texture2D: size ", width, "x", height, " refused; the texture is empty");
    return;
  }
  width_ = width;
  height_ = height;
  texels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

void Texture2D::setPixel(int x, int y, Color c) {
  // Also catches each write to an empty texture, where both sides are 0.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    if (!loggedOutOfRange_) {
      logLine("Texture2D: texel (", x, ", ", y, ") is outside ", width_, "x", height_, "; write ignored");
      loggedOutOfRange_ = true;
    }
    return;
  }
  texels_[static_cast<size_t>(y) * width_ + x] = c;
}

Color Texture2D::getPixel(int x, int y) const {
  // Must come first: with sides of 0 the remainder would divide by zero and the clamp range would
  // be reversed.
  if (texels_.empty()) return Color::clear();
  if (wrapMode == TextureWrap::Repeat) {
    // The remainder can be negative, so the width is added: for width 4, x = -1 gives -1, then 3.
    x = ((x % width_) + width_) % width_;
    y = ((y % height_) + height_) % height_;
  } else {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
  }
  return texels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::setPixels(const std::vector<Color>& texels) {
  // Keeps the array's length in step with the sides, on which the index sums rely.
  if (texels.size() != texels_.size()) {
    logLine("Texture2D: ", texels.size(), " texels given for ", width_, "x", height_, "; ignored");
    return;
  }
  texels_ = texels;
}

}  // namespace pg
