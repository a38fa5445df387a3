#pragma once
// The kick buttons of the classic soccer game, on "ControlButtonsPanel": one
// press and one release per button, each moving a fixed set of players. The
// offline presses follow "isMultiplayer_" (0 always, 1 only in live play, any
// other value never); the online ones need live play; releases always act.
// In the window, Blue's and Red's button keys press their side and their down
// keys the keeper.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class MainScript;

class PlayerButtonControls : public pg::Behaviour {
 public:
  PG_COMPONENT(PlayerButtonControls)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<MainScript> m;

  void start() override;
  void update() override;

  // Which players a button moves and which gate its press passes.
  enum class Players { Blue, Red, BlueStriker, BlueKeeper, RedStriker, RedKeeper };
  enum class Gate { Offline, Online };
  void press(Players players, Gate gate);
  void release(Players players);

  void oneplayer_onebuttonmodeKickHold();
  void oneplayer_onebuttonmodeKickRelease() { release(Players::Blue); }
  void oneplayerRed_twobuttonsmode1KickHold() { press(Players::BlueStriker, Gate::Offline); }
  void oneplayerRed_twobuttonsmode1KickRelease() { release(Players::BlueStriker); }
  void oneplayerRed_twobuttonsmode2KickHold() { press(Players::BlueKeeper, Gate::Offline); }
  void oneplayerRed_twobuttonsmode2KickRelease() { release(Players::BlueKeeper); }
  void twoplayersBlue_onebuttonmodeKickHold() { press(Players::Blue, Gate::Offline); }
  void twoplayersBlue_onebuttonmodeKickRelease() { release(Players::Blue); }
  void twoplayersRed_onebuttonmodeKickHold() { press(Players::Red, Gate::Offline); }
  void twoplayersRed_onebuttonmodeKickRelease() { release(Players::Red); }
  void twoplayersBlue_twobuttonsmode1KickHold() { press(Players::BlueStriker, Gate::Offline); }
  void twoplayersBlue_twobuttonsmode1KickRelease() { release(Players::BlueStriker); }
  void twoplayersBlue_twobuttonsmode2KickHold() { press(Players::BlueKeeper, Gate::Offline); }
  void twoplayersBlue_twobuttonsmode2KickRelease() { release(Players::BlueKeeper); }
  void twoplayersRed_twobuttonsmode1KickHold() { press(Players::RedStriker, Gate::Offline); }
  void twoplayersRed_twobuttonsmode1KickRelease() { release(Players::RedStriker); }
  void twoplayersRed_twobuttonsmode2KickHold() { press(Players::RedKeeper, Gate::Offline); }
  void twoplayersRed_twobuttonsmode2KickRelease() { release(Players::RedKeeper); }
  void multiplayer_onebuttonBluemodeKickHold() { press(Players::Blue, Gate::Online); }
  void multiplayer_onebuttonBluemodeKickRelease() { release(Players::Blue); }
  void multiplayer_onebuttonRedmodeKickHold() { press(Players::Red, Gate::Online); }
  void multiplayer_onebuttonRedmodeKickRelease() { release(Players::Red); }
  void multiplayerBlue_twobuttonsmode1KickHold() { press(Players::BlueStriker, Gate::Online); }
  void multiplayerBlue_twobuttonsmode1KickRelease() { release(Players::BlueStriker); }
  void multiplayerBlue_twobuttonsmode2KickHold() { press(Players::BlueKeeper, Gate::Online); }
  void multiplayerBlue_twobuttonsmode2KickRelease() { release(Players::BlueKeeper); }
  void multiplayerRed_twobuttonsmode1KickHold() { press(Players::RedStriker, Gate::Online); }
  void multiplayerRed_twobuttonsmode1KickRelease() { release(Players::RedStriker); }
  void multiplayerRed_twobuttonsmode2KickHold() { press(Players::RedKeeper, Gate::Online); }
  void multiplayerRed_twobuttonsmode2KickRelease() { release(Players::RedKeeper); }

 private:
  bool passes(Gate gate) const;
  void forEachPlayer(Players players, void (*act)(pg::Component&));
};

}  // namespace game
