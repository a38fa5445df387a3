#pragma once
// Keys and touches as an engine service. The window (or a test) injects
// events at any time; they become visible together at the next beginFrame,
// so every component sees the same input for a whole frame. After applying
// them, the frame's pointer events are routed: to the widget under the
// pointer first, and otherwise to the 3D object a screen ray hits (through
// the world picker hook), whose components get onMouseDown / onMouseUp.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/Key.h"
#include "platform/input/Pointer.h"

namespace pg {

class GameObject;

class Input : public EngineService {
 public:
  explicit Input(Engine& engine);
  static Input& of(Engine& e) { return e.service<Input>(); }

  // Before every other service's beginFrame, so they see this frame's input.
  int order() const override { return -100; }
  void beginFrame() override;
  void sceneLoaded(Scene&) override;
  void sceneUnloading(Scene&) override;

  // --- keys ------------------------------------------------------------------
  bool getKey(Key key) const;      // held
  bool getKeyDown(Key key) const;  // went down this frame
  bool getKeyUp(Key key) const;    // went up this frame
  bool anyKeyDown() const;
  bool backKeyDown() const { return getKeyDown(Key::Back); }
  // Developer shortcuts: only with the developer setting on (--dev-keys), so a
  // player's keyboard cannot reach them.
  bool getDevKeyDown(Key key) const;
  // "Horizontal" (A/D, Left/Right) and "Vertical" (S/W, Down/Up): -1, 0 or 1;
  // 0 for any other name.
  float getAxisRaw(std::string_view axis) const;
  // Text typed this frame (UTF-8).
  const std::string& typedText() const { return typedText_; }

  // --- touches -------------------------------------------------------------------
  // The touches of this frame, oldest first, including those that ended in it.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* touch(int id) const;
  // The primary pointer: the oldest touch that is down (the mouse is one touch).
  bool pointerDown() const;  // some touch began this frame
  bool pointerHeld() const;  // some touch is down
  bool pointerUp() const;    // some touch ended this frame
  Vec2 pointerPosition() const;
  // This frame's pointer changes in the order they happened.
  const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }

  // --- injection (the window, tests) -----------------------------------------------
  void pressKey(Key key);
  void releaseKey(Key key);
  void touchDown(int id, Vec2 screen);
  void touchMove(int id, Vec2 screen);
  void touchUp(int id, Vec2 screen);
  void touchUp(int id);  // at its last position
  void touchCancel(int id);
  void typeText(std::string_view utf8);
  // Focus lost: every held key and touch goes up at the next frame.
  void releaseAll();

  // Given a screen point, the object whose collider a ray from the main camera
  // hits first, or null. Set by the physics layer (or a test).
  using WorldPicker = std::function<GameObject*(Vec2 screen)>;
  void setWorldPicker(WorldPicker picker) { worldPicker_ = std::move(picker); }
  GameObject* pickWorld(Vec2 screen) const;

 private:
  struct QueuedKey {
    Key key;
    bool down;
  };
  void applyKeys();
  void applyPointers();
  void routePointers();
  void routeToWorld(const PointerEvent& e, Scene& scene);
  Touch* findTouch(int id);

  Engine& engine_;
  std::array<bool, kKeyCount> held_{};
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> up_{};
  std::vector<QueuedKey> queuedKeys_;
  std::vector<PointerEvent> queuedPointers_;
  std::vector<PointerEvent> frameEvents_;
  std::vector<Touch> touches_;
  std::unordered_map<int, Vec2> lastPosition_;
  std::string queuedText_;
  std::string typedText_;
  bool releaseAllQueued_ = false;
  WorldPicker worldPicker_;
  // The object each touch pressed in the world, for its onMouseUp.
  std::unordered_map<int, Ref<GameObject>> worldPressed_;
};

}  // namespace pg
