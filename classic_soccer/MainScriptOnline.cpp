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

struct OnlinePanelRow {
  pg::Ref<pg::GameObject> MainScript::*panel;
  const char* faded;  // the object faded in and out; nullptr: the panel itself
  bool MainScript::*flag;
  float fadeSeconds;
};

enum OnlinePanel { kOnlineMenu, kFullBoard, kConnectionError, kFirstConnectionError, kServerError, kRegistration };

constexpr std::array<OnlinePanelRow, 6> kOnlinePanels{{
    {&MainScript::MuliplayerMenuPanel, "MultiplayerPanel", &MainScript::multiplayerOpenFlag, 0.3f},
    {&MainScript::leaderBoardFullPanel, "LeaderBoardFull", &MainScript::leaderBoardFullFlag, 0.2f},
    {&MainScript::networkErrorPanelObj, "networkErrorPanel", &MainScript::connectionErrorOpenFlag, 0.3f},
    {&MainScript::firstnetworkErrorPanelObj, "firstnetworkErrorPanel", &MainScript::firstconnectionErrorOpenFlag, 0.3f},
    {&MainScript::ServerErrorOccurredObj, "ServerErrorOccurred", &MainScript::serverErrorOccurred, 0.3f},
    {&MainScript::firstRegisterScreenPanel, nullptr, &MainScript::firstRegistertoMultiplayer, 0.3f},
}};

// The back key closes the first open panel of this list.
ApiClass_* onlineClient(pg::Scene& s) {
  auto* o = s.find("Online Root");
  return o ? o->getComponent<ApiClass_>() : nullptr;
}

}  // namespace

void MainScript::addOnlineEntries(pg::RoutineTable& t) {
  using M = MainScript;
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
                 pg::entry("firstRegisterClose", &M::firstRegisterClose)})
    t.push_back(std::move(e));
}

void MainScript::openOnlinePanel(int row) {
  const OnlinePanelRow& r = kOnlinePanels[row];
  pg::GameObject* panel = (this->*r.panel).get();
  if (panel) panel->setActive(true);
  this->*r.flag = true;
  if (r.faded)
    fade(r.faded, 1, r.fadeSeconds);
  else if (panel)
    pg::AlphaTransition::begin(*panel, r.fadeSeconds, 1);
}

void MainScript::closeOnlinePanel(int row) {
  const OnlinePanelRow& r = kOnlinePanels[row];
  pg::GameObject* panel = (this->*r.panel).get();
  this->*r.flag = false;
  if (r.faded)
    fade(r.faded, 0, r.fadeSeconds);
  else if (panel)
    pg::AlphaTransition::begin(*panel, r.fadeSeconds, 0);
  startPanelDeaktif(panel);
}

void MainScript::MuliplayerMenuIn() { openOnlinePanel(kOnlineMenu); }
void MainScript::MuliplayerMenuOut() { closeOnlinePanel(kOnlineMenu); }
void MainScript::leaderBoardFullMenuIn() {
  openOnlinePanel(kFullBoard);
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
  escCanClickable = true;
}

}  // namespace game
