#pragma once
// Runs the party board game on every visit of the board scene: sets the
// board up from the board state, rolls the turn order and tours the chests on
// a new game or pays the keys of the last mini-game, lets every seat roll and
// walk once, acts on the tile each move ends on, then hands over to a random
// mini-game. The first seat to buy a trophy wins.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pg {
class AudioSource;
class GameObject;
}  // namespace pg

namespace game {

class AdventureCameraController;
class AdventurePlayerController;
class BotController;
class DiceController;
class MapTile;
class PathwayController;
class UIController;

class AdventureGameController : public pg::Behaviour {
 public:
  PG_COMPONENT(AdventureGameController)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<DiceController> _diceController;
  pg::Ref<PathwayController> _pathwayController;
  pg::Ref<UIController> _UIController;
  pg::Ref<AdventureCameraController> _cameraController;
  pg::Ref<BotController> _botController;
  std::array<pg::Ref<AdventurePlayerController>, 4> _playerControllers;  // Blue, Red, Green, Yellow
  std::vector<pg::Ref<pg::GameObject>> chests;                           // in tour order
  std::string diceSound = "diceSound", deadSound = "deadSound", plus3KeysSound = "plus3KeysSound",
              tileTakeSound = "tileTakeSound", plusThrophySound = "plusThrophySound",
              crowdPleasureSound = "crowdPleasureSound", endGameSound = "endGameSound",
              tileChangeSound = "tileChangeSound";
  std::vector<std::string> nextTurnSound{"nextTurnSound_1", "nextTurnSound_2"};
  pg::Ref<pg::AudioSource> customAudioSource;
  std::vector<pg::Ref<AdventurePlayerController>> playerSort;
  int playerIndex = 0;
  float defaultTime = 1.25f;
  // Seat 1 plays by itself as well (the "boardAutoplay" setting).
  bool autoplay = false;
  // The seat that bought a trophy this visit, -1 while none has.
  int winnerIndex = -1;
  // Board visits since the board game began; for reports only.
  static inline int visitCount = 0;

  void start() override;

  pg::Routine waitThenContinue(float waitFor, std::function<void()> callback, pg::Ref<pg::GameObject> turnOff);
  static std::vector<int> calculateKeys(const std::vector<pg::Ref<AdventurePlayerController>>& results);
  void sortPlayers(std::vector<int>& data, int playerCount);
  void saveData() {}

  void initializeSystems();
  void setupScene();
  void gameStartSequence();
  void startSequenceEnd();
  void startGame();
  void startPlayerSequence();
  void activatePlayer();
  void tileTrigger(MapTile& tile);
  void nextPlayersTurn();
  void gameWin();
  void startMinigame();
  pg::Routine startMinigameNum();
  // The winner banner's way out.
  void returnToMenu();

  void playDiceSound();
  void playTileChangeSound();
  void playnextTurnSound();
  void playplus3KeysSound();
  void playplusThrophySoundSound();
  void playDeadSound();
  void playCrowdPleasureSound();
  void playEndGameSound();
  void playTileTakeSound();

  // The seat whose turn it is, or -1.
  int currentSeat() const;
  bool isBotSeat(int seatIndex) const;

  void remapReferences(const pg::CloneMap& map) override;

 private:
  bool moving_ = false;
  pg::Ref<MapTile> lastTile_;  // the tile the mover stands on or counted last
  void play(const std::string& clip, float volume = 1);
  void waitThen(float waitFor, std::function<void()> callback);
  void beginTurnOf(int sortIndex);
  AdventurePlayerController* current() const;
};

}  // namespace game
