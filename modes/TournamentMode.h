#pragma once
// The tournament on the menu object "Scene", beside the menu controller: one
// person, one chosen mini-game, a semi-final and a final against three drawn
// countries, an entry fee by tier and a prize by how far the person got. It
// all lives in the preferences store, from the paid fee to the claimed prize.
//
// This component takes the fee, draws the countries, starts the two matches
// and pays the prize; the bracket panel replays the keys as flag moves at
// every opening. The menu's tournament entry points (startTournament,
// FixturStarting, ...) forward here; the menu keeps the panel flags its back
// key reads and the mode buttons it shares with the other modes.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

class MenuController;

class TournamentMode : public pg::Behaviour {
 public:
  PG_COMPONENT(TournamentMode)
  const pg::RoutineTable* routineTable() const override;

  using ObjectRef = pg::Ref<pg::GameObject>;

  pg::Ref<MenuController> MenuController_;

  // --- scene objects of the tournament screens ----------------------------------------
  // Game picking: the cancel button and its two texts over the game list.
  ObjectRef tournamentMode_CancelButton, tournamentMode_SelectAGamesText, tournamentMode_SelectAGamesText2;
  // The country picker: one button per country, named by its code.
  ObjectRef countrypickPanel;
  // The bracket: the panel, its two match buttons and the reward button with its amount label.
  ObjectRef fixturPanel, fiksturStartbuttonMatch1, fiksturStartbuttonMatch2, getRewardButton, getRewardText;
  // Flag rows: 0 the person's country, 1 its first opponent, 2 and 3 the other semi-final.
  std::vector<ObjectRef> cflag_rows;
  ObjectRef tounamentChampLabel, tounamentRunnerupLabel;
  ObjectRef getRewardText_afterEndTournament, getRewardText_afterEndTournamentSecLoss,
      getRewardText_afterEndTournamentFirstLoss;
  // Hidden at every opening of the bracket.
  ObjectRef startSecondMatchAfterFirstWininTournament, getRewardAfterFirstLoseinTournament,
      getRewardAfterSecondWininTournament, getRewardAfterSecondLoseinTournament;
  // Tiers 1 to 3, then the marker common to all tiers.
  std::vector<ObjectRef> inProgressTournament;

  void awake() override;

  // --- keys and entry ---------------------------------------------------------------------------
  void resetTournamentMode();
  void Tournament_1() { tierButton(1); }
  void Tournament_2() { tierButton(2); }
  void Tournament_3() { tierButton(3); }
  void tournamentCheck();
  void getRewardClaimTournament();
  pg::Routine getRewardClaimTournamentNum();

  // The menu's tournament screens.
  void startTournament();
  void chooseCountryOpen();
  void chooseCountryClose();
  void pickCountry(pg::GameObject* button);
  void tournamentAccepted();
  void cancelTournamentMode();
  pg::Routine cancelTournamentModeNum();
  void startTournament2() { startMatch(1); }
  void startTournament3() { startMatch(2); }
  pg::Routine startTournamentNum();

  // --- the bracket --------------------------------------------------------------------------------
  void FixturOpen();
  void FixturStarting();
  void FixturClose();
  pg::Routine tournamentStart_Stage1();
  pg::Routine tournamentStart_Stage2();
  pg::Routine flagMove1UpLeft(pg::GameObject* flag) { return flagToSemiFinal(flag); }
  pg::Routine flagMove1UpRight(pg::GameObject* flag) { return flagToSemiFinal(flag); }
  pg::Routine flagMove1UpLeftWinFirst(pg::GameObject* flag) { return flagToFinal(flag, -29.5f); }
  pg::Routine flagMove1UpRightWinFirst(pg::GameObject* flag) { return flagToFinal(flag, 28.0f); }
  pg::Routine flagMoveWin1(pg::GameObject* flag) { return flagToChampion(flag, 127.0f); }
  pg::Routine flagMoveWin2(pg::GameObject* flag) { return flagToChampion(flag, 70.0f); }
  pg::Routine flagMoveWin3(pg::GameObject* flag) { return flagToChampion(flag, -70.0f); }
  pg::Routine flagMoveWin4(pg::GameObject* flag) { return flagToChampion(flag, -128.0f); }

  // What the bracket offers once its moves are done, and the prize it computed
  // at its last opening (none before a result is due).
  enum class Offer { None, Match1, Match2, Reward };
  Offer offer() const;
  std::optional<int> offeredPrize() const { return offeredPrize_; }

  // The level, fee, award, runner-up prize and completion keys of a tier; null outside 1 to 3.
  struct TierRow {
    int level;
    const char* feeKey;
    const char* awardKey;
    const char* runnerUpKey;
    const char* completedKey;
  };
  static const TierRow* tierRow(int tier);
  // The three opponents, each a list index 0 to 15 unlike the person's and the earlier ones.
  static constexpr int kDrawnCountries = 16;

 private:
  MenuController* menu() const;
  void tierButton(int tier);
  void startMatch(int row);
  void pickerButtonsShown(bool picking);
  void scrollGamesTo(float value);
  void openFaded(pg::GameObject* panel, float seconds);
  void closeFaded(pg::GameObject* panel, float seconds);
  void setFlagSprite(size_t row, const std::string& code);
  void stopBracketRoutines();
  void showPrize(pg::GameObject* label, int amount);
  pg::Routine flagToSemiFinal(pg::GameObject* flag);
  pg::Routine flagToFinal(pg::GameObject* flag, float x);
  pg::Routine flagToChampion(pg::GameObject* flag, float x);
  void moveFlag(pg::GameObject* flag, float x, float y, float seconds);

  std::optional<int> offeredPrize_;
};

}  // namespace game
