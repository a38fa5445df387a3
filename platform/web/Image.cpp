/*
 * Turns the bytes of a PNG or JPEG into tightly packed RGBA rows. The leading bytes pick the
 * format, the header gives the size, and the size limits are applied before SDL_image sees the
 * data. The decoded surface is then converted to RGBA and copied out row by row. Each failing step
 * fills the optional error text and returns empty.
 */
#include "platform/web/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace pg {

namespace {

uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

enum class Format { None, Png, Jpeg };

Format formatOf(std::string_view b) {
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return Format::Png;
  if (b.size() >= 3 && (unsigned char)b[0] == 0xff && (unsigned char)b[1] == 0xd8 && (unsigned char)b[2] == 0xff)
    return Format::Jpeg;
  return Format::None;
}

// The picture's size from its header, read before decoding so that a small
// file claiming a huge picture is refused without allocating it.
bool headerSize(std::string_view b, Format f, long& w, long& h) {
  auto u = reinterpret_cast<const unsigned char*>(b.data());
  if (f == Format::Png) {
    // The signature takes bytes 0 to 7 and the chunk length 8 to 11, so the type IHDR sits at 12,
    // the width at 16 and the height at 20. 24 bytes hold them all.
    if (b.size() < 24 || std::memcmp(u + 12, "IHDR", 4) != 0) return false;
    w = static_cast<long>(bigEndian32(u + 16));
    h = static_cast<long>(bigEndian32(u + 20));
    return true;
  }
  // JPEG: walk the marker segments up to the first start-of-frame.
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (u[i] != 0xff) return false;
    unsigned char m = u[i + 1];
    if (m == 0xff) {  // fill byte
      ++i;
      continue;
    }
    size_t len = (size_t(u[i + 2]) << 8) | u[i + 3];
    if (len < 2) return false;
    // 0xc4, 0xc8 and 0xcc lie in the start-of-frame range but mark other segments, whose bytes
    // would be misread as a size.
    bool sof = m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
    if (sof) {
      if (i + 9 > b.size()) return false;
      h = (long(u[i + 5]) << 8) | u[i + 6];
      w = (long(u[i + 7]) << 8) | u[i + 8];
      return true;
    }
    // The length counts its own two bytes but not the two of the marker: a length of 16 moves i on
    // by 18.
    i += 2 + len;
  }
  return false;
}

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::optional<Image> decodeImage(std::string_view bytes, std::string* error, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  Format f = formatOf(bytes);
  if (f == Format::None) {
    setError(error, "not a PNG or JPEG picture");
    return std::nullopt;
  }
  long w = 0, h = 0;
  if (!headerSize(bytes, f, w, h)) {
    setError(error, "damaged picture header");
    return std::nullopt;
  }
  if (w <= 0 || h <= 0) {
    setError(error, "picture size " + std::to_string(w) + "x" + std::to_string(h) + " refused");
    return std::nullopt;
  }
  // The sides are tested first, so the product is at most 8192 x 8192 = 67108864 and fits a 32-bit
  // long. 8192 x 1024 passes, 8192 x 1025 does not.
  if (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) {
    setError(error, "picture size " + std::to_string(w) + "x" + std::to_string(h) + " refused: too large");
    if (tooLarge) *tooLarge = true;
    return std::nullopt;
  }
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });

  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    setError(error, SDL_GetError());
    return std::nullopt;
  }
  // The stream reads from the caller's bytes without a copy, and freesrc closes it whether or not
  // decoding succeeds.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(
      IMG_LoadTyped_RW(rw, /*freesrc=*/1, f == Format::Png ? "PNG" : "JPG"), SDL_FreeSurface);
  if (!loaded) {
    setError(error, std::string("picture could not be decoded: ") + IMG_GetError());
    return std::nullopt;
  }
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) {
    setError(error, std::string("picture could not be converted: ") + SDL_GetError());
    return std::nullopt;
  }
  Image img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  // A surface row may be padded, so pitch can exceed width * 4; copying row by row leaves the
  // padding out.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(img.rgba.data() + size_t(y) * size_t(img.width) * 4, src + size_t(y) * size_t(rgba->pitch),
                size_t(img.width) * 4);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return img;
}

}  // namespace pg
