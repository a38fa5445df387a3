#pragma once
// The championship component on the menu object "Scene": the series keys on
// the menu side, the panel's three ways to start, the random draw, the
// five-game pick state that the tile taps fill, and the reveal that copies
// each chosen tile into its slot and loads the first game.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

class MenuController;

class ChampionshipMode : public pg::Behaviour {
 public:
  PG_COMPONENT(ChampionshipMode)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<MenuController> menuController;

  // Test switch: fixed tile positions (random series) or game ids (chosen series).
  bool csTestMode = false;
  int csTestMode_Game_1 = 0, csTestMode_Game_2 = 0, csTestMode_Game_3 = 0;
  int csSelectableTestMode_Game_1 = 0, csSelectableTestMode_Game_2 = 0, csSelectableTestMode_Game_3 = 0,
      csSelectableTestMode_Game_4 = 0, csSelectableTestMode_Game_5 = 0;

  // The three slots of the random-games panel (each with "csQuestionmarkText")
  // and the five of the chosen-games panel.
  std::vector<pg::Ref<pg::GameObject>> randomGameList, selectableGameList;
  // Drawn tile positions and chosen game ids, in play order.
  std::vector<int> randBlockIds, selectableBlockIds;
  int csMaximumSelectableGameCount = 5;
  int currentSelectableSelectedGameCounter = 0;
  int lastNumber = 0;
  pg::Ref<pg::GameObject> championShipStartingObj;

  float randGameWaitTimer_1 = 0.25f, randGameWaitTimer_2 = 1.0f, randGameWaitTimer_3 = 1.75f;
  float selectableGameWaitTimer_1 = 0.25f, selectableGameWaitTimer_2 = 0.5f, selectableGameWaitTimer_3 = 0.75f,
        selectableGameWaitTimer_4 = 1.0f, selectableGameWaitTimer_5 = 1.25f;

  // The cup display: one object per cup key, and the cup pictures (entry 30
  // is the locked cup).
  std::vector<pg::Ref<pg::GameObject>> kupalarDizisi;
  std::vector<std::string> textures;

  void resetSelectableGamesMode();
  void Cs_1_Random();
  void Cs_2_Selectable();
  void startBattleRoyale_inMenu();
  pg::Routine startBattleRoyale_inMenuNum();
  void startingRandomPicking();
  void startingSelectablePicking();
  void cupsScreenUpdate();

  // The reveal routines: one procedure, member k of either series.
  pg::Routine randomGamesUIHandler_1() { return revealGame(true, 1); }
  pg::Routine randomGamesUIHandler_2() { return revealGame(true, 2); }
  pg::Routine randomGamesUIHandler_3() { return revealGame(true, 3); }
  pg::Routine selectableGamesUIHandler_1() { return revealGame(false, 1); }
  pg::Routine selectableGamesUIHandler_2() { return revealGame(false, 2); }
  pg::Routine selectableGamesUIHandler_3() { return revealGame(false, 3); }
  pg::Routine selectableGamesUIHandler_4() { return revealGame(false, 4); }
  pg::Routine selectableGamesUIHandler_5() { return revealGame(false, 5); }

 private:
  int GetRandom(int min, int max);
  // The series start shared by the panel buttons and the home start.
  void chooseMode(int mode, int games, const char* logText);
  void startFromPanel(int mode, int games, const char* logText);
  pg::Routine revealGame(bool random, int k);
  // The tile of the k-th game of the series, or null (with a log line).
  pg::GameObject* revealedTile(bool random, int k) const;
  MenuController* menu() const;
};

}  // namespace game
