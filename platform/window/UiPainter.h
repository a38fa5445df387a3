#pragma once
// Draws the scene's UI over the 3D view from the widgets' state: sprites as
// rounded rectangles or simple icons (or their textures), labels and floating
// texts through the text renderer, sticks, slider thumbs and the caret of a
// focused text field. Also lays out the world's 3D text meshes.
#include <memory>
#include <string>
#include <vector>

#include "platform/window/SceneRenderer.h"

namespace pg {

class Scene;
class Camera;
class TextureCache;
class TextRenderer;

class UiPainter {
 public:
  UiPainter();
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Text that cannot start (no fonts) is logged; the rest still draws.
  bool init(TextureCache& textures, std::string& error);
  void shutdown();

  void draw(Scene& scene, int framebufferWidth, int framebufferHeight, double realTime);
  void worldTexts(Scene& scene, const Camera& camera, std::vector<SceneRenderer::WorldQuad>& out);
  void endFrame();
  int drawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pg
