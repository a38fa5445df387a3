// The world-cup panel's requests and what their replies change.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "online/globalWorldCup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "platform/web/Http.h"
#include "tests/online/OnlineFixture.h"

namespace {

using testing_support::FakeReply;
using testing_support::FakeWebBackend;

// Puts the world-cup component on a bare object in the loaded scene and tests the requests it
// sends and what the replies do to its labels and the preferences. SetUp() routes the replies
// first, then attaches the labels and the fixture widget while their holder is inactive, and
// switches the holder on last, so the component starts with its fields filled. Each test calls
// settle() to let the opening requests finish and, where it looks at the requests, clears the log
// before acting.
struct WorldCup : online_test::OnlineScene {
  FakeWebBackend web;
  game::globalWorldCup* cup = nullptr;
  pg::GameObject* label(const char* name, pg::GameObject* parent) {
    auto* o = game.scene().create(name, parent);
    o->addComponent<pg::Label>();
    return o;
  }
  void SetUp() override {
    useRoot(web.root());
    game.engine().settings().set("worldCupRoot", web.root() + "worldcup/");
    auto list = nlohmann::json::array();
    // Twelve rows, from T0 with 40 down to T11 with 29: more than the ten and eleven rows the two
    // lists show.
    for (int i = 0; i < 12; ++i) list.push_back({"T" + std::to_string(i), std::to_string(40 - i)});
    web.routeJson("/worldcup/export.php", list);  // the league; the countries share the path
    // The team's matches are served under the main root, not the world-cup one, hence the second
    // export.php.
    web.routeJson("/export.php", nlohmann::json::array({{"X", "A&B", "today"}}));
    load();
    auto* holder = game.scene().create("WorldCup");
    holder->setActive(false);
    cup = holder->addComponent<game::globalWorldCup>();
    cup->top10List = label("top10List", holder);
    cup->yourStatusBar = label("yourStatusBar", holder);
    cup->fullFixtureWidget = game.scene().create("fullFixtureWidget", holder);
    cup->fullFixtureWidget->addComponent<pg::Widget>();
    label("Table", cup->fullFixtureWidget.get());
    label("Points", cup->fullFixtureWidget.get());
    holder->setActive(true);
  }
  bool idle() { return game.engine().service<pg::Http>().pending() == 0; }
  // The first two frames let coroutines send their requests; without them idle() could be true
  // before anything was asked. The last two let the replies be handled.
  void settle() {
    game.frames(2);
    ASSERT_TRUE(until([&] { return idle(); }));
    game.frames(2);
  }
  std::vector<std::string> targets() {
    std::vector<std::string> out;
    for (auto& r : web.requests()) out.push_back(r.target);
    // Sorted, so that the comparison does not depend on the order in which the requests go out.
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(WorldCup, JoiningSendsTheExactAddressesWithTheTeamEscaped) {
  settle();
  const std::string top = text(cup->top10List);
  EXPECT_EQ(top.substr(0, 10), "1. T0\n2. T");
  EXPECT_EQ(std::count(top.begin(), top.end(), '\n'), 10) << "ten rows";
  const std::string table = text(&cup->fullFixtureWidget->transform().find("Table")->gameObject());
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 10) << "eleven rows, no break after the last";
  EXPECT_EQ(table.substr(table.rfind('\n') + 1), "11. T10");

  // An unescaped & would end the team parameter and begin another, so the name has to travel as
  // A%26B.
  cup->chooseCountry("A&B");
  web.clearRequests();
  cup->joinToCup();
  settle();
  EXPECT_EQ(targets(), (std::vector<std::string>{"/export.php?my_matches&team=A%26B",
                                                 "/worldcup/export.php?league",
                                                 "/worldcup/export.php?now_playing&team=A%26B",
                                                 "/worldcup/export.php?start_match"}));
  EXPECT_EQ(game.prefs().getInt("isInTheCup"), 1);
  EXPECT_EQ(cup->todayFixtureMyTeam, std::vector<std::string>{"A&B"});
  web.clearRequests();
  cup->joinToCup();
  settle();
  EXPECT_TRUE(web.requests().empty()) << "already in the cup";
  cup->leaveToCup();
  EXPECT_EQ(text(cup->yourStatusBar), "Choose Your Team !");
  EXPECT_EQ(game.prefs().getInt("isInTheCup"), 0);
}

TEST_F(WorldCup, JoiningNeedsAVerifiedConnection) {
  settle();
  game.prefs().setString("netStatus_", "Offline");
  web.clearRequests();
  cup->joinToCup();
  settle();
  EXPECT_EQ(game.prefs().getInt("isInTheCup"), 0);
  EXPECT_TRUE(web.requests().empty());
}

TEST_F(WorldCup, TheScoreIsPostedAsCpuDashYoursWithTheSession) {
  settle();
  game.prefs().setString("currentCountryIOC", "TUR");
  game.prefs().setString("sessionID", "s&1");
  web.routeJson("/worldcup/import.php", nlohmann::json::array({"saved"}));
  web.clearRequests();
  pg::Log::Capture log;
  cup->sendScore(2, 1);
  settle();
  ASSERT_EQ(web.requests().size(), 1u);
  // A copy of the log, so that r refers to something that lives to the end of the test.
  const auto sent = web.requests();
  const auto& r = sent[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target, "/worldcup/import.php?send_score");
  EXPECT_EQ(r.form, (std::map<std::string, std::string>{{"score", "2-1"}, {"sess_id", "s&1"}, {"team", "TUR"}}));
  EXPECT_TRUE(log.contains("saved"));
}

TEST_F(WorldCup, TodaysMatchReadsItsFlag) {
  struct Case {
    nlohmann::json reply;
    const char* status;
    int available;
  };
  // The fourth element decides: the number 0 means today and 1 means tomorrow. The text "0" and
  // the number 7 must leave both the label and the preference as the loop set them, empty and -1.
  const Case cases[] = {
      {{"GER", "x", "20:00", 0}, "TUR Vs. GER\n20:00", 1},
      {{"GER", "x", "20:00", 1}, "You're next match is tomorrow Vs. GER", 0},
      {{"GER", "x", "20:00", "0"}, "", -1},  // a flag in text is no flag
      {{"GER", "x", "20:00", 7}, "", -1},
  };
  settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    game.prefs().setString("currentCountryIOC", "TUR");
    game.prefs().setInt("isTodayMatchAvailable", -1);
    cup->yourStatusBar->getComponent<pg::Label>()->text = "";
    web.routeJson("/worldcup/export.php", c.reply);
    cup->startCoroutine(cup->getCurrentMatch());
    settle();
    EXPECT_EQ(text(cup->yourStatusBar), c.status);
    EXPECT_EQ(game.prefs().getInt("isTodayMatchAvailable"), c.available);
  }
}

TEST_F(WorldCup, TheRefreshButtonLocksForTenSeconds) {
  settle();
  cup->refreshAllLists();
  EXPECT_FALSE(cup->refreshClick);
  // 9.5 and then 1 more scaled second put the two looks on either side of the ten.
  game.scaledSeconds(9.5);
  EXPECT_FALSE(cup->refreshClick);
  game.scaledSeconds(1);
  EXPECT_TRUE(cup->refreshClick);
}

struct WorldCupLongRun : WorldCup {};

TEST_F(WorldCupLongRun, ARequestNeverAnsweredEndsAfterThirtySeconds) {
  settle();
  // The delay outlasts the 45 given to until() below, so the request can only end by its own
  // timeout.
  web.routeDelay("/worldcup/export.php", 600, {200, "[]"});
  pg::Log::Capture log;
  cup->startCoroutine(cup->getSessionID());
  game.frames(2);
  EXPECT_FALSE(idle());
  ASSERT_TRUE(until([&] { return idle(); }, 45));
  game.frames(2);
  EXPECT_TRUE(log.contains("failed: timed out"));
}

}  // namespace
