// A ladder match on screen: the search panel's reveal, the match start with
// the uniforms, the end panel's columns, the rematch dialog, leaving, and
// the network watch.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Options.h"
#include "app/Run.h"
#include "app/Script.h"
#include "customization/Customization.h"
#include "ladder_server/LadderServer.h"
#include "online/LadderToken.h"
#include "online/globalWorldCup.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"
#include "platform/web/Http.h"
#include "tests/online/LadderFixture.h"
#include "tests/online/OnlineFixture.h"
#include "tests/support/UiDriver.h"

namespace {

using online_test::OnlineScene;
using testing_support::FakeWebBackend;

// Routes and request counts both build their paths from this prefix, so a test looks up the same
// path the fake was told to answer.
const std::string kImport = "/games/Brask_Yard_3Dx/import/";

// The fake ladder offers `listed` candidates "P0", "P1", ... with scores 500, 501, ...
struct MatchPanels : OnlineScene {
  FakeWebBackend web;
  // The disconnection test reads this to find the line that reports the match as left.
  pg::Log::Capture log;
  // Writes preferences and the backend root but does not load the scene. That happens in
  // enterRoomOne or in the test body, so a test can still change the gold or the routes before the
  // game starts.
  void SetUp() override {
    useRoot(web.root());
    registered();
    auto& p = game.prefs();
    p.setInt("currentGold_", 1000);
    // The daily reward of a first start would cover the menu.
    p.setInt("firstOpenforDailyRew", 1);
    // Kept as a string preference; the reveal shows it unchanged as the player's rank, "640".
    p.setString("myCurrentMultiplayerScore", "640");
    // Committed and browsed alike: a red start commits the browsed ones.
    for (const char* key : {"sira_bluepivot", "sira_bluepivot2"}) p.setInt(key, 4);
    // Pivot 4 and guard 9 differ on purpose: a swap of the two figures' uniforms then shows up in
    // the texture checks.
    for (const char* key : {"sira_blueguard", "sira_blueguard2"}) p.setInt(key, 9);
  }
  // Registers the replies for one visit to the rooms. Each user is a row of three strings, id,
  // name and score, so offer(2) lists {"100", "P0", "500"} and {"101", "P1", "501"}. A row's index
  // therefore gives its name and score, which the tests use to work back from the drawn index.
  void offer(int listed) {
    auto ok = [&](const char* action, const nlohmann::json& body) { web.routeJson(kImport + action, body); };
    ok("getOnlineCount", {{"status", 1}, {"online_count", "5"}});
    auto users = nlohmann::json::array();
    for (int i = 0; i < listed; ++i)
      users.push_back({std::to_string(100 + i), "P" + std::to_string(i), std::to_string(500 + i)});
    ok("getUsers2", {{"status", 1}, {"users", users}});
    ok("startGame", {{"status", 1}});
    ok("gameData", {{"status", 1}});
  }
  // Counts, then room 1, until the start is accepted: the reveal begins.
  void enterRoomOne(int listed) {
    // The routes go in before the scene loads, so a request made during loading already has its
    // answer.
    offer(listed);
    load();
    main().openRoomsButtonIn();
    ASSERT_TRUE(until([&] { return settled(); }));
    api().mpRoom_1();
    // Returns once the start is accepted, which is before the match runs; tests that need a
    // running match wait for matchRunning as well. ASSERT needs a void function and, on failure,
    // leaves this helper rather than the calling test.
    ASSERT_TRUE(until([&] { return api().matchAccepted(); }, 20));
  }
  pg::Button* button(const char* name) {
    return game.scene().findIncludingInactive(name)->getComponent<pg::Button>();
  }
  bool side() { return game.prefs().getInt("currentSide") == 1; }  // true: the player is blue
  std::string label(const std::string& name) { return text(game.scene().findIncludingInactive(name)); }
  pg::Color colour(const char* name) { return game.scene().findIncludingInactive(name)->getComponent<pg::Widget>()->color; }
  game::Customization& uniforms() { return *game.find("MainObj")->getComponent<game::Customization>(); }
  // The texture a figure wears on its "Base_mesh".
  const pg::Texture2D* worn(pg::GameObject* figure) {
    // Gives null for a figure without that child. The figure itself must exist, because it is
    // dereferenced first. The result is compared by address, so two figures match when they share
    // the same texture object.
    auto* mesh = figure->transform().find("Base_mesh");
    return mesh ? mesh->gameObject().getComponent<pg::Renderer>()->material().mainTexture.get() : nullptr;
  }
  // The first argument picks the red or the blue set, and at() throws on an index outside it
  // instead of reading past the end.
  const pg::Texture2D* uniform(bool redSet, int i) {
    return (redSet ? uniforms().Red_formalar : uniforms().Blue_formalar).at(static_cast<size_t>(i)).get();
  }
  // Needs both the running flag and the online preference, so leaving through the menu or losing
  // either one counts as not running.
  bool matchRunning() { return main()._1player && game.prefs().getInt("isMultiplayer_") == 1; }
};

// Steps the game frame by frame through the reveal and times each change of the opponent's name,
// then checks the drawn opponent, the delay to kick-off and the uniforms. All label and figure
// names are built from the side the player got, so the test holds for blue and for red.
TEST_F(MatchPanels, TheRevealShowsEachCandidateForAFifthOfASecondThenTheDrawnOneAndStartsTheMatch) {
  enterRoomOne(5);
  ASSERT_TRUE(main().inMultiOppSearching) << "the search panel is up";
  EXPECT_FALSE(main().joinRoomFlag) << "the rooms closed";
  // Room 1 costs 100, taken from the 1000 set in SetUp by the time the start is accepted.
  EXPECT_EQ(game.prefs().getInt("currentGold_"), 900);
  const bool blue = side();
  const std::string own = blue ? "Blue" : "Red", other = blue ? "Red" : "Blue";
  EXPECT_EQ(label(own + "NickSearchingPlayer_mp"), "Me");
  EXPECT_EQ(label(own + "Rank_mpS"), "640");
  EXPECT_EQ(label("searchingPlayer_mp"), "SEARCHING A PLAYER.  ");
  const pg::Color background = colour("startingMultiplayerMatchBackground_");
  EXPECT_EQ(background, blue ? pg::Color::rgb255(52, 164, 201) : pg::Color::rgb255(227, 56, 56));

  // The candidates pass in list order, one every 0.2 s.
  std::vector<std::string> seen;
  double lastChange = game.time().time();
  std::string shown = label(other + "NickSearchingPlayer_mp");
  // Stops after five names, or when the name has stood still for a full second of game time, so a
  // stalled reveal fails the comparison below instead of hanging.
  while (seen.size() < 5 && game.time().time() - lastChange < 1) {
    game.frames(1);
    const std::string now = label(other + "NickSearchingPlayer_mp");
    if (now == shown) continue;
    // The wait before the first name is not a gap between two candidates, so it is left out of the
    // 0.2 s check.
    if (!seen.empty()) {
      EXPECT_NEAR(game.time().time() - lastChange, 0.2, 0.02) << now;
    }
    seen.push_back(now);
    shown = now;
    lastChange = game.time().time();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4"}));

  // Then the drawn opponent, and the match 3 to 6 s later.
  ASSERT_TRUE(until([&] { return label("searchingPlayer_mp") == "PLAYER FOUND!"; }));
  const double found = game.time().time();
  // An index into the offered list: if 3 is drawn, the name must be "P3" and the rank "503".
  const size_t drawn = static_cast<size_t>(api().selectedOpponentHomeArrayId);
  EXPECT_EQ(label(other + "NickSearchingPlayer_mp"), "P" + std::to_string(drawn));
  EXPECT_EQ(label(other + "Rank_mp"), std::to_string(500 + drawn));
  const auto& forms = uniforms();
  auto figure = [&](const std::string& side, int k) {
    return game.scene().findIncludingInactive("mp" + side + "Player" + std::to_string(k) + "Dummy");
  };
  EXPECT_TRUE(figure(own, 1)->activeSelf());
  // The player's reveal figures are compared with the red set whichever side was drawn, with the
  // guard's 9 on figure 1 and the pivot's 4 on figure 2. In the match itself the order is 4, then
  // 9.
  EXPECT_EQ(worn(figure(own, 1)), uniform(true, 9)) << "the player's figures swapped uniforms for the reveal";
  EXPECT_EQ(worn(figure(own, 2)), uniform(true, 4));
  // The flag for the red set is the player's own blue flag: a blue player faces a red opponent,
  // and a red player a blue one.
  EXPECT_EQ(worn(figure(other, 1)), uniform(blue, forms.oppFoundedForms1.at(drawn)));
  EXPECT_EQ(worn(figure(other, 2)), uniform(blue, forms.oppFoundedForms2.at(drawn)));
  EXPECT_FALSE(matchRunning());
  ASSERT_TRUE(until([&] { return matchRunning(); }));
  // With 0.3 s of slack at each end, a start 6.2 s after the find passes and one after 2.6 s
  // fails.
  EXPECT_GE(game.time().time() - found, 3 - 0.3);
  EXPECT_LE(game.time().time() - found, 6 + 0.3);
  EXPECT_EQ(label("searchingPlayer_mp"), "MATCH STARTING.  ");
  EXPECT_FALSE(main().inMultiOppSearching);
  EXPECT_EQ(label(own == "Blue" ? "playerinfo_Blue" : "playerinfo_Red"), "Me");
  EXPECT_EQ(label(own == "Blue" ? "playerinfo_Red" : "playerinfo_Blue"), "P" + std::to_string(drawn));

  // The computer wears the opponent's uniforms in its team's set, the player their own.
  const auto& c = uniforms();
  const int opp1 = c.oppFoundedForms1.at(drawn), opp2 = c.oppFoundedForms2.at(drawn);
  const bool redPlayer = !blue;
  // For a red player the red figures wear 4 and 9 and the blue ones opp1 and opp2 from the blue
  // set; for a blue player the two pairs change places.
  EXPECT_EQ(worn(game.find("RedPlayer1")), uniform(true, redPlayer ? 4 : opp1));
  EXPECT_EQ(worn(game.find("RedPlayer2")), uniform(true, redPlayer ? 9 : opp2));
  EXPECT_EQ(worn(game.find("BluePlayer1")), uniform(false, redPlayer ? opp1 : 4));
  EXPECT_EQ(worn(game.find("BluePlayer2")), uniform(false, redPlayer ? opp2 : 9));
  // If the opponent happens to wear 4 as well, uniform 5 is compared instead, since a texture
  // always equals itself.
  EXPECT_NE(uniform(true, 4), uniform(true, opp1 == 4 ? 5 : opp1)) << "the uniforms differ, so the check means something";
}

// The end panel by the player's side and the result; the left column is always blue.
TEST_F(MatchPanels, TheEndPanelShowsTheResultAndBothColumnsBySide) {
  // One entry is enough for all three cases: it supplies the drawn opponent whose name and score
  // fill the other column. The ends are then raised directly, with side and goals written by hand.
  enterRoomOne(3);
  struct Case {
    int side, winner, blueGoals, redGoals;
    bool victory;
  };
  // A side of 1 is blue and 0 is red, and victory means the winner equals the player's side. It is
  // spelled out in each row rather than computed, so the expectation stays independent of the
  // game's own rule.
  for (const Case c : {Case{0, 0, 2, 5, true}, Case{1, 0, 3, 5, false}, Case{1, 1, 5, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << ", winner " << c.winner);
    game.prefs().setInt("currentSide", c.side);
    // Set again for each case, so the expected rank starts from 640 whatever the previous end did
    // to the score.
    api().myCurrentlyScore = 640;
    main().blueTeamScore = c.blueGoals;
    main().redTeamScore = c.redGoals;
    main().MultiEnds_InFunction(c.winner);
    // Gives the panel time to fade in; the alpha check below expects it fully opaque.
    game.realSeconds(0.8);
    ASSERT_TRUE(main().MultiEndGamePanel->activeSelf());
    EXPECT_FLOAT_EQ(main().MultiEndGamePanel->getComponent<pg::Widget>()->alpha, 1);
    EXPECT_EQ(label("MpEndStatusText_"), c.victory ? "VICTORY" : "DEFEAT");
    EXPECT_EQ(label("MpEndStatusText_S"), c.victory ? "VICTORY" : "DEFEAT");
    EXPECT_EQ(colour("MpEndStatusText_"), c.victory ? pg::Color(0, 1, 0, 1) : pg::Color(1, 0, 0, 1));
    EXPECT_EQ(colour("EndMultiplayerMatchBackground_"),
              c.victory ? pg::Color::rgb255(39, 236, 23) : pg::Color::rgb255(233, 22, 22));
    EXPECT_EQ(label("LeftLastStatusEndMatch"), std::to_string(c.blueGoals));
    EXPECT_EQ(label("RightLastStatusEndMatch"), std::to_string(c.redGoals));
    // The left column belongs to blue, so a blue player's own name and rank are on the left and a
    // red player's on the right.
    const std::string own = c.side == 1 ? "Left" : "Right", other = c.side == 1 ? "Right" : "Left";
    // The colour codes are part of the label's text. A win reads "640[00ff00] + 25[-]" for the
    // player, and a drawn opponent 2 then reads "502[ff0000] - 25[-]".
    const std::string plus = "[00ff00] + 25[-]", minus = "[ff0000] - 25[-]";
    const size_t drawn = static_cast<size_t>(api().selectedOpponentHomeArrayId);
    // Each of these labels has a twin whose name ends in S, and both must carry the same text.
    for (const char* suffix : {"", "S"}) {
      EXPECT_EQ(label("EndMulti" + own + "NickSearchingPlayer_mp" + suffix), "Me");
      EXPECT_EQ(label("EndMulti" + own + "Rank_mp" + suffix), "640" + (c.victory ? plus : minus));
      EXPECT_EQ(label("EndMulti" + other + "NickSearchingPlayer_mp" + suffix), "P" + std::to_string(drawn));
      EXPECT_EQ(label("EndMulti" + other + "Rank_mp" + suffix), std::to_string(500 + drawn) + (c.victory ? minus : plus));
    }
  }
  EXPECT_EQ(web.requestsTo(kImport + "gameData").size(), 3u) << "each end reports";
}

TEST_F(MatchPanels, AShortPurseOpensTheGoldPanelOverTheRoomListAndItsOkClosesIt) {
  // Half of room 1's fee, and set before the scene loads.
  game.prefs().setInt("currentGold_", 50);
  offer(1);
  load();
  testing_support::UiDriver ui(game);
  main().openRoomsButtonIn();
  ASSERT_TRUE(until([&] { return settled(); }));
  game.realSeconds(0.5);
  // Goes through the real button instead of calling mpRoom_1, so the test also proves that the
  // panels let the taps through.
  ASSERT_TRUE(ui.tap("mpRoom1Button"));
  ASSERT_TRUE(main().insufficientGoldOpenFlag);
  game.realSeconds(0.4);
  ASSERT_TRUE(ui.tap("insuffPanelCloseButton"));
  EXPECT_FALSE(main().insufficientGoldOpenFlag);
  game.realSeconds(0.4);
  // Back on the room list, which takes taps again.
  EXPECT_TRUE(ui.tappable(game.scene(), "mpRoom1Button"));
  // The refused entry took no gold.
  EXPECT_EQ(game.prefs().getInt("currentGold_"), 50);
}

// Raises the end panel, asks for a rematch and follows the countdown until the answer appears. The
// delay is random within its range, so time and count are checked against bounds instead of exact
// values.
TEST_F(MatchPanels, TheRematchIsDeclinedAfterThreeToNineSecondsAndAsksOncePerMatch) {
  enterRoomOne(2);
  ASSERT_TRUE(until([&] { return matchRunning(); }));
  main().MultiEnds_InFunction(1);
  auto& a = api();
  auto* rematch = a.RematchRequestButton->getComponent<pg::Button>();
  main().RematchRequestMenuIn();
  ASSERT_TRUE(main().multiRematchRequestFlag);
  EXPECT_EQ(text(a.RematchRequestLabel), "Your rematch request pending.");
  EXPECT_EQ(text(a.RematchRequestCounter), "10.");
  EXPECT_FALSE(a.RematchRequestBackButton->activeSelf());
  // The figures of the end panel are hidden while the dialog is up and must come back when it
  // closes.
  for (auto& d : main().dummiesForMPEnd) EXPECT_FALSE(d->activeSelf());
  std::string lastCount = "10.";
  const double asked = game.time().time();
  // The limit is total game time, not time since the request; it ends the loop if no answer ever
  // comes.
  while (!a.RematchResultLabel->activeSelf() && game.time().time() < 30) {
    game.frames(1);
    // The count is remembered while its label is still active, because the answer may hide it in
    // the same frame.
    if (a.RematchRequestCounter->activeSelf()) lastCount = text(a.RematchRequestCounter);
  }
  EXPECT_GE(game.time().time() - asked, 3 - 0.05);
  EXPECT_LE(game.time().time() - asked, 9 + 0.05);
  EXPECT_EQ(text(a.RematchResultLabel), "The opponent has declined your rematch request.");
  EXPECT_TRUE(a.RematchRequestBackButton->activeSelf());
  EXPECT_FALSE(rematch->interactable);
  // stoi stops at the dot, so "7." reads as 7. The count falls from 10 by one a second: an answer
  // after 3 s leaves 7, and one after 9 s leaves 1.
  const int finalCount = std::stoi(lastCount);
  EXPECT_GE(finalCount, 1);
  EXPECT_LE(finalCount, 7);

  a.RematchRequestCanceledButton();
  EXPECT_FALSE(main().multiRematchRequestFlag);
  for (auto& d : main().dummiesForMPEnd) EXPECT_TRUE(d->activeSelf());
  // Called directly, past the disabled button, to show that the request itself is refused a second
  // time.
  main().RematchRequestMenuIn();
  EXPECT_FALSE(main().multiRematchRequestFlag) << "one request per match";
}

TEST_F(MatchPanels, NextMatchEntersTheSameRoomLeaveReconnectsAndQuittingCountsZeroToFive) {
  enterRoomOne(2);
  ASSERT_TRUE(until([&] { return matchRunning(); }));
  // Quitting while a goal sequence runs does nothing.
  main().canGoal = false;
  main().quitInMultiplayerGame();
  EXPECT_TRUE(matchRunning());
  main().canGoal = true;
  main().quitInMultiplayerGame();
  EXPECT_FALSE(matchRunning());
  ASSERT_TRUE(until([&] { return settled(); }));
  // Exactly one report also proves that the ignored quit sent nothing.
  ASSERT_EQ(web.requestsTo(kImport + "gameData").size(), 1u);
  EXPECT_EQ(web.requestsTo(kImport + "gameData")[0].query.at("baskets"), "0,5");

  // The next match goes back to room 1 at once, with its fee.
  web.clearRequests();
  // The quit ended the online match, so the flag is put back by hand before another end is raised.
  game.prefs().setInt("isMultiplayer_", 1);
  main().MultiEnds_InFunction(0);
  // Read after the end and just before going on, so the difference checked below is the entry fee
  // alone.
  const int gold = game.prefs().getInt("currentGold_");
  main().MultiGoNextMatch();
  // The end panel's own put-away runs 0.3 s on; the next end must not meet it.
  ASSERT_TRUE(until([&] { return api().matchAccepted() && settled() && !main().MultiEndGamePanel->activeSelf(); }, 20));
  EXPECT_EQ(web.requestsTo(kImport + "getUsers2").size(), 1u);
  EXPECT_EQ(game.prefs().getInt("currentGold_"), gold - 100);

  // With too little gold the end panel stays; leaving reconnects.
  main().MultiEnds_InFunction(0);
  // One short of the 100 that room 1 costs.
  game.prefs().setInt("currentGold_", 99);
  web.clearRequests();
  main().MultiGoNextMatch();
  // Two frames give a wrongly started search the chance to send its request before the count is
  // checked.
  game.frames(2);
  EXPECT_EQ(web.requestsTo(kImport + "getUsers2").size(), 0u);
  EXPECT_TRUE(main().MultiEndGamePanel->activeSelf());
  main().MultiEnds_OutFunction();
  // Just past the 0.3 s the panel takes to be put away.
  game.scaledSeconds(0.35);
  EXPECT_FALSE(main().MultiEndGamePanel->activeSelf());
  EXPECT_EQ(game.prefs().getInt("isMultiplayer_"), 0);
  ASSERT_TRUE(until([&] { return settled(); }));
  EXPECT_FALSE(web.requestsTo(kImport + "openGame").empty()) << "leaving connects again";
}

// The developer key K raises the network-problem dialog as a lost connection would.
TEST(OnlineDeveloperKeys, KRaisesTheNetworkProblemDialogOnlyWithTheDeveloperSetting) {
  // Each pass builds its own backend and game, so nothing from the run without developer keys
  // reaches the run with them.
  for (bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys ? "developer keys on" : "developer keys off");
    FakeWebBackend web;
    testing_support::TestGame game(testing_support::TestGameOptions{.devKeys = devKeys, .prefsFileContents = {}});
    auto& settings = game.engine().settings();
    settings.set("backendRoot", web.root());
    settings.set("network.checkUrl", web.root() + "ping");
    settings.set("network.state", "NetVerified");
    settings.set("classicSoccer.autoStart", "");
    game.load("ClassicSoccer");
    game.frames(2);
    game.prefs().setInt("isMultiplayer_", 1);
    auto& in = pg::Input::of(game.engine());
    // The key is held for one frame and released in the next, so the game sees a full press.
    in.pressKey(pg::Key::K);
    game.frames(1);
    in.releaseKey(pg::Key::K);
    game.frames(1);
    auto* main = game.find("MainObj")->getComponent<game::MainScript>();
    // The dialog and the frozen clock go together: both are expected with the setting on and
    // neither with it off.
    EXPECT_EQ(main->netProblemDetectFlag, devKeys);
    EXPECT_EQ(game.time().timeScale() == 0, devKeys);
  }
}

// --- the network watch ----------------------------------------------------------------------------------

struct NetworkWatch : MatchPanels {
  // Starts the watch on a loaded scene without playing through a room. The online flag must be set
  // for a loss to count, as the last watch test shows by clearing it.
  void SetUp() override {
    MatchPanels::SetUp();
    load();
    game.prefs().setInt("isMultiplayer_", 1);
    // Because 0.75 is not the default speed, a resume that simply went back to 1 would fail the
    // checks.
    main()._timeScale = 0.75f;  // the game's own speed, which online goals never slow
    game.time().setTimeScale(0.75f);
    api().startnetworkControl();
  }
  // The watch learns of the connection through this preference, so writing it is all a test needs
  // to fake a loss; writing "NetVerified" is the recovery.
  void lose() { game.prefs().setString("netStatus_", "Offline"); }
  std::string counter() { return text(api().netProblemDetectedCounter); }
};

TEST_F(NetworkWatch, ALossFreezesTheGameAndARecoveryWithinTenSecondsResumesItAFifthOfASecondLater) {
  game.scaledSeconds(1);
  EXPECT_FALSE(main().netProblemDetectFlag) << "verified: the watch only looks";
  lose();
  game.frames(5);  // 0.05 scaled seconds at 0.75; scaled steps would never end once frozen
  ASSERT_TRUE(main().netProblemDetectFlag);
  EXPECT_EQ(game.time().timeScale(), 0);
  EXPECT_EQ(text(api().netProblemDetectedLabel), "Network problem detected. Trying reconnecting to server.");
  std::vector<std::string> counts{counter()};
  for (int s = 0; s < 3; ++s) {
    // Counted in real seconds, since the game's own clock stands still while the dialog is open.
    game.realSeconds(1);
    counts.push_back(counter());
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"10.", "9.", "8.", "7."}));
  game.prefs().setString("netStatus_", "NetVerified");
  // The count goes from 7 to 6 here, and the recovery is noticed at that step; the extra 0.05 s
  // makes sure the step has happened.
  game.realSeconds(1.05);
  EXPECT_EQ(counter(), "6.");
  EXPECT_FALSE(main().netProblemDetectFlag) << "closed at the next count";
  EXPECT_EQ(game.time().timeScale(), 0) << "still frozen for 0.2 s";
  game.realSeconds(0.21);
  EXPECT_FLOAT_EQ(game.time().timeScale(), 0.75f);
  // A second loss after a recovery must leave the game running, which is also why scaled time can
  // be used here.
  lose();
  game.scaledSeconds(1);
  EXPECT_FALSE(main().netProblemDetectFlag) << "the watch does not run again in this match";
}

