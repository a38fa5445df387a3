// The end of a ladder match: its result panel with the two columns, the next
// match in the same room, leaving, and quitting a match under way.
#include <array>
#include <string>

#include "classic_soccer/MainScript.h"
#include "classic_soccer/effectController.h"
#include "online/ApiClass_.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace game {

namespace {

// Each of the two online sources has its own copy of this lookup in an unnamed namespace, so the
// two can't clash at link time, but a change to the object's name must be made in both.
ApiClass_* client(pg::Scene& s) {
  auto* o = s.find("Online Root");
  return o ? o->getComponent<ApiClass_>() : nullptr;
}

// The end panel's columns: the left one is the blue team's, the right one the red team's.
struct EndColumn {
  const char* goals;
  // Every text exists twice, as a label and a second one whose name ends in S.
  // MultiEnds_InFunction writes the same string to both, so a change to one must reach the other.
  std::array<const char*, 2> nicks, ladders;
};
constexpr EndColumn kLeftColumn{"LeftLastStatusEndMatch",
                                {"EndMultiLeftNickSearchingPlayer_mp", "EndMultiLeftNickSearchingPlayer_mpS"},
                                {"EndMultiLeftRank_mp", "EndMultiLeftRank_mpS"}};
constexpr EndColumn kRightColumn{"RightLastStatusEndMatch",
                                 {"EndMultiRightNickSearchingPlayer_mp", "EndMultiRightNickSearchingPlayer_mpS"},
                                 {"EndMultiRightRank_mp", "EndMultiRightRank_mpS"}};
// The bracketed codes are colour markup inside the label text. With a score of 120, a win shows
// 120 followed by a green + 25. The suffix is display only; no score is changed by it.
constexpr const char* kWonSuffix = "[00ff00] + 25[-]";
constexpr const char* kLostSuffix = "[ff0000] - 25[-]";

struct Outcome {
  const char* status;
  pg::Color statusColour, background;
};
const Outcome kVictory{"VICTORY", pg::Color(0, 1, 0, 1), pg::Color::rgb255(39, 236, 23)};
const Outcome kDefeat{"DEFEAT", pg::Color(1, 0, 0, 1), pg::Color::rgb255(233, 22, 22)};

// Gold the next match of each room asks for before it enters the room again.
constexpr std::array<int, 3> kNextMatchGold{100, 300, 1000};

// Inactive objects are searched too, and a missing object or widget is passed over silently, so a
// misspelt name shows only as a colour that doesn't change.
void colour(pg::Scene& s, const char* name, pg::Color c) {
  auto* o = s.findIncludingInactive(name);
  if (auto* w = o ? o->getComponent<pg::Widget>() : nullptr) w->color = c;
}

}  // namespace

void MainScript::addOnlineEndEntries(pg::RoutineTable& t) {
  using M = MainScript;
  for (auto e : {pg::entry("MultiGoNextMatch", &M::MultiGoNextMatch),
                 pg::entry("MultiEnds_OutFunction", &M::MultiEnds_OutFunction),
                 pg::entry("quitInMultiplayerGame", &M::quitInMultiplayerGame)})
    t.push_back(std::move(e));
}

