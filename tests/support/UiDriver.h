#pragma once
// Drives the UI of a headless game the way a person would: taps and presses
// on widgets found by object name (or "a/b" path), the back key, stick drags,
// and readings of labels and the visible tree. A tap on something that a
// person could not tap (missing, inactive, switched off, invisible, or
// covered at its centre) fails with the reason instead of tapping; the aim
// and its reasons are the engine's (platform/ui/TapTarget), shared with the
// headless runner's scripted taps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/input/Key.h"

namespace testing_support {

class TestGame;

class UiDriver {
 public:
  explicit UiDriver(pg::Engine& engine) : engine_(engine) {}
  explicit UiDriver(TestGame& game);

  // Touch down over the object's centre, one frame, touch up, one frame.
  ::testing::AssertionResult tap(std::string_view name);
  ::testing::AssertionResult tap(pg::Scene& scene, std::string_view name);
  // Touch down over the object and one frame; it stays down until release().
  ::testing::AssertionResult press(std::string_view name);
  // Lifts the touch that press() put down, and one frame.
  ::testing::AssertionResult release(std::string_view name);

  // The back key down for one frame, then up for one frame.
  void back();
  void tapKey(pg::Key key);

  // The text of the label on the object (or below it), raw or as shown
  // (markup removed). A missing label is a test failure and reads "".
  std::string labelText(std::string_view name);
  std::string labelPlainText(std::string_view name);

  // The UI trees of the active scene: name, active, types, alpha, text, interactable.
  std::string dumpUi();
  static std::string dumpUi(const pg::Scene& scene);

  // Holds the stick pushed toward dir (in radii, e.g. (1, 0) fully right)
  // for the given real seconds, then lets go.
  ::testing::AssertionResult dragStick(std::string_view name, pg::Vec2 dir, double seconds);
  // Pushes and holds (one frame down, one frame moved) until releaseStick().
  ::testing::AssertionResult pushStick(std::string_view name, pg::Vec2 dir);
  ::testing::AssertionResult releaseStick(std::string_view name);

  // Why the object cannot be tapped, or success with its screen point.
  ::testing::AssertionResult tappable(pg::Scene& scene, std::string_view name, pg::Vec2* point = nullptr);

 private:
  pg::Scene& scene();
  pg::Engine& engine_;
  struct Held {
    int id;
    pg::Vec2 position;
  };
  std::map<std::string, Held, std::less<>> held_;
  int nextTouchId_ = 100;
};

// One-off forms.
::testing::AssertionResult tap(pg::Scene& scene, std::string_view name);
inline std::string dumpUi(const pg::Scene& scene) { return UiDriver::dumpUi(scene); }

}  // namespace testing_support
