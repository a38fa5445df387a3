#pragma once
// Draws a scene's cameras with OpenGL: mesh renderers (lit or unlit, opaque
// then blended back to front), blob shadows, lines and particles. Needs a
// current GL 3.3 context; the window owns one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pg {

class Scene;
class Camera;
class Texture2D;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init(std::string& error);
  // Frees the GL objects; the context must still be current.
  void shutdown();

  // GL texture of a material's texture (0: draw untextured).
  using TextureLookup = std::function<unsigned(const std::shared_ptr<Texture2D>&)>;
  void setTextureLookup(TextureLookup lookup);

  // A textured quad in the world (3D text), blended and depth tested.
  struct WorldQuad {
    Vec3 corners[4];  // bottom-left, bottom-right, top-right, top-left
    Vec2 uv0{0, 0}, uv1{1, 1};  // at the bottom-left and top-right corners
    unsigned texture = 0;
    Color color = Color::white();
  };
  // Asked once per camera for the quads it should draw.
  using WorldQuadSource = std::function<void(Scene&, const Camera&, std::vector<WorldQuad>&)>;
  void setWorldQuadSource(WorldQuadSource source);

  // Draws every active camera into the framebuffer of the given size.
  void drawScene(Scene& scene, int framebufferWidth, int framebufferHeight);
  // Clears the whole framebuffer (no scene, or no camera).
  void clear(Color c);

  struct Stats {
    int cameras = 0;
    int drawCalls = 0;
    long triangles = 0;
  };
  const Stats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pg