TEST_F(NetworkWatch, WithoutRecoveryTheDialogSaysDisconnectedAndItsBackButtonLeavesTheMatch) {
  lose();
  game.frames(5);  // 0.05 scaled seconds at 0.75; scaled steps would never end once frozen
  ASSERT_TRUE(main().netProblemDetectFlag);
  // Ten counts bring "10." down to "0."; the result label waits for one more second.
  game.realSeconds(10.02);
  EXPECT_EQ(counter(), "0.");
  EXPECT_FALSE(api().netProblemResultLabel->activeSelf());
  game.realSeconds(1);
  EXPECT_EQ(counter(), "0.") << "the eleventh second stays at 0";
  EXPECT_FALSE(api().netProblemDetectedCounter->activeSelf());
  EXPECT_EQ(text(api().netProblemResultLabel), "You have been disconnected from server.");
  ASSERT_TRUE(api().netProblemDetectedBackButton->activeSelf());
  EXPECT_EQ(game.time().timeScale(), 0);
  game.realSeconds(5);
  EXPECT_EQ(game.time().timeScale(), 0) << "frozen until the player leaves";

  // Leaves through the dialog's real button, which must work while the game's clock is stopped.
  testing_support::UiDriver ui{game};
  ASSERT_TRUE(ui.tap("netProblemDetectedBackButton"));
  EXPECT_FLOAT_EQ(game.time().timeScale(), 0.75f);
  EXPECT_FALSE(main().netProblemDetectFlag);
  EXPECT_EQ(game.prefs().getInt("isMultiplayer_"), 0) << "back at the menu";
  EXPECT_TRUE(log.contains("online: disconnected; the match is reported as left"));
}

