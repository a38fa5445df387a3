#pragma once
// Downloaded pictures as plain pixels, ready for a texture.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

// Rows top to bottom, 4 bytes a pixel in the order R, G, B, A.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool empty() const { return width <= 0 || height <= 0; }
};

// Decodes a PNG or JPEG picture. Anything else, a damaged file, or a picture
// larger than kMaxImageSide on a side or kMaxImagePixels in all is refused,
// with the reason in `error`; `tooLarge` is set for a picture refused for its size.
// The size is read from the header first, so a small file that unpacks to a
// huge picture costs no memory.
std::optional<Image> decodeImage(std::string_view bytes, std::string* error = nullptr, bool* tooLarge = nullptr);

inline constexpr int kMaxImageSide = 8192;
// A 4K screen's worth (3840 x 2160 fits): 32 MB of pixels.
inline constexpr long kMaxImagePixels = 4096L * 2048L;

}  // namespace pg
