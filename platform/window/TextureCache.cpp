/*
 * Keeps one GL texture per Texture2D, keyed by its address, and brings it up to date when it is
 * looked up. lookup uploads pixels or resets sampling only when they differ from what the entry
 * recorded, and leaves the texture bound. endFrame advances the clock that ages entries and sweeps
 * on every 60th call. shutdown frees the rest and needs the GL context current.
 */
#include "platform/window/TextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/ui/Texture2D.h"

namespace pg {

namespace {
// The weak pointer lets the source be destroyed while cached; the other fields record what the GL
// texture currently holds.
struct Entry {
  std::weak_ptr<Texture2D> source;
  uint64_t version = 0;
  GLuint id = 0;
  TextureWrap wrap = TextureWrap::Clamp;
  TextureFilter filter = TextureFilter::Bilinear;
  int64_t lastUsed = 0;
};

// Adding 0.5 rounds to the nearest byte: 0.5 gives 128. Values outside 0 to 1 are clamped.
unsigned char byteOf(float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void applySampling(const Entry& e) {
  GLint f = e.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
  GLint w = e.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}
}  // namespace

struct TextureCache::Impl {
  std::unordered_map<const Texture2D*, Entry> entries;
  std::vector<unsigned char> bytes;
  int64_t frame = 0;
};

TextureCache::TextureCache() : impl_(std::make_unique<Impl>()) {}
TextureCache::~TextureCache() = default;

unsigned TextureCache::lookup(const std::shared_ptr<Texture2D>& t) {
  if (!t || t->width() <= 0 || t->height() <= 0) return 0;
  Impl& m = *impl_;
  Entry& e = m.entries[t.get()];
  e.lastUsed = m.frame;
  // The same address may now hold another texture: compare owners, not pointers.
  bool same = !e.source.expired() && e.source.lock() == t;
  bool upload = !e.id || !same || e.version != t->version();
  // The id is kept across uploads, since glTexImage2D replaces the old image even at another size.
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  if (upload) {
    const auto& px = t->pixels();
    // The buffer is reused between uploads. pixels() must hold width times height colours, as GL
    // reads that many.
    m.bytes.resize(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
      m.bytes[i * 4] = byteOf(px[i].r);
      m.bytes[i * 4 + 1] = byteOf(px[i].g);
      m.bytes[i * 4 + 2] = byteOf(px[i].b);
      m.bytes[i * 4 + 3] = byteOf(px[i].a);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 is the bottom row, as GL expects.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, m.bytes.data());
    e.source = t;
    e.version = t->version();
  }
  // Changing just the wrap or filter mode avoids a new upload.
  if (upload || e.wrap != t->wrapMode || e.filter != t->filterMode) {
    e.wrap = t->wrapMode;
    e.filter = t->filterMode;
    applySampling(e);
  }
  return e.id;
}

void TextureCache::endFrame() {
  Impl& m = *impl_;
  ++m.frame;
  if (m.frame % 60 != 0) return;
  for (auto it = m.entries.begin(); it != m.entries.end();) {
    if (it->second.source.expired() || m.frame - it->second.lastUsed > 600) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = m.entries.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::shutdown() {
  for (auto& [k, e] : impl_->entries)
    if (e.id) glDeleteTextures(1, &e.id);
  impl_->entries.clear();
}

size_t TextureCache::size() const { return impl_->entries.size(); }

}  // namespace pg
