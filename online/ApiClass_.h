#pragma once
// The online ladder's client, on "Online Root" of the classic soccer scene:
// the request core every ladder request goes through, the device's identity
// and request token, connecting, the nickname registration, the ladder
// summary, the small leader board and the full leader board's pages.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/web/Json.h"

namespace pg {
class GameObject;
class HttpRequest;
}  // namespace pg

namespace game {

class MainScript;
struct LadderParam;

// The nickname rule of the registration screen: not empty, not the hint, at
// most 16 characters (UTF-16 units).
bool acceptableNickname(const std::string& nickname);
inline constexpr const char* kNicknameHint = "Enter a Nickname";

class ApiClass_ : public pg::Behaviour {
 public:
  PG_COMPONENT(ApiClass_)
  const pg::RoutineTable* routineTable() const override;

  // --- screens of the connection and registration ----------------------------------
  pg::Ref<pg::GameObject> okButtonRed, okButtonGreen;
  pg::Ref<pg::GameObject> connectServerLabel, connecttedServerLabel;
  pg::Ref<pg::GameObject> nicknameField;
  pg::Ref<pg::GameObject> validBar, validLabel;
  pg::Ref<pg::GameObject> OnlineRootPanel, ConnectingToserverPanel, RegisterScreenPanel, LoggingScreenPanel;

  // --- ladder summary and the small leader board ---------------------------------------
  pg::Ref<pg::GameObject> whichSeason, howManyDaysLeft, myNick, myWinCount, myLossCount, myinfoPoint, myinfoRanking;
  std::vector<pg::Ref<pg::GameObject>> nick_, puan_;  // seven rows each

  // --- the full leader board --------------------------------------------------------------
  pg::Ref<pg::GameObject> LPage;
  std::vector<pg::Ref<pg::GameObject>> Lobjs, LNobjs, LSobjs, LWobjs, LLobjs;  // ten rows each

  int lastPage = 0, myCurrentlyRank = 0, myCurrentlyScore = 0, currentPage = 0;
  bool spamFlag = true;        // the OK button may be used (cleared for 0.75 s after a press)
  bool permissionFlag = true;  // no registration attempt is pending
  bool doesRegisterRequired = false;

  void awake() override;
  void update() override;

  // --- the request core --------------------------------------------------------------------
  // Sends the action with its parameters and the stored token, the reply going
  // to the handler of that name. Returns the request's number (0: not sent).
  uint64_t sendLadder(const std::string& action, const std::vector<LadderParam>& params, const std::string& handler);
  // One try of a request; a failed try starts the next, up to three.
  pg::Routine getRequest(std::string address, float elapsed, bool timedOut, std::string handler, int tryNumber,
                         uint64_t requestId);
  static std::string ComputeHash(const std::string& text);

  // --- connecting and registration ----------------------------------------------------------
  void startFake();
  void tryRegisterUsername();
  void regButtonEnabled();
  void regButtonDisabled();
  pg::Routine panelDeaktif(pg::GameObject* panel);
  pg::Routine connectLabelChanger();
  pg::Routine connectedLabelChanger();
  pg::Routine connectServerCheck();
  pg::Routine loginScreenChange();
  pg::Routine loginScreenChangeDone();
  pg::Routine checkingnum();
  pg::Routine validUserNameTest();
  pg::Routine spamFlagChange();
  pg::Routine successRegisterEnd();
  // The unattended start ("classicSoccer.autoStart" "online"): waits for the
  // network check, connects, registers "online.nickname" when asked to.
  pg::Routine autoOnline();
  pg::Routine autoRoomMatch();

  // --- ladder information and the full board's pages ------------------------------------------
  void updateLastInfoStatus();
  void LeaderBoardFullStart();
  void LeaderBoardFullStartNext();
  void LeaderBoardFullStartPrev();

  // --- reply handlers, started by name with the parsed reply ------------------------------------
  pg::Routine firstRegistrationForRegister(pg::Json reply);
  pg::Routine firstRegistrationForLogin(pg::Json reply);
  pg::Routine userNickNameRegistration(pg::Json reply);
  pg::Routine leaderBoard(pg::Json reply);
  pg::Routine leaderBoard_2(pg::Json reply);
  pg::Routine getMyInfo(pg::Json reply);
  pg::Routine getMyInfo_2(pg::Json reply);
  pg::Routine getSeasonInfo(pg::Json reply);
  pg::Routine givePenaltyForLeavers(pg::Json reply);
  pg::Routine FullleaderBoard(pg::Json reply);
  pg::Routine lead_2(pg::Json reply);
  pg::Routine changeNickNameUser(pg::Json reply);
  pg::Routine mailRegister(pg::Json reply);
  pg::Routine testdatapost(pg::Json reply);

  // --- the match: rooms, opponents, start and result ---------------------------------------------
  int oppCount = 0;
  std::vector<std::string> opponentId, opponentName, opponentScores;
  int selectedOpponentHomeArrayId = 0;
  pg::Ref<pg::GameObject> ONLINECOUNT_1, ONLINECOUNT_2, ONLINECOUNT_3;
  int ONLINECOUNT_1int = 0, ONLINECOUNT_2int = 0, ONLINECOUNT_3int = 0;

