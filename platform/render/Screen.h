#pragma once
// The size of the screen in pixels. The window keeps it current; headless it
// stays at the reference size, so cameras and UI hit tests work the same.
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace pg {

class Screen : public EngineService {
 public:
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  explicit Screen(Engine&) {}
  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
  // Sizes below one pixel (a minimised window) are kept at one.
  void setSize(int w, int h) {
    width_ = w < 1 ? 1 : w;
    height_ = h < 1 ? 1 : h;
  }
  // The engine's screen: the window's once installed, else the reference size.
  // Never creates a service, so it is safe inside any frame hook.
  static const Screen& of(const Engine& e) {
    static const Screen reference;
    const Screen* s = e.findService<Screen>();
    return s ? *s : reference;
  }
  // The window (or a test) installs the screen it keeps current, before frames run.
  static Screen& install(Engine& e) { return e.service<Screen>(); }

 private:
  Screen() = default;
  int width_ = kReferenceWidth;
  int height_ = kReferenceHeight;
};

}  // namespace pg
