/*
 * Drives the board game as a chain of callbacks: a roll for the order, then for each seat a turn
 * panel, a dice roll, a walk and the effect of the last tile, and after the last seat a mini-game.
 * Panels, dice and camera each get the next step as a callback, so no update loop is needed.
 * playerIndex is a place in playerSort, not a seat; current and currentSeat translate it. The
 * scene is left for each mini-game, so keys, trophies, tiles and order live in the static
 * AdventureGameData, and start picks up from there.
 */
#include "modes/AdventureGameController.h"

#include <string>

#include "customization/CustomizationColorData.h"
#include "match/GameController.h"
#include "modes/AdventureCameraController.h"
#include "modes/AdventureGameData.h"
#include "modes/AdventurePlayerController.h"
#include "modes/BotController.h"
#include "modes/DiceController.h"
#include "modes/MapTile.h"
#include "modes/PathwayController.h"
#include "modes/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ragdoll/APRController.h"

namespace game {

namespace {

constexpr int kTrophyNeeds = 31;  // keys needed to buy a trophy
// One less than the threshold, so a buyer is left with at least one key.
constexpr int kTrophyCost = 30;
constexpr int kKeyTileAward = 3;
constexpr std::array<int, 3> kPlaceAwards{10, 7, 4};  // every later place gets 1

// Seats count from 1 here, unlike the 0-based seat indexes elsewhere: seat 3 gives
// "PlayerSelect32".
std::string seatKey(int seat) { return "PlayerSelect" + std::to_string(seat) + "2"; }

// Bounds-checked lookup that gives null outside the vector. It lets callers pass the -1 of
// currentSeat straight in and test only the pointer.
template <class T>
T* at(std::vector<T>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

void setActive(const pg::Ref<pg::GameObject>& o, bool on) {
  if (auto* p = o.get()) p->setActive(on);
}

}  // namespace

const pg::RoutineTable* AdventureGameController::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("startMinigameNum", &AdventureGameController::startMinigameNum),
      pg::entry("returnToMenu", &AdventureGameController::returnToMenu),
  };
  return &table;
}

// Two ways in: a new game shows the start panel and rolls for the order, while a return from a
// mini-game restores the seats, pays keys by finishing place and shows the results. Both leave the
// players inactive until activatePlayer.
void AdventureGameController::start() {
  auto& p = prefs();
  // The board dresses seats 1 to 4 in colours 1 to 4; these are the seats'
  // stored colour choices, and they keep these values after the board.
  for (int seat = 1; seat <= 4; ++seat) p.setString(seatKey(seat), std::to_string(seat));
  autoplay = engine().settings().getBool("boardAutoplay", false);
  if (auto* dice = _diceController.get()) dice->seatOneIsBot = autoplay;

  if (!AdventureGameData::hasArrays()) {
    // Reached without the menu's start (a developer key on a fresh app): a new game for the stored seats.
    int people = p.getInt("playerCount");
    if (people < 1 || people > 4) people = 1;
    pg::logLine("AdventureGameController: no board game in progress; a new one for ", people, " people");
    AdventureGameData::initialize(people);
  }
  const int count = AdventureGameData::playerCount;
  winnerIndex = -1;

  if (AdventureGameData::isNewGame) {
    visitCount = 1;
    playCrowdPleasureSound();
    if (auto* ui = _UIController.get()) ui->showStartPanel([this] { gameStartSequence(); });
    // Cleared at once, so the next load of the board takes the return branch.
    AdventureGameData::isNewGame = false;
    // Holds one empty reference per player until sortPlayers fills it, so current gives null
    // before the order roll is done.
    playerSort.assign(static_cast<size_t>(count), {});
    initializeSystems();
  } else {
    ++visitCount;
    setupScene();
    const std::vector<int> order = AdventureGameData::completeOrder(AdventureGameData::playerOrder);
    playerSort.clear();
    for (int seat : order) playerSort.push_back(_playerControllers[static_cast<size_t>(seat)]);
    // The awards are indexed by seat, not by place, so they can be added to playerKeys directly.
    // This happens before the results panel opens.
    const std::vector<int> awards = calculateKeys(playerSort);
    for (int seat = 0; seat < count; ++seat)
      if (int* k = at(AdventureGameData::playerKeys, seat)) *k += awards[static_cast<size_t>(seat)];
    if (auto* ui = _UIController.get()) ui->showResults([this] { startGame(); }, order, awards);
    initializeSystems();
  }
  // Nobody walks until the turn is theirs.
  for (auto& pc : _playerControllers)
    if (auto* c = pc.get()) c->deactivePlayer();
  // The time scale that nextPlayersTurn sets; it is not applied here.
  defaultTime = 1.25f;
}

