/*
 * Paints a 512 by 256 RGB image in memory and wraps it as a complete PNG. drawRows yields the raw
 * scanlines, promotionPicturePng deflates them with zlib, and chunk frames the header, the pixel
 * data and the end mark in the order PNG requires. The result is an empty string when compression
 * fails.
 */
#include "ladder_server/PromotionPicture.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace game {

namespace {

constexpr int kWidth = 512, kHeight = 256;

// PNG stores integers with the high byte first, so 512 becomes 00 00 02 00 on any host.
void put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts the data alone, while the CRC covers the type and the data.
void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// A sunset sky over a green pitch with a ball: recognisably a game, no text to translate.
std::vector<uint8_t> drawRows() {
  // Each row is one filter byte plus 512 * 3 colour bytes, 1537 in all, and PNG decoders rely on
  // exactly that layout.
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(kHeight) * (1 + kWidth * 3));
  for (int y = 0; y < kHeight; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < kWidth; ++x) {
      const float t = static_cast<float>(y) / kHeight;
      uint8_t r = static_cast<uint8_t>(250 - 120 * t), g = static_cast<uint8_t>(150 + 60 * t), b = static_cast<uint8_t>(90 + 150 * t);
      if (y > kHeight * 2 / 3) {
        const bool stripe = (x / 32) % 2 == 0;
        r = 40, g = stripe ? 150 : 130, b = 60;
      }
      const float dx = x - kWidth * 0.7f, dy = y - kHeight * 0.74f;
      if (dx * dx + dy * dy < 40 * 40) {
        // A white ball with a dark patch in the middle and five around it.
        bool patch = dx * dx + dy * dy < 9 * 9;
        for (int k = 0; k < 5 && !patch; ++k) {
          // Steps of a fifth of a turn, starting at minus a quarter turn: y grows downwards, so
          // the first patch sits straight above the centre.
          const float a = 1.2566f * k - 1.5708f;
          const float px = dx - 28 * std::cos(a), py = dy - 28 * std::sin(a);
          patch = px * px + py * py < 8 * 8;
        }
        r = g = b = patch ? 30 : 245;
      }
      raw.push_back(r), raw.push_back(g), raw.push_back(b);
    }
  }
  return raw;
}

}  // namespace

std::string promotionPicturePng() {
  const std::vector<uint8_t> raw = drawRows();
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
      Z_OK)
    return {};
  // compressBound gave only an upper limit; without the cut, the unused zero bytes would end up in
  // IDAT.
  packed.resize(packedSize);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put32(header, kWidth);
  put32(header, kHeight);
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", {});
  return png;
}

}  // namespace game
