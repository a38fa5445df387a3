/*
 * Turns on-screen button events and window keys into KickHold and KickRelease calls on the
 * PlayerController2 components of named scene objects. The handlers differ only in the Players
 * value and, for presses, the Gate they hand on; update makes the same calls from the keyboard. A
 * press first has to get through passes, which reads the MainScript that start looked up, while a
 * release goes straight to the players. Nothing is remembered between the two, so a press and its
 * release must name the same Players value.
 */
#include "classic_soccer/PlayerButtonControls.h"

#include <array>

#include "classic_soccer/MainScript.h"
#include "classic_soccer/PlayerController2.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace game {

namespace {

// The players of each button, in the order they move (one-button: keeper first).
const std::array<std::vector<std::string_view>, 6> kPlayers{{
    {"BluePlayer1", "BluePlayer2"},
    {"RedPlayer1", "RedPlayer2"},
    {"BluePlayer2"},
    {"BluePlayer1"},
    {"RedPlayer2"},
    {"RedPlayer1"},
}};

}  // namespace

const pg::RoutineTable* PlayerButtonControls::routineTable() const {
  using C = PlayerButtonControls;
  // Static, so the table is built on the first call and shared by all instances; the returned
  // pointer stays valid afterwards.
  static const pg::RoutineTable table{
      pg::entry("oneplayer_onebuttonmodeKickHold", &C::oneplayer_onebuttonmodeKickHold),
      pg::entry("oneplayer_onebuttonmodeKickRelease", &C::oneplayer_onebuttonmodeKickRelease),
      pg::entry("oneplayerRed_twobuttonsmode1KickHold", &C::oneplayerRed_twobuttonsmode1KickHold),
      pg::entry("oneplayerRed_twobuttonsmode1KickRelease", &C::oneplayerRed_twobuttonsmode1KickRelease),
      pg::entry("oneplayerRed_twobuttonsmode2KickHold", &C::oneplayerRed_twobuttonsmode2KickHold),
      pg::entry("oneplayerRed_twobuttonsmode2KickRelease", &C::oneplayerRed_twobuttonsmode2KickRelease),
      pg::entry("twoplayersBlue_onebuttonmodeKickHold", &C::twoplayersBlue_onebuttonmodeKickHold),
      pg::entry("twoplayersBlue_onebuttonmodeKickRelease", &C::twoplayersBlue_onebuttonmodeKickRelease),
      pg::entry("twoplayersRed_onebuttonmodeKickHold", &C::twoplayersRed_onebuttonmodeKickHold),
      pg::entry("twoplayersRed_onebuttonmodeKickRelease", &C::twoplayersRed_onebuttonmodeKickRelease),
      pg::entry("twoplayersBlue_twobuttonsmode1KickHold", &C::twoplayersBlue_twobuttonsmode1KickHold),
      pg::entry("twoplayersBlue_twobuttonsmode1KickRelease", &C::twoplayersBlue_twobuttonsmode1KickRelease),
      pg::entry("twoplayersBlue_twobuttonsmode2KickHold", &C::twoplayersBlue_twobuttonsmode2KickHold),
      pg::entry("twoplayersBlue_twobuttonsmode2KickRelease", &C::twoplayersBlue_twobuttonsmode2KickRelease),
      pg::entry("twoplayersRed_twobuttonsmode1KickHold", &C::twoplayersRed_twobuttonsmode1KickHold),
      pg::entry("twoplayersRed_twobuttonsmode1KickRelease", &C::twoplayersRed_twobuttonsmode1KickRelease),
      pg::entry("twoplayersRed_twobuttonsmode2KickHold", &C::twoplayersRed_twobuttonsmode2KickHold),
      pg::entry("twoplayersRed_twobuttonsmode2KickRelease", &C::twoplayersRed_twobuttonsmode2KickRelease),
      pg::entry("multiplayer_onebuttonBluemodeKickHold", &C::multiplayer_onebuttonBluemodeKickHold),
      pg::entry("multiplayer_onebuttonBluemodeKickRelease", &C::multiplayer_onebuttonBluemodeKickRelease),
      pg::entry("multiplayer_onebuttonRedmodeKickHold", &C::multiplayer_onebuttonRedmodeKickHold),
      pg::entry("multiplayer_onebuttonRedmodeKickRelease", &C::multiplayer_onebuttonRedmodeKickRelease),
      pg::entry("multiplayerBlue_twobuttonsmode1KickHold", &C::multiplayerBlue_twobuttonsmode1KickHold),
      pg::entry("multiplayerBlue_twobuttonsmode1KickRelease", &C::multiplayerBlue_twobuttonsmode1KickRelease),
      pg::entry("multiplayerBlue_twobuttonsmode2KickHold", &C::multiplayerBlue_twobuttonsmode2KickHold),
      pg::entry("multiplayerBlue_twobuttonsmode2KickRelease", &C::multiplayerBlue_twobuttonsmode2KickRelease),
      pg::entry("multiplayerRed_twobuttonsmode1KickHold", &C::multiplayerRed_twobuttonsmode1KickHold),
      pg::entry("multiplayerRed_twobuttonsmode1KickRelease", &C::multiplayerRed_twobuttonsmode1KickRelease),
      pg::entry("multiplayerRed_twobuttonsmode2KickHold", &C::multiplayerRed_twobuttonsmode2KickHold),
      pg::entry("multiplayerRed_twobuttonsmode2KickRelease", &C::multiplayerRed_twobuttonsmode2KickRelease),
  };
  return &table;
}

