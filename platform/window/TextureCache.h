#pragma once
// GL copies of textures made in code. A texture is uploaded when first drawn
// and again whenever its version changes (apply()); copies of textures that
// are gone, or long unused, are freed.
#include <memory>

namespace pg {

class Texture2D;

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture for it; 0 for an empty texture.
  unsigned lookup(const std::shared_ptr<Texture2D>& texture);
  void endFrame();
  void shutdown();
  size_t size() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pg
