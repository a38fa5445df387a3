// The online ladder's panels of the classic game's controller: one table row
// per panel, opened and closed the same way, and the back key on them.
#include <array>

#include "classic_soccer/MainScript.h"
#include "online/ApiClass_.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

// The panel and flag are pointers to members, so a single constexpr table holds no object
// addresses and works on whichever MainScript openOnlinePanel and closeOnlinePanel apply it to
// with this->*. Most of these flags also appear in the back key's rows, which is how a press
// learns that a panel is open.
struct OnlinePanelRow {
  pg::Ref<pg::GameObject> MainScript::*panel;
  const char* faded;  // the object faded in and out; nullptr: the panel itself
  bool MainScript::*flag;
  float fadeSeconds;
};

// The values index kOnlinePanels, so both lists must stay in the same order: kBigBoard is 8 and
// picks the ninth row. A panel inserted in one list and not at the same place in the other would
// make the later names open their neighbours.
enum OnlinePanel {
  kOnlineMenu,
  kFullBoard,
  kConnectionError,
  kFirstConnectionError,
  kServerError,
  kRegistration,
  kRooms,
  kSearch,
  kBigBoard,
  kRematch,
  kNetProblem
};

// The search and big board rows share one panel object and one faded name and differ only in their
// flag, so closing either fades the object the other uses. The row count is written out: too many
// rows fail to compile, while a count larger than the rows given would leave null member pointers
// at the end.
constexpr std::array<OnlinePanelRow, 11> kOnlinePanels{{
    {&MainScript::MuliplayerMenuPanel, "MultiplayerPanel", &MainScript::multiplayerOpenFlag, 0.3f},
    {&MainScript::leaderBoardFullPanel, "LeaderBoardFull", &MainScript::leaderBoardFullFlag, 0.2f},
    {&MainScript::networkErrorPanelObj, "networkErrorPanel", &MainScript::connectionErrorOpenFlag, 0.3f},
    {&MainScript::firstnetworkErrorPanelObj, "firstnetworkErrorPanel", &MainScript::firstconnectionErrorOpenFlag, 0.3f},
    {&MainScript::ServerErrorOccurredObj, "ServerErrorOccurred", &MainScript::serverErrorOccurred, 0.3f},
    {&MainScript::firstRegisterScreenPanel, nullptr, &MainScript::firstRegistertoMultiplayer, 0.3f},
    {&MainScript::joinRoomPanelObj, "joinRoomPanel", &MainScript::joinRoomFlag, 0.3f},
    {&MainScript::startingMultiplayerMatchObj, "startingMultiplayerMatch", &MainScript::inMultiOppSearching, 0.3f},
    {&MainScript::startingMultiplayerMatchObj, "startingMultiplayerMatch", &MainScript::inBigLeaderBoardFlag, 0.3f},
    {&MainScript::MultiRematchRequestPanel, "RematchRequestPanel", &MainScript::multiRematchRequestFlag, 0.2f},
    {&MainScript::netProblemDetectedPanel, "netProblemDetected", &MainScript::netProblemDetectFlag, 0.2f},
}};

// The back key closes the first open panel of this list.
ApiClass_* onlineClient(pg::Scene& s) {
  // Gives null when there is no Online Root in the scene. The callers test for that, so the panels
  // still open and close without a client and only the request to it is skipped.
  auto* o = s.find("Online Root");
  return o ? o->getComponent<ApiClass_>() : nullptr;
}

}  // namespace