TEST_F(NetworkWatch, OutsideAnOnlineMatchALossOpensNothing) {
  // The watch was already started in SetUp, so this shows that it checks the flag while running
  // and not just at its start.
  game.prefs().setInt("isMultiplayer_", 0);
  lose();
  game.scaledSeconds(0.5);
  EXPECT_FALSE(main().netProblemDetectFlag);
  EXPECT_FLOAT_EQ(game.time().timeScale(), 0.75f);
}

// --- the world cup on the classic menu -------------------------------------------------------------------

TEST_F(MatchPanels, TheMenusWorldCupPanelChoosesACountryByItsButtonAndJoiningLocksEndless) {
  auto countries = nlohmann::json::array();
  // The target is already an array, so each two-string list is appended as a nested pair of name
  // and code, not as a key with its value.
  for (int i = 0; i < 48; ++i) countries.push_back({"Country " + std::to_string(i), "C" + std::to_string(i)});
  web.routeJson("/worldcup/export.php", countries);
  game.engine().settings().set("worldCupRoot", web.root() + "worldcup/");
  // Endless starts switched on so that joining the cup has something to switch off.
  game.prefs().setInt("endlessToggleStatus", 1);
  load();
  game.scaledSeconds(0.5);
  // The buttons take their names from the countries reply, so it must have arrived before one can
  // be tapped by its code.
  ASSERT_TRUE(until([&] { return game.engine().service<pg::Http>().pending() == 0; }));
  game.frames(2);
  testing_support::UiDriver ui{game};
  ASSERT_TRUE(ui.tap("worldCupButton"));
  game.realSeconds(0.3);
  auto* cup = game.scene().findComponent<game::globalWorldCup>();
  ASSERT_TRUE(cup);
  EXPECT_FLOAT_EQ(cup->chooseCountryPanel->getComponent<pg::Widget>()->alpha, 1) << "the first opening asks";
  ASSERT_TRUE(ui.tap("C13")) << "the countries reply named the buttons";
  EXPECT_EQ(game.prefs().getString("currentCountryIOC"), "C13");
  // Entry 5 of this second list holds the fourteenth country of the reply, code C13.
  EXPECT_EQ(cup->countryButtons2.at(5)->name, "C13");

  cup->joinToCup();
  EXPECT_EQ(game.prefs().getInt("isInTheCup"), 1);
  EXPECT_EQ(game.prefs().getInt("endlessToggleStatus"), 0) << "switched off through its own button";
  EXPECT_FALSE(button("endlessToggleButton")->interactable);
  cup->leaveToCup();
  EXPECT_TRUE(button("endlessToggleButton")->interactable);
}