// The parameters are held by value because the routine outlives the call that made it. An empty
// turnOff simply hides nothing.
pg::Routine AdventureGameController::waitThenContinue(float waitFor, std::function<void()> callback,
                                                      pg::Ref<pg::GameObject> turnOff) {
  co_await pg::wait(waitFor);
  if (auto* o = turnOff.get()) o->setActive(false);
  if (callback) callback();
}

void AdventureGameController::waitThen(float waitFor, std::function<void()> callback) {
  startCoroutine(waitThenContinue(waitFor, std::move(callback), {}));
}

// Gives each seat the keys for its place. Results of seats 2, 0, 1 give seat 2 ten keys, seat 0
// seven and seat 1 four, returned as {7, 4, 10}.
std::vector<int> AdventureGameController::calculateKeys(const std::vector<pg::Ref<AdventurePlayerController>>& results) {
  std::vector<int> awards(results.size(), 0);
  for (size_t place = 0; place < results.size(); ++place) {
    const auto* pc = results[place].get();
    const int seat = pc ? pc->getPlayerIndex() : -1;
    // A missing controller, or a seat beyond the number of results, earns nothing; its place is
    // not handed to the next one.
    if (seat < 0 || seat >= static_cast<int>(awards.size())) continue;
    awards[static_cast<size_t>(seat)] = place < kPlaceAwards.size() ? kPlaceAwards[place] : 1;
  }
  return awards;
}

// Ranks the seats by repeatedly taking the highest roll and setting it to 0, which uses up the
// caller's data. The strict comparison lets the lower seat win a tie: rolls {3, 6, 6, 2} give the
// order 1, 2, 0, 3.
void AdventureGameController::sortPlayers(std::vector<int>& data, int playerCount) {
  playerSort.assign(static_cast<size_t>(playerCount), {});
  std::vector<int> order;
  for (int k = 0; k < playerCount; ++k) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(data.size()); ++i)
      if (data[static_cast<size_t>(i)] > data[static_cast<size_t>(best)]) best = i;
    if (best < 4) playerSort[static_cast<size_t>(k)] = _playerControllers[static_cast<size_t>(best)];
    order.push_back(best);
    if (best < static_cast<int>(data.size())) data[static_cast<size_t>(best)] = 0;
  }
  // Kept, so a later visit whose mini-game wrote no order still has this one.
  AdventureGameData::playerOrder = AdventureGameData::completeOrder(order);
}

// Called on both ways in, after playerSort has its size. It hides the ragdolls of unused seats,
// routes tile contacts to tileTrigger, and hands the same seat colours to players, panels and dice
// so that they match.
void AdventureGameController::initializeSystems() {
  const int count = AdventureGameData::playerCount;
  for (int seat = count; seat < 4; ++seat)
    if (auto* pc = _playerControllers[static_cast<size_t>(seat)].get())
      if (auto* r = pc->_controller.get()) r->hideThisPlayerInPartyMode();
  if (auto* paths = _pathwayController.get()) paths->initialize([this](MapTile& t) { tileTrigger(t); });

  std::array<pg::Color, 4> colors{};
  for (int seat = 1; seat <= 4; ++seat) {
    int id = 0;
    try {
      id = std::stoi(prefs().getString(seatKey(seat)));
    } catch (...) {
      pg::logLine("AdventureGameController: \"", seatKey(seat), "\" is no colour id");
    }
    colors[static_cast<size_t>(seat - 1)] = CustomizationColorData::getColorData(id);
    if (auto* pc = _playerControllers[static_cast<size_t>(seat - 1)].get())
      pc->setColor(colors[static_cast<size_t>(seat - 1)]);
  }
  if (auto* ui = _UIController.get()) ui->initialize(count, colors);
  if (auto* dice = _diceController.get())
    dice->initialize(AdventureGameData::hasBots, _botController.get(), colors, [this] { playDiceSound(); });
}