// The strings are the keys by which a routine is started by name, so renaming a method must leave
// its string as it is unless the callers change too.
void MainScript::addOnlineEntries(pg::RoutineTable& t) {
  using M = MainScript;
  // A braced list hands out const elements, so e is a copy on purpose: the move below then takes
  // from that copy. It also means that every pg::entry here must yield the same type.
  for (auto e : {pg::entry("MuliplayerMenuIn", &M::MuliplayerMenuIn), pg::entry("MuliplayerMenuOut", &M::MuliplayerMenuOut),
                 pg::entry("leaderBoardFullMenuIn", &M::leaderBoardFullMenuIn),
                 pg::entry("leaderBoardFullMenuOut", &M::leaderBoardFullMenuOut),
                 pg::entry("connectionErrorFirstIn", &M::connectionErrorFirstIn),
                 pg::entry("connectionErrorFirstOut", &M::connectionErrorFirstOut),
                 pg::entry("firstconnectionErrorFirstIn", &M::firstconnectionErrorFirstIn),
                 pg::entry("firstconnectionErrorFirstOut", &M::firstconnectionErrorFirstOut),
                 pg::entry("serverErrorOccurredFirstIn", &M::serverErrorOccurredFirstIn),
                 pg::entry("serverErrorOccurredFirstOut", &M::serverErrorOccurredFirstOut),
                 pg::entry("firstRegisterOpen", &M::firstRegisterOpen),
                 pg::entry("firstRegisterClose", &M::firstRegisterClose),
                 pg::entry("openRoomsButtonIn", &M::openRoomsButtonIn),
                 pg::entry("openRoomsButtonOut", &M::openRoomsButtonOut),
                 pg::entry("openRoomsButtonOutMulti", &M::openRoomsButtonOutMulti),
                 pg::entry("openStartMatchButtonIn", &M::openStartMatchButtonIn),
                 pg::entry("openStartMatchButtonOut", &M::openStartMatchButtonOut),
                 pg::entry("openBigLeaderBoardButtonIn", &M::openBigLeaderBoardButtonIn),
                 pg::entry("openBigLeaderBoardButtonOut", &M::openBigLeaderBoardButtonOut),
                 pg::entry("RematchRequestMenuIn", &M::RematchRequestMenuIn),
                 pg::entry("RematchRequestMenuOut", &M::RematchRequestMenuOut),
                 pg::entry("netProblemMenuIn", &M::netProblemMenuIn),
                 pg::entry("netProblemMenuOut", &M::netProblemMenuOut),
                 pg::entry("findMatchRoom1", &M::findMatchRoom1),
                 pg::entry("updateMultiPanel", &M::updateMultiPanel)})
    t.push_back(std::move(e));
  // The entries for the end of a match are chained on here, so one call registers both groups.
  addOnlineEndEntries(t);
}

// The row is not range checked, so pass only OnlinePanel values.
void MainScript::openOnlinePanel(int row) {
  const OnlinePanelRow& r = kOnlinePanels[row];
  pg::GameObject* panel = (this->*r.panel).get();
  // Activation comes before the fade, so the fade has an active object to work on. With a null
  // panel this step is skipped but the flag below is still set, and the back key then treats the
  // panel as open.
  if (panel) panel->setActive(true);
  this->*r.flag = true;
  // The registration row has no name to fade by, so its transition runs straight on the panel
  // object and needs it to be non-null.
  if (r.faded)
    fade(r.faded, 1, r.fadeSeconds);
  else if (panel)
    pg::AlphaTransition::begin(*panel, r.fadeSeconds, 1);
}

// The flag drops at once, before the fade has run, so a back press during the fade no longer
// matches this panel and goes on to the rows below it.
void MainScript::closeOnlinePanel(int row) {
  const OnlinePanelRow& r = kOnlinePanels[row];
  pg::GameObject* panel = (this->*r.panel).get();
  this->*r.flag = false;
  if (r.faded)
    fade(r.faded, 0, r.fadeSeconds);
  else if (panel)
    pg::AlphaTransition::begin(*panel, r.fadeSeconds, 0);
  // Nothing above deactivates the panel; it is handed over here once the fade has been started.
  // The pointer may be null, as only the fade above is guarded.
  startPanelDeaktif(panel);
}