// winnerTeam uses the same coding as currentSide: 1 is the blue team on the left, 0 the red team
// on the right. With winnerTeam 1, a player on side 1 sees VICTORY and their own data on the left;
// a player on side 0 sees DEFEAT and their own data on the right.
void MainScript::MultiEnds_InFunction(int winnerTeam) {
  pg::logLine("online: MultiEnds_InFunction(", winnerTeam, ")");
  auto* online = client(scene());
  if (online) online->endGameFunction(false);
  if (MultiEndGamePanel) MultiEndGamePanel->setActive(true);
  for (auto& d : dummiesForMPEnd)
    if (d) d->setActive(true);
  fade("MultiEndGamePanel", 1, 0.7f);
  backButtonOutFunction();

  const int side = prefs().getInt("currentSide");
  // By now the panel is already showing and the client has been told of the end; an unknown side
  // only leaves the texts and colours untouched.
  if (side != 0 && side != 1) return;
  const bool won = winnerTeam == side;
  const Outcome& o = won ? kVictory : kDefeat;
  for (const char* name : {"MpEndStatusText_", "MpEndStatusText_S"}) setLabel(name, o.status);
  colour(scene(), "MpEndStatusText_", o.statusColour);
  colour(scene(), "EndMultiplayerMatchBackground_", o.background);
  setLabel(kLeftColumn.goals, std::to_string(blueTeamScore));
  setLabel(kRightColumn.goals, std::to_string(redTeamScore));

  // The scores before the match, with the change the result brings.
  const EndColumn& own = side == 1 ? kLeftColumn : kRightColumn;
  const EndColumn& other = side == 1 ? kRightColumn : kLeftColumn;
  // Without a client the score falls back to 0, so a lost match reads 0 followed by a red - 25.
  const std::string ownLadder =
      (online ? std::to_string(online->myCurrentlyScore) : std::string("0")) + (won ? kWonSuffix : kLostSuffix);
  std::string otherNick, otherLadder;
  if (online) {
    // The cast turns a negative index such as -1 into a huge number, which fails the bounds tests
    // below. Names and scores are tested apart, since nothing here ensures the two lists are
    // equally long.
    const auto drawn = static_cast<size_t>(online->selectedOpponentHomeArrayId);
    if (drawn < online->opponentName.size()) otherNick = online->opponentName[drawn];
    if (drawn < online->opponentScores.size()) otherLadder = online->opponentScores[drawn];
  }
  // The opponent gets the opposite change. If no score was found, the suffix stands alone.
  otherLadder += won ? kLostSuffix : kWonSuffix;
  for (size_t i = 0; i < 2; ++i) {
    setLabel(own.nicks[i], prefs().getString("myUserNickName"));
    setLabel(own.ladders[i], ownLadder);
    setLabel(other.nicks[i], otherNick);
    setLabel(other.ladders[i], otherLadder);
  }
}

void MainScript::MultiGoNextMatch() {
  if (OnlinePanel) OnlinePanel->setActive(true);
  int room = 0;
  const std::string joined = prefs().getString("lastJoinedRoomId");
  // Only the exact strings 1, 2 and 3 are accepted, so "3" gives 3 and index 2 in the gold table,
  // while an empty or other value leaves 0 and ends the method before the table is read.
  if (joined == "1" || joined == "2" || joined == "3") room = joined[0] - '0';
  if (room == 0) return;
  // The limit itself is enough: room 2 needs 300, so 299 opens the gold panel and 300 goes on.
  // Returning here leaves the result panel up, and no gold is taken in this method.
  if (prefs().getInt("currentGold_") < kNextMatchGold[static_cast<size_t>(room - 1)]) {
    inGoldPanelOpen();
    return;
  }
  for (auto& d : dummiesForMPEnd)
    if (d) d->setActive(false);
  returnMenuinGame();
  backButtonInFunction();
  auto* online = client(scene());
  if (online) online->updateLastInfoStatus();
  fade("MultiEndGamePanel", 0, 0.3f);
  startPanelDeaktif(MultiEndGamePanel.get());
  // The client is tested this late so that the result panel is put away even without one; only
  // entering the room depends on it.
  if (!online) return;
  room == 1 ? online->mpRoom_1() : room == 2 ? online->mpRoom_2() : online->mpRoom_3();
}

// The teardown matches MultiGoNextMatch, but no room is entered, and escCanClickable is set so
// that the back key can start the quit countdown again at the menu.
void MainScript::MultiEnds_OutFunction() {
  for (auto& d : dummiesForMPEnd)
    if (d) d->setActive(false);
  escCanClickable = true;
  returnMenuinGame();
  backButtonInFunction();
  fade("MultiEndGamePanel", 0, 0.3f);
  if (auto* online = client(scene())) online->startFake();
  startPanelDeaktif(MultiEndGamePanel.get());
}

// A goal sequence under way keeps the match; otherwise leaving counts as a 0 to 5 loss.
void MainScript::quitInMultiplayerGame() {
  if (!canGoal) return;
  // True marks a player leaving a match under way; MultiEnds_InFunction passes false for a match
  // that ran to its end.
  if (auto* online = client(scene())) online->endGameFunction(true);
  returnMenuinGame();
  areyousureexitButtonOut();
  if (auto* effects = scene().findComponent<effectController>()) effects->PlayClick();
}

}  // namespace game
