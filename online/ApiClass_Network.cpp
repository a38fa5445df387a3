// The network watch of a ladder match: while the match runs the verified
// connection is checked every 0.05 s; on a loss the game freezes and counts
// ten real seconds, then resumes or says the player was disconnected.
#include <string>

#include "classic_soccer/MainScript.h"
#include "online/ApiClass_.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Time.h"

namespace game {

namespace {
constexpr float kWatchSeconds = 0.05f;
constexpr int kCountFrom = 10;
constexpr int kRealWaits = 11;
constexpr float kResumeDelay = 0.2f;
}  // namespace

void ApiClass_::addMatchEntries(pg::RoutineTable& t) {
  using A = ApiClass_;
  for (auto e : {pg::entry("searchingPlayerText", &A::searchingPlayerText),
                 pg::entry("playerFoundText", &A::playerFoundText),
                 pg::entry("matchStartingText", &A::matchStartingText),
                 pg::entry("resetAllData", &A::resetAllData),
                 pg::entry("MultiRematchRequestIncoming", &A::MultiRematchRequestIncoming),
                 pg::entry("MultiRematchRequestIncomingNum", &A::MultiRematchRequestIncomingNum),
                 pg::entry("RematchRequestCanceledButton", &A::RematchRequestCanceledButton),
                 pg::entry("startnetworkControl", &A::startnetworkControl),
                 pg::entry("stopnetworkControl", &A::stopnetworkControl),
                 pg::entry("networkControl", &A::networkControl),
                 pg::entry("netProblemDetectedNumMine", &A::netProblemDetectedNumMine),
                 pg::entry("netProblemDetectedNumOpp", &A::netProblemDetectedNumOpp),
                 pg::entry("netProblemBackButton", &A::netProblemBackButton)})
    t.push_back(std::move(e));
}

void ApiClass_::startnetworkControl() {
  stopCoroutine("networkControl");
  startCoroutine("networkControl");
}
void ApiClass_::stopnetworkControl() { stopCoroutine("networkControl"); }

pg::Routine ApiClass_::networkControl() {
  co_await pg::wait(kWatchSeconds);
  if (netVerified())
    startCoroutine("networkControl");
  else
    netproblemDetected(time().timeScale(), true);
}

void ApiClass_::netproblemDetected(float lastTimeScale, bool isMine) {
  if (isMine && prefs().getInt("isMultiplayer_") == 1) startCoroutine("netProblemDetectedNumMine", lastTimeScale);
}

pg::Routine ApiClass_::netProblemDetectedNumMine(float lastTimeScale) { return netProblemDialog(lastTimeScale); }

void ApiClass_::showNetLabels(bool counting) {
  for (auto* o : {netProblemDetectedLabel.get(), netProblemDetectedCounter.get()})
    if (o) o->setActive(counting);
  for (auto* o : {netProblemResultLabel.get(), netProblemDetectedBackButton.get()})
    if (o) o->setActive(!counting);
}

// The game stands still meanwhile, so the count runs on real seconds.
pg::Routine ApiClass_::netProblemDialog(float lastTimeScale) {
  if (prefs().getInt("isMultiplayer_") != 1) co_return;
  auto* main = mainScript();
  if (main) main->netProblemMenuIn();
  frozenTimeScale_ = lastTimeScale;
  time().setTimeScale(0);
  int countdown = kCountFrom;
  showNetLabels(true);
  setText(netProblemDetectedLabel.get(), "Network problem detected. Trying reconnecting to server.");
  setText(netProblemDetectedCounter.get(), "10.");
  for (int i = 0; i < kRealWaits; ++i) {
    co_await pg::waitRealtime(1);
    if (countdown > 0) --countdown;
    setText(netProblemDetectedCounter.get(), std::to_string(countdown) + ".");
    if (netVerified()) {
      if ((main = mainScript())) main->netProblemMenuOut();
      co_await pg::waitRealtime(kResumeDelay);
      time().setTimeScale(lastTimeScale);
      co_return;
    }
  }
  showNetLabels(false);
  setText(netProblemResultLabel.get(), "You have been disconnected from server.");
}

// Leaving a frozen match: the dialog closes, time runs again, the ladder hears
// the match was left and the player is back at the menu.
void ApiClass_::netProblemBackButton() {
  auto* main = mainScript();
  if (!main) return;
  stopCoroutine("netProblemDetectedNumMine");
  main->netProblemMenuOut();
  time().setTimeScale(frozenTimeScale_);
  pg::logLine("online: disconnected; the match is reported as left");
  endGameFunction(true);
  main->returnMenuinGame();
}

}  // namespace game