// Objects are looked up by name at run time, so a renamed one would otherwise surface as a null
// somewhere inside a match. Here each missing name is reported by itself.
TEST_F(OnlineScene, EveryObjectTheMatchPanelsFindByNameExists) {
  useRoot("");
  load();
  for (const char* name :
       {"joinRoomPanelObj", "joinRoomPanel", "startingMultiplayerMatchObj", "startingMultiplayerMatch",
        "startingMultiplayerMatchBackground_", "searchingPlayer_mp", "searchingPlayer_mpS",
        "BlueNickSearchingPlayer_mp", "BlueNickSearchingPlayer_mpS", "RedNickSearchingPlayer_mp",
        "RedNickSearchingPlayer_mpS", "BlueRank_mp", "BlueRank_mpS", "RedRank_mp", "RedRank_mpS", "playerinfo_Blue",
        "playerinfo_Red", "mpBluePlayer1Dummy", "mpBluePlayer2Dummy", "mpRedPlayer1Dummy", "mpRedPlayer2Dummy",
        "MultiEndGamePanel", "EndMultiplayerMatchBackground_", "MpEndStatusText_", "MpEndStatusText_S",
        "LeftLastStatusEndMatch", "RightLastStatusEndMatch", "EndMultiLeftNickSearchingPlayer_mp",
        "EndMultiLeftNickSearchingPlayer_mpS", "EndMultiRightNickSearchingPlayer_mp",
        "EndMultiRightNickSearchingPlayer_mpS", "EndMultiLeftRank_mp", "EndMultiLeftRank_mpS", "EndMultiRightRank_mp",
        "EndMultiRightRank_mpS", "MultiRematchRequestPanel", "RematchRequestPanel", "netProblemDetectedPanel",
        "netProblemDetected", "OnlinePanel", "worldCupMainPanel", "chooseCountryPanel", "tolvar_ads",
        "AdsUnitInGamePanel", "AdsUnitInGame"})
    EXPECT_TRUE(game.scene().findIncludingInactive(name)) << name;
  // The uniform is put on this child, so a figure without it could not be dressed.
  for (const char* figure : {"RedPlayer1", "RedPlayer2", "BluePlayer1", "BluePlayer2", "mpBluePlayer1Dummy",
                             "endDummyRed1"})
    EXPECT_TRUE(game.scene().findIncludingInactive(figure)->transform().find("Base_mesh")) << figure;
  auto& a = api();
  // The list holds pointers to the members, so the references checked are the script's own and not
  // copies.
  for (auto* ref : {&a.ONLINECOUNT_1, &a.ONLINECOUNT_2, &a.ONLINECOUNT_3, &a.endDummyBlue1, &a.endDummyBlue2,
                    &a.endDummyRed1, &a.endDummyRed2, &a.netProblemDetectedLabel, &a.netProblemDetectedCounter,
                    &a.netProblemResultLabel, &a.netProblemDetectedBackButton, &a.RematchRequestLabel,
                    &a.RematchRequestCounter, &a.RematchResultLabel, &a.RematchRequestBackButton,
                    &a.RematchRequestButton})
    EXPECT_TRUE(*ref);
  EXPECT_EQ(a.dummiesForMP.size(), 4u);
  EXPECT_EQ(main().dummiesForMPEnd.size(), 4u);
  auto& c = *game.find("MainObj")->getComponent<game::Customization>();
  // The drawn index is looked up in both lists, so they must cover at least 24 candidates.
  EXPECT_GE(c.oppFoundedForms1.size(), 24u);
  EXPECT_GE(c.oppFoundedForms2.size(), 24u);
  // The cast makes a negative entry a huge number, so it fails this check just like one that is
  // too large.
  for (int u : c.oppFoundedForms1) EXPECT_LT(static_cast<size_t>(u), c.Blue_formalar.size());
}