void PlayerButtonControls::start() {
  // Without a MainObj, m keeps its earlier value; passes and update both test it for null.
  if (auto* o = scene().find("MainObj")) m = o->getComponent<MainScript>();
}

// Online looks at canGoal alone and reads neither the preference nor macBittimi. Offline with the
// preference at 1 needs canGoal true and macBittimi false; at 0 it passes even when m is null.
bool PlayerButtonControls::passes(Gate gate) const {
  const bool live = m && m->canGoal;
  if (gate == Gate::Online) return live;
  switch (prefs().getInt("isMultiplayer_")) {
    case 0: return true;
    case 1: return live && m && !m->macBittimi;
    default: return false;
  }
}

void PlayerButtonControls::forEachPlayer(Players players, void (*act)(pg::Component&)) {
  // The enum value is the row index, so the order of Players and of kPlayers must stay in step:
  // BlueStriker is 2 and row 2 holds BluePlayer2. Objects are looked up by name on each call, and
  // one that is absent or has no PlayerController2 is skipped while the rest still act.
  for (auto name : kPlayers[static_cast<int>(players)])
    if (auto* o = scene().find(name))
      if (auto* pc = o->getComponent<PlayerController2>()) act(*pc);
}

void PlayerButtonControls::press(Players players, Gate gate) {
  if (!passes(gate)) return;
  // The cast holds because forEachPlayer passes nothing but PlayerController2 objects. The lambda
  // must capture nothing, as the parameter is a plain function pointer.
  forEachPlayer(players, [](pg::Component& c) { static_cast<PlayerController2&>(c).KickHold(); });
}

// No gate here: if play stops being live between press and release, a gated release would leave
// the leg swung out.
void PlayerButtonControls::release(Players players) {
  forEachPlayer(players, [](pg::Component& c) { static_cast<PlayerController2&>(c).KickRelease(); });
}

// This button's release returns the blue players, so its press moves them in
// every mode; pressing red here would leave red's legs out.
void PlayerButtonControls::oneplayer_onebuttonmodeKickHold() { press(Players::Blue, Gate::Offline); }

void PlayerButtonControls::update() {
  // Window keys: the seat's button key moves its side (the striker alone in
  // two-button play), the down key the keeper.
  struct SideKeys {
    pg::Key button, buttonAlt, down;
    Players side, striker, keeper;
  };
  static constexpr SideKeys kKeys[] = {
      {pg::Key::LeftShift, pg::Key::None, pg::Key::S, Players::Blue, Players::BlueStriker, Players::BlueKeeper},
      {pg::Key::RightShift, pg::Key::Return, pg::Key::DownArrow, Players::Red, Players::RedStriker,
       Players::RedKeeper}};
  // The button mode comes from m, so without it the keys do nothing, although the offline
  // on-screen handlers still work when the preference is 0.
  if (!m) return;
  auto& in = pg::Input::of(engine());
  for (const auto& k : kKeys) {
    // With oneButtonMode on, LeftShift moves BluePlayer1 and BluePlayer2; with it off, BluePlayer2
    // alone.
    const Players button = m->oneButtonMode ? k.side : k.striker;
    if (in.getKeyDown(k.button) || (k.buttonAlt != pg::Key::None && in.getKeyDown(k.buttonAlt)))
      press(button, Gate::Offline);
    if (in.getKeyUp(k.button) || (k.buttonAlt != pg::Key::None && in.getKeyUp(k.buttonAlt))) release(button);
    // Not tied to oneButtonMode: S moves BluePlayer1 in both modes, also when LeftShift already
    // moves both figures.
    if (in.getKeyDown(k.down)) press(k.keeper, Gate::Offline);
    if (in.getKeyUp(k.down)) release(k.keeper);
  }
}

}  // namespace game
