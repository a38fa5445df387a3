/*
 * Declares the component that owns the screen's object references and offers one method per banner
 * or pop-up. References for the four seats sit in fixed arrays or in one list per player, so a
 * seat index picks the entry to change. Methods that take a callback give the caller a way to
 * continue the game afterwards, while the update methods and setPlayerName return nothing and take
 * none.
 */
#pragma once
// The party board's screen: a panel per seat (name, keys, trophies, moves),
// and the banners and pop-ups that pace the game, each shown through one
// timed routine that waits, shows the panel a while, hides it and calls back.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pg {
class GameObject;
class Label;
class Widget;
}  // namespace pg

namespace game {

class UIController : public pg::Behaviour {
 public:
  PG_COMPONENT(UIController)

  using Objects = std::vector<pg::Ref<pg::GameObject>>;
  using Labels = std::vector<pg::Ref<pg::Label>>;

  // Four entries exist whatever player count initialize is given.
  std::array<pg::Ref<pg::GameObject>, 4> playerUIs;
  std::array<pg::Ref<pg::Label>, 4> playerTrophies, playerKeys, playerMoves;
  std::vector<pg::Ref<pg::Widget>> player1Backgrounds, player2Backgrounds, player3Backgrounds, player4Backgrounds;
  Labels player1NameTexts, player2NameTexts, player3NameTexts, player4NameTexts;
  pg::Ref<pg::GameObject> resultUI;
  std::array<pg::Ref<pg::GameObject>, 4> playerResults;
  std::array<pg::Ref<pg::Label>, 4> resultTexts, keys;
  std::array<pg::Ref<pg::GameObject>, 4> playerTurns, playerWins;
  pg::Ref<pg::GameObject> darken, startPanel, minigamePopup;
  pg::Ref<pg::GameObject> trophyEarn, keyEarn, rerollEarn, deathPanel, needMoreKeys;
  Objects startTexts, TurnTexts, KeyTexts, WinnerTexts, NotEnoughKeyTexts, ThropyEarnedTexts, YouDiedTexts,
      ReRollTexts, MiniGameTexts;

  void start() override;
  void setLanguageTexts(const std::string& language);

  // Callback and panel are taken by value, so the suspended routine holds its own copies and the
  // caller's may go out of scope.
  pg::Routine waitAndContinue(float waitBefore, float waitFor, std::function<void()> callback,
                              pg::Ref<pg::GameObject> turnOff);
  void showStartPanel(std::function<void()> callback);
  void showPlayerTurn(int playerIndex, std::function<void()> callback);
  void minigameUI(std::function<void()> callback);
  void showReward(int kind, std::function<void()> callback);
  void sufficientKey(std::function<void()> callback);
  void showWinner(int playerIndex);
  void updateMove(int playerIndex, int moveCount);
  void updateKeyCounts();
  void setPlayerName(int playerIndex, const std::string& name);
  // Static, so a rank can be turned into text without a controller at hand.
  static std::string RankIntToString(int rank);
  void showResults(std::function<void()> callback, const std::vector<int>& order, const std::vector<int>& awards);
  void initialize(int playerCount, const std::array<pg::Color, 4>& colors);

  void remapReferences(const pg::CloneMap& map) override;

 private:
  void wait(float waitBefore, float waitFor, std::function<void()> callback, pg::GameObject* turnOff);
  // The name labels are four separate lists, not an array, so an index has to be mapped to one of
  // them; the result points at the member itself.
  Labels* nameTexts(int playerIndex);
};

}  // namespace game
