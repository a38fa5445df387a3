#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, drawing
// the active scene and its UI each frame, taking keys, touches and gamepads,
// and playing the audio mixer through SDL's audio device. An engine service:
// its beginFrame hook takes the input, render draws, endFrame feeds audio.
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace pg {

struct WindowOptions {
  std::string title = "partygame";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  // Samples per pixel: -1 picks 4 on graphics hardware and none on a software
  // renderer (where it would halve the frame rate); none when the driver refuses.
  int multisample = -1;
  bool audio = true;
};

class Window : public EngineService {
 public:
  explicit Window(Engine& engine);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Why no window can open in this environment (no display), or empty.
  // SDL_VIDEODRIVER=offscreen draws without a display (screenshots without X).
  static std::string displayProblem();

  // Opens the window; false with the reason in `error`.
  bool open(const WindowOptions& options, std::string& error);
  bool isOpen() const;
  int drawableWidth() const;
  int drawableHeight() const;

  // The next drawn frame is written to this PNG file.
  void requestScreenshot(std::string path);
  bool screenshotPending() const;
  // Outcome of the last screenshot: true when written; the reason otherwise.
  bool lastScreenshotOk() const;
  const std::string& lastScreenshotError() const;

  // Swaps buffers after drawing (the app loop); off for benchmarks that time drawing alone.
  void setPresent(bool present);
  // Draws the scene now, outside the engine frame (benchmarks).
  void drawNow(Scene& scene);
  // The GL renderer's name, for reports.
  std::string rendererName() const;
  // What the last frame drew: 3D and UI draw calls, and triangles.
  struct DrawStats {
    int sceneDrawCalls = 0;
    int uiDrawCalls = 0;
    long triangles = 0;
  };
  DrawStats lastDrawStats() const;

  // --- engine hooks ---------------------------------------------------------
  void beginFrame() override;
  void render(Scene& scene) override;
  void endFrame() override;
  // Events first: before the Input service applies them, so they count this frame.
  int order() const override { return -200; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pg