void MainScript::MuliplayerMenuIn() { openOnlinePanel(kOnlineMenu); }
void MainScript::MuliplayerMenuOut() { closeOnlinePanel(kOnlineMenu); }
void MainScript::leaderBoardFullMenuIn() {
  openOnlinePanel(kFullBoard);
  // The board is opened first and then asked to fill from the client, so the panel appears even
  // when no client is found.
  if (auto* online = onlineClient(scene())) online->LeaderBoardFullStart();
}
void MainScript::leaderBoardFullMenuOut() { closeOnlinePanel(kFullBoard); }
void MainScript::connectionErrorFirstIn() { openOnlinePanel(kConnectionError); }
// The way out of a lost connection is a fresh scene, loaded by its name so
// that it does not depend on where the scene sits in the build table.
void MainScript::connectionErrorFirstOut() { engine().scenes().loadScene("ClassicSoccer"); }
void MainScript::firstconnectionErrorFirstIn() { openOnlinePanel(kFirstConnectionError); }
void MainScript::firstconnectionErrorFirstOut() { closeOnlinePanel(kFirstConnectionError); }
void MainScript::serverErrorOccurredFirstIn() { openOnlinePanel(kServerError); }
void MainScript::serverErrorOccurredFirstOut() { closeOnlinePanel(kServerError); }
void MainScript::firstRegisterOpen() { openOnlinePanel(kRegistration); }
void MainScript::firstRegisterClose() {
  closeOnlinePanel(kRegistration);
  // backKey tests this flag before it starts the quit countdown, so once registration is closed a
  // press at the menu can reach the quit panel again.
  escCanClickable = true;
}

// --- rooms, search, rematch and the network dialog -------------------------------------------------------

namespace {
// The ladder's screens need the verified connection; without it the connection error shows.
bool connected(MainScript& m) {
  // The check has a side effect: any value other than exactly "NetVerified" opens the connection
  // error panel before false comes back. Callers therefore just return on false and must not show
  // an error of their own.
  if (m.prefs().getString("netStatus_") == "NetVerified") return true;
  m.connectionErrorFirstIn();
  return false;
}
}  // namespace

// The check runs before anything is closed, so without a verified connection the multiplayer menu
// stays as it was beneath the error.
void MainScript::openRoomsButtonIn() {
  if (!connected(*this)) return;
  MuliplayerMenuOut();
  openOnlinePanel(kRooms);
  if (auto* online = onlineClient(scene())) online->getHourlyOnlineCount();
}
// Leaving the rooms by button or back key brings the multiplayer menu back;
// openRoomsButtonOutMulti closes the rooms alone, for leaving them without returning to that menu.
void MainScript::openRoomsButtonOut() {
  MuliplayerMenuIn();
  openRoomsButtonOutMulti();
}
void MainScript::openRoomsButtonOutMulti() {
  // closeOnlinePanel never activates a panel, so this makes sure the fade out has an active one.
  if (joinRoomPanelObj) joinRoomPanelObj->setActive(true);
  closeOnlinePanel(kRooms);
}
void MainScript::openStartMatchButtonIn() {
  if (!connected(*this)) return;
  openOnlinePanel(kSearch);
}
void MainScript::openStartMatchButtonOut() { closeOnlinePanel(kSearch); }
void MainScript::openBigLeaderBoardButtonIn() {
  if (!connected(*this)) return;
  openOnlinePanel(kBigBoard);
}
void MainScript::openBigLeaderBoardButtonOut() { closeOnlinePanel(kBigBoard); }

// One request per match, and it is always declined.
void MainScript::RematchRequestMenuIn() {
  // The flag works as a one-shot: the first call that finds it true opens the panel and clears it
  // below, and further calls return here until something sets it again.
  if (!multiRematchSpamFlag) return;
  openOnlinePanel(kRematch);
  if (auto* online = onlineClient(scene())) online->MultiRematchRequestIncoming();
  multiRematchSpamFlag = false;
  // These are the same objects that MultiEnds_InFunction switches on with the result panel; empty
  // slots are skipped.
  for (auto& d : dummiesForMPEnd)
    if (d) d->setActive(false);
}
void MainScript::RematchRequestMenuOut() { closeOnlinePanel(kRematch); }
void MainScript::netProblemMenuIn() { openOnlinePanel(kNetProblem); }
void MainScript::netProblemMenuOut() { closeOnlinePanel(kNetProblem); }
void MainScript::findMatchRoom1() { connected(*this); }

}  // namespace game