  void getHourlyOnlineCount();
  void mpRoom_1() { enterRoom(1); }
  void mpRoom_2() { enterRoom(2); }
  void mpRoom_3() { enterRoom(3); }
  pg::Routine multiMatchStarting(int candidates);
  void endGameFunction(bool isnormal);

  pg::Routine getHourlyOnlineCountNum_1(pg::Json reply) { return onlineCountReply(std::move(reply), 1); }
  pg::Routine getHourlyOnlineCountNum_2(pg::Json reply) { return onlineCountReply(std::move(reply), 2); }
  pg::Routine getHourlyOnlineCountNum_3(pg::Json reply) { return onlineCountReply(std::move(reply), 3); }
  pg::Routine getOpponentUsers(pg::Json reply);
  pg::Routine startGameApi(pg::Json reply);
  pg::Routine endGameApi(pg::Json reply);

  // The drawn opponent's id; empty before a list was accepted.
  std::string drawnOpponentId() const;
  // Whether the started match has been accepted by the ladder and waits for its reveal.
  bool matchAccepted() const { return matchAccepted_; }

  // Requests sent and not yet answered or given up.
  int requestsInFlight() const { return inFlight_; }

  // --- the search panel and reveal, the rematch dialog and the network watch ----------------------
  // (ApiClass_Reveal.cpp, ApiClass_Network.cpp)
  std::vector<pg::Ref<pg::GameObject>> dummiesForMP;
  pg::Ref<pg::GameObject> endDummyBlue1, endDummyBlue2, endDummyRed1, endDummyRed2;
  pg::Ref<pg::GameObject> netProblemDetectedLabel, netProblemDetectedCounter, netProblemResultLabel,
      netProblemDetectedBackButton;
  pg::Ref<pg::GameObject> RematchRequestLabel, RematchRequestCounter, RematchResultLabel, RematchRequestBackButton,
      RematchRequestButton;

  pg::Routine searchingPlayerText();
  pg::Routine playerFoundText();
  pg::Routine matchStartingText();
  void resetAllData();
  void MultiRematchRequestIncoming();
  pg::Routine MultiRematchRequestIncomingNum();
  void RematchRequestCanceledButton();

  void startnetworkControl();
  void stopnetworkControl();
  pg::Routine networkControl();
  void netproblemDetected(float lastTimeScale, bool isMine);
  pg::Routine netProblemDetectedNumMine(float lastTimeScale);
  pg::Routine netProblemDetectedNumOpp(float lastTimeScale) { return netProblemDialog(lastTimeScale); }
  // The disconnection's back button: the match is reported as left and the menu returns.
  void netProblemBackButton();
  static void addMatchEntries(pg::RoutineTable& table);

 private:
  MainScript* mainScript();
  bool netVerified();
  std::string nicknameText();
  void setText(pg::GameObject* object, const std::string& text);
  void setTextOf(const char* name, const std::string& text);
  void fadeNamed(const char* name, float alpha, float seconds);
  void colourNamed(const char* name, pg::Color colour, float seconds);
  bool startReplyHandler(const std::string& handler, pg::Json reply);
  void requestGaveUp(const std::string& handler);
  void connectionFailed();
  void registrationRefused();
  void sendOpenGame(const std::string& identity, const std::string& handler);
  pg::Routine connectionReply(pg::Json reply, bool animate);
  pg::Routine boardReply(pg::Json reply, bool logged);
  pg::Routine myInfoReply(pg::Json reply, bool full);
  pg::Routine logOnlyReply(pg::Json reply, const char* ok, const char* failed, const char* extraMember);
  void sendFullBoardPage(int page);
  void takeOverFrom(ApiClass_& older);
  void enterRoom(int room);
  pg::Routine onlineCountReply(pg::Json reply, int room);
  int& roomCount(int room);
  void startRefused(const char* why);
  void roomsAgain();
  // Own side and the opponent's half of the search panel, and the figures' uniforms.
  void beginSearch();
  pg::Routine revealOpponent();
  enum class OwnFigures { Straight, Crossed, Kept };
  void showOwnSide(OwnFigures figures);
  void showCandidate(size_t i, bool ownColourSet);
  void dressFigure(const char* figure, bool redSet, int uniform);
  void dressFigure(pg::GameObject* figure, bool redSet, int uniform);
  void dressMatchFigures();
  int opponentUniform(int which, size_t candidate);
  void setMatchLabels(bool blue, const std::string& nick, const std::string& score, bool withMatchName);
  pg::Routine netProblemDialog(float lastTimeScale);
  void showNetLabels(bool counting);
  float frozenTimeScale_ = 1;

  uint64_t nextRequestId_ = 1;
  uint64_t replyRequestId_ = 0;       // the request whose reply a handler is reading
  uint64_t latestFullBoardRequest_ = 0;
  int inFlight_ = 0;
  std::string lastNickname_;
  int feeTaken_ = 0;  // the gold charged for the match being set up, refunded if it cannot start
  bool matchAccepted_ = false;
};

}  // namespace game