// The unattended online start, against a local ladder, to its end panel.
TEST(OnlineHeadlessLongRun, AnAutoStartedOnlineRunPlaysARoomOneMatchToItsEnd) {
  // Declared before the server so that it outlives it; the test reads the stored result from it
  // after the run.
  game::LadderStore store;
  ladder_test::seed(store, 1'700'000'000);
  game::LadderServer server(store);
  std::string why;
  // Port 0 lets the system pick a free one, and the backend address below asks the server which it
  // got.
  ASSERT_TRUE(server.start(0, why)) << why;
  testing_support::TempDir dir;
  {
    // The inner scope closes this Preferences object before the run opens the same file.
    pg::Preferences prefs(dir.file("prefs.json"));
    prefs.setInt("currentGold_", 500);
    ASSERT_TRUE(prefs.save());
  }
  game::Options options;
  options.scene = "ClassicSoccer";
  // A match goes to five goals and its pace depends on when the ladder's
  // replies land (real time), so the run leaves room for a long one.
  options.seconds = 600;
  options.prefsPath = dir.file("prefs.json");
  // Puts the final preferences into the printed JSON, where the gold is checked.
  options.dumpPrefs = true;
  options.settings = {{"backendRoot", "http://127.0.0.1:" + std::to_string(server.port()) + "/"},
                      {"network.state", "NetVerified"},
                      {"classicSoccer.autoStart", "online"}};
  // The person kicks now and then, with the key of either side (the ladder draws
  // theirs). An idle side can leave the ball at rest in its own box, where
  // nothing pushes it on, and that match never ends.
  for (int at = 20; at < options.seconds; at += 2)
    for (const char* key : {"LeftShift", "RightShift"}) {
      std::string bad;
      const std::string when = std::to_string(at);
      // At 20 this gives "LeftShift@20-20.3", a press of 0.3 s. With one every 2 s for each of the
      // two keys, a run of 600 s gets 580 presses.
      auto kick = game::parseKeyOption(std::string(key) + "@" + when + "-" + when + ".3", bad);
      ASSERT_TRUE(kick) << bad;
      options.actions.push_back(*kick);
    }
  std::ostringstream out, err;
  ASSERT_EQ(game::runHeadless(options, out, err), 0) << err.str();
  // The whole output must parse as one JSON document.
  const auto result = nlohmann::json::parse(out.str());
  const auto& match = result["match"];
  EXPECT_EQ(match["mode"], "online");
  EXPECT_TRUE(match["gameOver"].get<bool>());
  EXPECT_EQ(result["prefs"]["currentGold_"], 400) << "room 1's fee";
  std::optional<game::LadderPlayer> me;
  // The seeded players are computers, so the one left over is the player this run registered.
  for (const auto& p : store.allPlayers())
    if (!p.computer) me = p;
  ASSERT_TRUE(me) << "registered on the ladder";
  // Who wins is not fixed, so the sum is checked: one result, either way.
  EXPECT_EQ(me->win + me->loss, 1) << "the result is stored";
  EXPECT_TRUE(me->playing.empty());
}

}  // namespace
