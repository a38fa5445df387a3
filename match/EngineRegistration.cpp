/*
 * Passes the game's layer names, seat keys and unsaved input keys to the engine, taking the
 * per-seat parts from the seat table. registerWithEngine runs all the steps and adds the world
 * picker.
 */
#include "match/EngineRegistration.h"

#include "match/Seat.h"
#include "platform/core/Preferences.h"
#include "platform/physics/Layers.h"
#include "platform/physics/WorldPicker.h"
#include "platform/window/SeatControls.h"

namespace game {

void registerLayerNames() {
  pg::Layers::setName(layers::Ground, "Ground");
  pg::Layers::setName(layers::Player1, "Player_1");
  pg::Layers::setName(layers::Hazard, "Hazard");
  pg::Layers::setName(layers::Grabbable, "Grabbable");
  // Seat layers take their names from the table, so a seat added there needs no line here.
  for (const Seat& s : seats()) pg::Layers::setName(s.layer, std::string(s.name));
}

void registerSeatKeys(pg::Engine& engine) {
  auto& controls = pg::SeatControls::of(engine);
  for (const Seat& s : seats()) controls.setKeys(s.index, s.keys);
}

void registerInputKeys(pg::Preferences& prefs) {
  for (const Seat& seat : seats()) {
    // An empty suffix yields the bare prefix, which covers all of the seat's stick keys at once.
    prefs.addVolatileKeyPrefix(seat.joystickKey(""));  // "joystickBlue_X", "joystickBlue_isPressed", ...
    // These three are registered one by one as whole keys for each seat.
    for (const char* key : {"ReleaseTime", "PlayerReleaseWalk", "PlayerJumpInput"})
      prefs.addVolatileKey(seat.lowerKey(key));
  }
}

void registerWithEngine(pg::Engine& engine) {
  registerLayerNames();
  registerSeatKeys(engine);
  registerInputKeys(engine.prefs());
  pg::installWorldPicker(engine);
}

}  // namespace game