void AdventureGameController::setupScene() {
  for (int seat = 0; seat < AdventureGameData::playerCount && seat < 4; ++seat) {
    const auto* code = at(AdventureGameData::playerPathCodes, seat);
    const pg::Vec3* where = at(AdventureGameData::playerCoords, seat);
    // A seat without a stored tile stays at its place in the scene. That is so for a seat that was
    // killed, because the kill tile clears its code.
    if (!code || !*code || !where) continue;
    auto* pc = _playerControllers[static_cast<size_t>(seat)].get();
    // The small lift places the ragdoll just above the stored tile position.
    if (auto* r = pc ? pc->_controller.get() : nullptr) r->teleportPlayer(where->x, where->y + 0.1f, where->z);
  }
}

// --- the order roll -----------------------------------------------------------------------------

void AdventureGameController::gameStartSequence() {
  if (auto* ui = _UIController.get()) setActive(ui->darken, true);
  if (auto* dice = _diceController.get())
    dice->rollDicesSimultaneously(AdventureGameData::playerCount, [this] { startSequenceEnd(); });
}

void AdventureGameController::startSequenceEnd() {
  if (auto* ui = _UIController.get()) setActive(ui->darken, false);
  // The order must be fixed before startGame, which takes the first seat from playerSort.
  sortPlayers(AdventureGameData::diceDatas, AdventureGameData::playerCount);
  // The tour runs on the camera's own component. Without a camera the game starts directly, since
  // no tour would call back.
  if (auto* cam = _cameraController.get())
    cam->startCoroutine(cam->showChests(chests, [this] { startGame(); }));
  else
    startGame();
}

// --- one seat's turn ----------------------------------------------------------------------------

AdventurePlayerController* AdventureGameController::current() const {
  return playerIndex >= 0 && playerIndex < static_cast<int>(playerSort.size())
             ? playerSort[static_cast<size_t>(playerIndex)].get()
             : nullptr;
}

int AdventureGameController::currentSeat() const {
  const auto* pc = current();
  return pc ? pc->getPlayerIndex() : -1;
}

bool AdventureGameController::isBotSeat(int seatIndex) const {
  // With bots in the game, seat 0 is the only human unless autoplay is on. Without bots every seat
  // is human, autoplay or not.
  return AdventureGameData::hasBots && (seatIndex != 0 || autoplay);
}

// Opens a turn: panel, tile locks and camera. The walk itself begins later, through the panel's
// callback and the dice.
void AdventureGameController::beginTurnOf(int sortIndex) {
  // Set first, because currentSeat and current below both read it.
  playerIndex = sortIndex;
  const int seat = currentSeat();
  if (auto* ui = _UIController.get()) ui->showPlayerTurn(seat, [this] { startPlayerSequence(); });
  const auto* code = at(AdventureGameData::playerPathCodes, seat);
  lastTile_ = nullptr;
  if (auto* paths = _pathwayController.get()) {
    paths->lockTiles(code ? *code : std::nullopt);
    // The tile the seat stands on is remembered, so the first step of the walk closes it. A seat
    // with no stored tile has nothing to close.
    if (code && *code) lastTile_ = paths->getMapTile(**code);
  }
  auto* pc = current();
  auto* r = pc ? pc->_controller.get() : nullptr;
  if (auto* cam = _cameraController.get(); cam && r) cam->followCharacter(r->Root.get());
}

void AdventureGameController::startGame() {
  if (auto* ui = _UIController.get()) setActive(ui->darken, false);
  beginTurnOf(0);
}

// Also the way back in after a double-roll tile: playerIndex hasn't changed, so the same seat
// rolls again.
void AdventureGameController::startPlayerSequence() {
  if (auto* ui = _UIController.get()) setActive(ui->darken, true);
  if (auto* dice = _diceController.get()) dice->rollDices(currentSeat(), [this] { activatePlayer(); });
}

