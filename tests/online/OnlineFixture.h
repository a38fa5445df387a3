#pragma once
// The classic soccer scene with its online client pointed at a web server of
// the test (a fake backend or the local ladder server).
#include <gtest/gtest.h>

#include <string>

#include "classic_soccer/MainScript.h"
#include "online/ApiClass_.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/ui/Label.h"
#include "tests/support/FakeWebBackend.h"
#include "tests/support/TestGame.h"
#include "tests/support/UiDriver.h"

namespace online_test {

struct OnlineScene : ::testing::Test {
  testing_support::TestGame game;

  // The ladder at `root`; `verified` forces the reachability state instead of checking.
  void useRoot(const std::string& root, bool verified = true) {
    auto& s = game.engine().settings();
    s.set("backendRoot", root);
    s.set("network.checkUrl", root + "ping");
    if (verified) s.set("network.state", "NetVerified");
    s.set("classicSoccer.autoStart", "");
  }
  void load() {
    game.load("ClassicSoccer");
    game.frames(2);
  }
  // A device that registered as 4711 on phone 123456.
  void registered() {
    auto& p = game.prefs();
    p.setInt("firstTimeOpen", 1);
    p.setInt("alreadyRegisteredAsUser", 1);
    p.setString("phone_id", "123456");
    p.setString("myUserID", "4711");
    p.setString("myRUserID", "4711_123456");
    p.setString("myUserNickName", "Me");
    p.setString("currentHash", "tok");
  }
  game::ApiClass_& api() { return *game.find("Online Root")->getComponent<game::ApiClass_>(); }
  game::MainScript& main() { return *game.find("MainObj")->getComponent<game::MainScript>(); }
  std::string text(pg::GameObject* o) {
    auto* l = o ? o->getComponent<pg::Label>() : nullptr;
    return l ? l->text : "<no label>";
  }
  std::string text(const pg::Ref<pg::GameObject>& o) { return text(o.get()); }
  bool until(const std::function<bool()>& done, double realSeconds = 10) {
    return testing_support::stepUntilReal(game.engine(), done, realSeconds);
  }
  bool settled() { return api().requestsInFlight() == 0; }
  // The local feed's promotion comes up when the feed answers; a person waits for it to
  // settle and closes it.
  bool closePromotion() {
    if (!until([&] { return game.scene().find("AdsUnitInGamePanel") != nullptr; }, 5)) return false;
    game.realSeconds(1.0);
    testing_support::UiDriver ui(game);
    if (!ui.tap("AdsUnitInGameCloseButton")) return false;
    game.realSeconds(0.5);
    return true;
  }
  // From the menu to the online button as a person: wait for the network, close the
  // daily reward if it greets, tap ONLINE (closing the promotion first if it covers it).
  void openOnline() {
    testing_support::UiDriver ui(game);
    ASSERT_TRUE(until([&] { return game.prefs().getString("netStatus_") == "NetVerified"; }));
    if (main().dailyRewardOpenFlag) {
      ASSERT_TRUE(ui.tap("dailyCloseButton"));
      game.realSeconds(0.5);
    }
    // The promotion comes up when the local feed answers, which may be now.
    if (!ui.tap("onlineButton")) {
      ASSERT_TRUE(closePromotion());
      ASSERT_TRUE(ui.tap("onlineButton"));
    }
  }
};

}  // namespace online_test
