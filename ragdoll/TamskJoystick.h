#pragma once
// The game's behaviour on a seat's on-screen stick ("Joystick_<Colour>"): it
// turns the stick widget's value into the seat's player input keys every
// frame. The keys live in the preferences store, so every reader copes with
// values left over from an earlier game.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace game {

struct Seat;

class TamskJoystick : public pg::Behaviour {
 public:
  PG_COMPONENT(TamskJoystick)

  // Per colour, as the scene holds them; each stick uses its own colour's set.
  float bluePressTime = 0, redPressTime = 0, greenPressTime = 0, yellowPressTime = 0;
  float blueReleaseTime = 0, redReleaseTime = 0, greenReleaseTime = 0, yellowReleaseTime = 0;
  bool blueTouchCanGetInput = true, redTouchCanGetInput = true, greenTouchCanGetInput = true,
       yellowTouchCanGetInput = true;

  void start() override;
  void update() override;

  void disableThisJoystick();
  void enableThisJoystick();
  // Drops the pointer holding the stick (the widget's up transitions and event run).
  void NullPointerNow();
  // The pointer holding the stick was released.
  void onPointerUp();

  // Makes the stick on this object (not) interactable and hides (shows) its
  // image and those of its children "Visual" and "Handle".
  static void setStickShown(pg::GameObject& stick, bool shown);

  // The key writing of one frame for the widget value v.
  void writeKeys(pg::Vec2 v);

 private:
  const Seat* ownSeat() const;
  pg::Vec2 widgetValue() const;
  bool widgetInteractable() const;
  bool interactable_ = true;
};

}  // namespace game