void AdventureGameController::activatePlayer() {
  const int seat = currentSeat();
  auto* pc = current();
  if (!pc) return;
  playnextTurnSound();
  // Read by seat, as the dice results are, and not by place in the turn order.
  const int* roll = at(AdventureGameData::diceDatas, seat);
  pc->moveCount = roll ? *roll : 0;
  if (auto* ui = _UIController.get()) {
    ui->updateMove(seat, pc->moveCount);
    setActive(ui->darken, false);
  }
  // Opens the gate in tileTrigger. It is raised before the walker is activated, so the first tile
  // contact already counts.
  moving_ = true;
  if (!isBotSeat(seat)) {
    pc->activatePlayer();
    return;
  }
  const auto* code = at(AdventureGameData::playerPathCodes, seat);
  // The bot gets its start tile before activateBot sets it walking; a person is steered by the
  // player instead.
  if (auto* bots = _botController.get()) bots->moveBot(code ? *code : std::nullopt, seat);
  pc->activateBot();
}

// Counts one step of the walk, and on the last step stores the place and runs the tile's effect.
// With a roll of 4, the first three tiles bring the count to 3, 2 and 1 and return; the fourth
// brings it to 0 and ends the walk.
void AdventureGameController::tileTrigger(MapTile& tile) {
  auto* pc = current();
  // Contacts outside a walk don't count, such as a ragdoll placed on its tile when the board
  // loads.
  if (!pc || !moving_) return;
  const int seat = currentSeat();
  playTileChangeSound();
  // The tile behind closes once the walker has reached this one.
  if (auto* behind = lastTile_.get(); behind && behind != &tile) {
    behind->passed = true;
    behind->lockTile();
  }
  lastTile_ = &tile;
  if (auto* paths = _pathwayController.get())
    if (const auto last = paths->getLast(); last && samePlace(*last, tile.tileCode)) paths->unlockFirsts();
  --pc->moveCount;
  if (auto* ui = _UIController.get()) ui->updateMove(seat, pc->moveCount);
  if (pc->moveCount > 0) return;

  // Lowered before the effect runs, so contacts while the panel is open can't take further steps.
  moving_ = false;
  if (isBotSeat(seat)) {
    pc->deactivateBot();
    if (auto* bots = _botController.get()) bots->disableBot(seat);
  } else {
    pc->deactivePlayer();
  }
  // Stored before the switch, because the kill case clears the code again. setupScene reads both
  // values after the mini-game.
  if (auto* code = at(AdventureGameData::playerPathCodes, seat)) *code = tile.tileCode;
  if (auto* where = at(AdventureGameData::playerCoords, seat)) *where = tile.transform().position();

  auto* ui = _UIController.get();
  int* keys = at(AdventureGameData::playerKeys, seat);
  switch (tile.GetTileType()) {
    // A plain tile has no panel to wait for, so a one-second pause passes the turn on.
    case TileType::standart: waitThen(1, [this] { nextPlayersTurn(); }); break;
    case TileType::key:
      playplus3KeysSound();
      if (keys) *keys += kKeyTileAward;
      if (ui) ui->showReward(static_cast<int>(TileType::key), [this] { nextPlayersTurn(); });
      break;
    case TileType::trophy:
      // With 31 keys the seat pays 30, keeps 1 and wins; with 30 it gets the panel for too few
      // keys and the turn passes on.
      if (keys && *keys >= kTrophyNeeds) {
        playplusThrophySoundSound();
        *keys -= kTrophyCost;
        if (int* t = at(AdventureGameData::playerTropies, seat)) *t += 1;
        if (ui) ui->showReward(static_cast<int>(TileType::trophy), [this] { gameWin(); });
      } else if (ui) {
        ui->sufficientKey([this] { nextPlayersTurn(); });
      }
      break;
    case TileType::doubleRoll:
      if (ui) ui->showReward(static_cast<int>(TileType::doubleRoll), [this] { startPlayerSequence(); });
      break;
    case TileType::kill:
      playDeadSound();
      if (auto* r = pc->_controller.get()) r->PlayerDead("partyMode");
      // Without a code the next turn has no tile to start from. The stored coordinates remain but
      // are ignored while the code is empty.
      if (auto* code = at(AdventureGameData::playerPathCodes, seat)) code->reset();
      if (ui) ui->showReward(static_cast<int>(TileType::kill), [this] { nextPlayersTurn(); });
      break;
  }
}

