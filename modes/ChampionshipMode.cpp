/*
 * Sets up a championship from the menu, with games either drawn at random or chosen by the player.
 * The start methods store the mode and the number of games in the preferences, then hand control
 * to the MenuController. A picking method later starts one coroutine per game, and revealGame puts
 * a picture of the game's tile into its slot and stores the game's id. The reveal of the last game
 * also loads the stage, so the ids have to be stored by then.
 */
#include "modes/ChampionshipMode.h"

#include <array>
#include <string>

#include "menu/GameTable.h"
#include "menu/H_ScrollListMenu.h"
#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

namespace game {

namespace {

// Positions of the game tiles in the menu's list: the one-person games first.
constexpr int kOnePersonTiles = 9;

// k counts from 1, up to 3 for drawn games and up to 5 for chosen ones.
std::string gameIdKey(int k) { return "championShip_Game" + std::to_string(k) + "_Id"; }


// Accepts null and returns null when the path is not found, so lookups can be chained without
// checks in between.
pg::GameObject* child(pg::GameObject* o, const char* path) {
  auto* t = o ? o->transform().find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

void setDepth(pg::GameObject* o, int depth) {
  if (auto* w = o ? o->getComponent<pg::Widget>() : nullptr) w->depth = depth;
}

// Off at once (a pending destroy only lands at the end of the frame), then gone.
template <class T>
void strip(pg::Scene& scene, pg::GameObject& o) {
  for (auto* c : o.getComponents<T>()) {
    c->setEnabled(false);
    scene.destroy(c);
  }
}

}  // namespace

const pg::RoutineTable* ChampionshipMode::routineTable() const {
  using C = ChampionshipMode;
  static const pg::RoutineTable table{
      pg::entry("startBattleRoyale_inMenuNum", &C::startBattleRoyale_inMenuNum),
      pg::entry("randomGamesUIHandler_1", &C::randomGamesUIHandler_1),
      pg::entry("randomGamesUIHandler_2", &C::randomGamesUIHandler_2),
      pg::entry("randomGamesUIHandler_3", &C::randomGamesUIHandler_3),
      pg::entry("selectableGamesUIHandler_1", &C::selectableGamesUIHandler_1),
      pg::entry("selectableGamesUIHandler_2", &C::selectableGamesUIHandler_2),
      pg::entry("selectableGamesUIHandler_3", &C::selectableGamesUIHandler_3),
      pg::entry("selectableGamesUIHandler_4", &C::selectableGamesUIHandler_4),
      pg::entry("selectableGamesUIHandler_5", &C::selectableGamesUIHandler_5),
      pg::entry("Cs_1_Random", &C::Cs_1_Random),
      pg::entry("Cs_2_Selectable", &C::Cs_2_Selectable),
      pg::entry("startBattleRoyale_inMenu", &C::startBattleRoyale_inMenu),
      pg::entry("cupsScreenUpdate", &C::cupsScreenUpdate),
  };
  return &table;
}

// Falls back to the menu on the same object and can still return null, so callers check the
// result.
MenuController* ChampionshipMode::menu() const {
  if (auto* m = menuController.get()) return m;
  return gameObject().getComponent<MenuController>();
}

void ChampionshipMode::resetSelectableGamesMode() {
  auto& p = prefs();
  p.setInt("championshipMode", 0);
  p.setInt("championshipMode_GameCount", 0);
  // All five ids are cleared, although a drawn series uses three, so none is left over from a
  // longer series.
  for (int i = 1; i <= 5; ++i) p.setInt(gameIdKey(i), 0);
  for (int i = 1; i <= 4; ++i) p.setInt("championShip_Player" + std::to_string(i) + "_CurrentScore", 0);
  p.setInt("championShipSelectableGamesMode", 0);
  selectableBlockIds.clear();
  currentSelectableSelectedGameCounter = 0;
  csMaximumSelectableGameCount = 5;
}

void ChampionshipMode::chooseMode(int mode, int games, const char* logText) {
  auto& p = prefs();
  p.setInt("championshipMode", mode);
  p.setInt("championshipMode_GameCount", games);
  pg::logLine(logText);
}

// The panel's two buttons; the seat count follows either way.
void ChampionshipMode::startFromPanel(int mode, int games, const char* logText) {
  auto* m = menu();
  // Nothing is stored or started unless the panel is open.
  if (!m || !m->championShipModeOpenFlag) return;
  // The mode is stored before the menu calls, so whatever they run already finds it.
  chooseMode(mode, games, logText);
  m->championShipClose();
  m->ButtonClickPlay();
  if (mode == 1)
    m->startGameFULLChampionship();
  else
    m->startGameFULLChampionship2();
}

void ChampionshipMode::Cs_1_Random() { startFromPanel(1, 3, "championship Mode"); }
void ChampionshipMode::Cs_2_Selectable() { startFromPanel(2, 5, "championship Mode 2"); }

// Starts a drawn series of three games like Cs_1_Random, but without needing the panel to be open.
void ChampionshipMode::startBattleRoyale_inMenu() {
  auto* m = menu();
  if (!m) return;
  chooseMode(1, 3, "championship Mode");
  m->startCoroutine("blackFadeEffect");
  m->championShipClose();
  m->ButtonClickPlay();
  m->startGameFULLChampionship();
  startCoroutine("startBattleRoyale_inMenuNum");
}

pg::Routine ChampionshipMode::startBattleRoyale_inMenuNum() {
  // The wait puts the player count choice after the menu calls made in startBattleRoyale_inMenu.
  co_await pg::endOfFrame();
  if (auto* m = menu()) m->SelectPlayerCount("1");
}

// Draws from min up to but not including max, and never repeats the last draw: GetRandom(0, 9)
// after a 4 gives 0 to 8 without 4. Only the last draw is remembered, so an earlier one can come
// back.
int ChampionshipMode::GetRandom(int min, int max) {
  // With one value (or none) to choose from, redrawing until it differs
  // from the last draw would never end.
  if (max - min <= 1) {
    lastNumber = min;
    return min;
  }
  int value = 0;
  do value = random().range(min, max);
  while (value == lastNumber);
  lastNumber = value;
  return value;
}

void ChampionshipMode::startingRandomPicking() {
  auto& p = prefs();
  randBlockIds.clear();
  pg::logLine("Player Count is = ", p.getInt("playerCount"));
  // Without a menu this is 0, and GetRandom(9, 0) then returns 9 without drawing. revealedTile
  // turns that pick away, so nothing is read past the list.
  const int tiles = menu() ? static_cast<int>(menu()->championshipPlayableGamesList.size()) : 0;
  int value = 0;
  for (int i = 0; i < 3; ++i) {
    // The two settings choose the part of the list to draw from: positions 0 to 8 when
    // _234PlayersGameMode is 0, and 9 onward when it is 1 and _1PlayerGameMode is 0.
    const int onePersonList = p.getInt("_1PlayerGameMode");
    const int multiSeatList = p.getInt("_234PlayersGameMode");
    if (multiSeatList == 0 && (onePersonList == 0 || onePersonList == 1))
      value = GetRandom(0, kOnePersonTiles);
    else if (multiSeatList == 1 && onePersonList == 0)
      value = GetRandom(kOnePersonTiles, tiles);
    randBlockIds.push_back(value);
  }
  // In test mode the fixed games replace the three just drawn.
  if (csTestMode) randBlockIds = {csTestMode_Game_1, csTestMode_Game_2, csTestMode_Game_3};
  for (const char* name : {"randomGamesUIHandler_1", "randomGamesUIHandler_2", "randomGamesUIHandler_3"})
    startCoroutine(name);
}

void ChampionshipMode::startingSelectablePicking() {
  pg::logLine("Player Count is = ", prefs().getInt("playerCount"));
  // Outside test mode the list is neither filled nor cleared here, so it has to hold the chosen
  // games before the call.
  if (csTestMode)
    selectableBlockIds = {csSelectableTestMode_Game_1, csSelectableTestMode_Game_2, csSelectableTestMode_Game_3,
                          csSelectableTestMode_Game_4, csSelectableTestMode_Game_5};
  for (const char* name : {"selectableGamesUIHandler_1", "selectableGamesUIHandler_2", "selectableGamesUIHandler_3",
                           "selectableGamesUIHandler_4", "selectableGamesUIHandler_5"})
    startCoroutine(name);
}

// k counts from 1. A drawn pick is a position in the tile list, so pick 9 is the tenth tile, while
// a chosen pick is compared with the number in the tile's name. Each failed lookup is logged and
// returns null, which revealGame treats as a game without a picture.
pg::GameObject* ChampionshipMode::revealedTile(bool random, int k) const {
  auto* m = menu();
  if (!m) return nullptr;
  const auto& tiles = m->championshipPlayableGamesList;
  const auto& picks = random ? randBlockIds : selectableBlockIds;
  if (k < 1 || k > static_cast<int>(picks.size())) {
    pg::logLine("ChampionshipMode: no game ", k, " in the series; nothing to reveal");
    return nullptr;
  }
  const int pick = picks[k - 1];
  if (random) {
    if (pick >= 0 && pick < static_cast<int>(tiles.size()) && tiles[pick]) return tiles[pick].get();
  } else {
    // A chosen game is its tile's id: looked up by name, so a list that does
    // not match the home-list keys can never send the lookup past the tiles.
    for (const auto& t : tiles)
      if (t && tileNumber(t->name) == pick) return t.get();
  }
  pg::logLine("ChampionshipMode: game ", k, " (", pick, ") names no game tile; nothing to reveal");
  return nullptr;
}

// Shared by both kinds of series: random selects the waits, the slots and the list of picks, and k
// the game. The reveals run side by side, and each one's own wait decides when it appears.
pg::Routine ChampionshipMode::revealGame(bool random, int k) {
  const std::array<float, 3> randomWaits{randGameWaitTimer_1, randGameWaitTimer_2, randGameWaitTimer_3};
  const std::array<float, 5> chosenWaits{selectableGameWaitTimer_1, selectableGameWaitTimer_2,
                                         selectableGameWaitTimer_3, selectableGameWaitTimer_4,
                                         selectableGameWaitTimer_5};
  const int members = random ? 3 : 5;
  if (k < 1 || k > members) co_return;
  co_await pg::wait(random ? randomWaits[k - 1] : chosenWaits[k - 1]);

  // Fetched after the wait, because the menu may have gone in the meantime.
  auto* m = menu();
  if (m) m->popBurstSoundInstant();
  const auto& slots = random ? randomGameList : selectableGameList;
  pg::GameObject* slot = k <= static_cast<int>(slots.size()) ? slots[k - 1].get() : nullptr;
  pg::GameObject* tile = revealedTile(random, k);
  if (!slot) pg::logLine("ChampionshipMode: no slot ", k, " on the ", random ? "random" : "chosen", " games panel");
  // Without a slot or a tile, only the picture and the stored id are skipped. The last reveal
  // still goes on to load the stage, so the series does not get stuck in the menu.
  if (slot && tile) {
    auto& s = scene();
    // Made out of view, then placed under the slot, so it never shows at the tile's place.
    const pg::Vec3 hidden = slot->transform().position() + pg::Vec3{1000, 1000, 1000};
    pg::GameObject* copy = s.instantiate(*tile, hidden, pg::identityQuat());
    // The copy is a picture: no tap, and no move back under the game list.
    strip<pg::Button>(s, *copy);
    strip<H_ScrollListMenu>(s, *copy);
    if (auto* w = copy->getComponent<pg::Widget>()) w->raycastTarget = false;
    copy->transform().setParent(&slot->transform(), false);
    // The local values are set after the parent, since they are measured from the slot. The copy
    // starts at scale 3 and shrinks to 0.95 in 0.125 seconds.
    copy->transform().setLocalRotation(tile->transform().localRotation());
    copy->transform().setLocalPosition({-24.5f, 0, 0});
    copy->transform().setLocalScale({3, 3, 3});
    copy->name = tile->name;
    // A tile name without a number stores 0, the same value the reset writes.
    prefs().setInt(gameIdKey(k), tileNumber(tile->name).value_or(0));
    pg::Tweens::of(*copy).scale(copy->transform(), pg::Vec3{0.95f, 0.95f, 0.95f}, 0.125f);
    if (random) {
      if (auto* mark = child(slot, "csQuestionmarkText")) mark->setActive(false);
    }
    setDepth(child(copy, "Background"), -72);
    if (!random)
      if (auto* row = child(copy, "selectedCsGameRow")) row->setActive(false);
    auto* caption = child(copy, "Caption_players");
    setDepth(caption, 75);
    setDepth(child(caption, "Caption_playersShad"), 74);
  }
  // Only the last game goes on from here. Its wait plus the 2.5 seconds below has to outlast the
  // other waits, or the stage would load before their ids are stored.
  if (k != members) co_return;
  co_await pg::wait(1.0f);
  if (auto* starting = championShipStartingObj.get()) starting->setActive(true);
  co_await pg::wait(1.5f);
  // The menu is looked up again, because two more waits have passed since the first lookup.
  if (auto* mc = menu()) mc->championShipSceneLoad_StartStage();
}

// The cup at position 0 reads "Cups_1isCompleted", and so on. A completed cup shows the picture at
// its own position and has its rotation tween on; an open one shows picture 30, shared by all open
// cups, with the tween off.
void ChampionshipMode::cupsScreenUpdate() {
  for (size_t i = 0; i < kupalarDizisi.size(); ++i) {
    auto* cup = kupalarDizisi[i].get();
    if (!cup) continue;
    const int done = prefs().getInt("Cups_" + std::to_string(i + 1) + "isCompleted");
    // Any value other than 0 or 1 leaves the cup as it is.
    if (done != 0 && done != 1) continue;
    const size_t picture = done == 1 ? i : 30;
    // A picture list that is too short leaves the cup unchanged instead of reading past its end.
    if (picture >= textures.size()) {
      pg::logLine("ChampionshipMode::cupsScreenUpdate: no cup picture ", picture, "; cup ", i + 1, " unchanged");
      continue;
    }
    if (auto* sprite = cup->getComponent<pg::Sprite>()) sprite->spriteName = textures[picture];
    ui::setRotationTweenEnabled(cup, done == 1);
  }
}

}  // namespace game
