#pragma once
// The root of a canvas: the object named "UI Root". Widgets under it are laid
// out in its reference resolution and scaled to the screen.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pg {

class UIRoot : public Behaviour {
 public:
  PG_COMPONENT(UIRoot)
  static constexpr const char* kObjectName = "UI Root";

  Vec2 referenceResolution{1280, 720};
  // 0 scales by width, 1 by height, between blends the two (geometrically).
  float matchWidthOrHeight = 1;
  // Zero: the screen's size (the window's, or the reference size headless).
  Vec2 screenSizeOverride{0, 0};

  Vec2 screenSize() const;
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas in canvas units, centred on (0, 0).
  Vec2 canvasSize() const;

  void awake() override;

  // Makes the "UI Root" object with this component.
  static GameObject* create(Scene& scene, Vec2 referenceResolution = {1280, 720});
};

}  // namespace pg
