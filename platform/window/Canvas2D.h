#pragma once
// Batched 2D drawing in screen pixels (origin bottom-left, y up) for the UI:
// textured quads and shapes drawn by distance functions in the shader, so
// rounded rectangles, circles and simple icons stay crisp at any size.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pg {

enum class Shape2D {
  Image,        // the texture, tinted
  RoundedRect,  // corner radius in pixels
  Circle,       // the largest circle in the rect
  Ring,         // a circle's outline
  Arrow,        // a triangle pointing right
  Check,        // a tick
  Cross,        // an X
  Pause,        // two upright bars
};

struct Quad2D {
  Vec2 center{0, 0};
  Vec2 size{0, 0};
  float rotation = 0;  // degrees, counter-clockwise
  Color color = Color::white();
  Shape2D shape = Shape2D::Image;
  float radius = 0;              // RoundedRect corners
  unsigned texture = 0;          // 0: white
  Vec2 uv0{0, 0}, uv1{1, 1};     // texture corners at the rect's bottom-left and top-right
  // Fill: the visible part, 0..1, horizontal from the left (fillAxis 0),
  // vertical from the bottom (1) or clockwise from the top (2).
  float fill = 1;
  int fillAxis = 0;
};

class Canvas2D {
 public:
  Canvas2D();
  ~Canvas2D();
  Canvas2D(const Canvas2D&) = delete;
  Canvas2D& operator=(const Canvas2D&) = delete;

  bool init(std::string& error);
  void shutdown();

  void begin(int framebufferWidth, int framebufferHeight);
  void draw(const Quad2D& q);
  void end();
  int drawCalls() const { return drawCalls_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int drawCalls_ = 0;
};

}  // namespace pg