// Passes the turn to the next place, or ends the round. With three players, places 0 and 1 lead on
// to the next turn and place 2 leads to the mini-game.
void AdventureGameController::nextPlayersTurn() {
  time().setTimeScale(defaultTime);
  if (playerIndex + 1 >= static_cast<int>(playerSort.size())) {
    // One past the end, so current gives null and late tile contacts are dropped.
    playerIndex = static_cast<int>(playerSort.size());
    saveData();
    if (auto* ui = _UIController.get()) ui->minigameUI([this] { startMinigame(); });
    return;
  }
  beginTurnOf(playerIndex + 1);
}

// Ends the chain: no callback is passed on, so no further turn begins after the winner is shown.
void AdventureGameController::gameWin() {
  playEndGameSound();
  winnerIndex = currentSeat();
  if (auto* ui = _UIController.get()) ui->showWinner(winnerIndex);
}

// --- the hand-over ------------------------------------------------------------------------------

void AdventureGameController::startMinigame() {
  pg::logLine("Move To Minigame");
  startCoroutine("startMinigameNum");
}

// Draws a scene slot from the group the party type selects, tells the match controller, then loads
// it. The second group reports a stage number 45 above its slot, so slot 12 is reported as 57 but
// loaded as 12.
pg::Routine AdventureGameController::startMinigameNum() {
  auto* sceneObject = scene().find("_Scene");
  auto* gc = sceneObject ? sceneObject->getComponent<GameController>() : nullptr;
  int slot = 0;
  if (prefs().getString("partyMode_Type") == "1") {
    slot = random().range(1, 10);
    if (gc) gc->checkAndSetChampionShipNextStage(slot);
  } else {
    slot = random().range(10, 22);
    if (gc) gc->checkAndSetChampionShipNextStage(slot + 45);
  }
  if (!gc) pg::logLine("AdventureGameController: no match controller on \"_Scene\" to name the mini-game");
  // The stage is named a frame before the load, while this scene's match controller still exists.
  co_await pg::nextFrame();
  engine().scenes().loadScene(slot);
}

void AdventureGameController::returnToMenu() { engine().scenes().loadScene(0); }

// --- sounds -------------------------------------------------------------------------------------

void AdventureGameController::play(const std::string& clip, float volume) {
  if (prefs().getInt("effectToggleStatus") != 0) return;
  if (auto* a = customAudioSource.get()) a->playOneShot(clip, volume);
}

void AdventureGameController::playDiceSound() { play(diceSound); }
void AdventureGameController::playTileChangeSound() { play(tileChangeSound); }
void AdventureGameController::playnextTurnSound() {
  // An empty list has no index to draw, so the turn starts silently.
  if (nextTurnSound.empty()) return;
  play(nextTurnSound[static_cast<size_t>(random().range(0, static_cast<int>(nextTurnSound.size())))]);
}
void AdventureGameController::playplus3KeysSound() { play(plus3KeysSound); }
void AdventureGameController::playplusThrophySoundSound() { play(plusThrophySound); }
void AdventureGameController::playDeadSound() { play(deadSound); }
void AdventureGameController::playCrowdPleasureSound() { play(crowdPleasureSound); }
void AdventureGameController::playEndGameSound() {
  play(crowdPleasureSound);
  play(endGameSound);
}
void AdventureGameController::playTileTakeSound() { play(tileTakeSound, 0.5f); }

// Points the references at the copies when this object is cloned with its scene objects. A new
// reference field has to be added here as well, or the clone would go on using the original's
// object.
void AdventureGameController::remapReferences(const pg::CloneMap& map) {
  map.remap(_diceController);
  map.remap(_pathwayController);
  map.remap(_UIController);
  map.remap(_cameraController);
  map.remap(_botController);
  for (auto& pc : _playerControllers) map.remap(pc);
  for (auto& c : chests) map.remap(c);
  map.remap(customAudioSource);
  for (auto& pc : playerSort) map.remap(pc);
}

}  // namespace game
