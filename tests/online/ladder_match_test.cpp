// Ladder matches: the local server's rooms, opponents, start and result, its
// country league, and the client's requests against it and against a fake
// backend.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ladder_server/LadderServer.h"
#include "online/LadderEnvelope.h"
#include "online/LadderToken.h"
#include "platform/core/Log.h"
#include "tests/online/LadderFixture.h"
#include "tests/online/OnlineFixture.h"

namespace {

using online_test::OnlineScene;
using testing_support::FakeReply;
using testing_support::FakeRequest;
using testing_support::FakeWebBackend;

// Matches are tested at three levels. Server tests pass addresses straight to the handler and read
// the store; LocalMatch runs the scene's client against that server on a real port; FakeMatch
// gives the client canned answers and examines the requests it sends. A match follows one path
// throughout: the room's count, the list of opponents, the start that fixes the fee, and the
// report of the goals. Client tests wait until no request is in flight before they check gold,
// flags or requests.
const std::string kImport = "/games/Brask_Yard_3Dx/import/";
const std::string kPhone = "123456";

// A ladder with its computer players and one registered human, "Me".
struct Ladder {
  // The server works on this same store, so tests read the effect of a request directly from it.
  // Declared before the server, it is destroyed after it.
  game::LadderStore store;
  std::unique_ptr<game::LadderServer> server;
  std::string id, token;
  // The clock stands still at the moment of seeding. The human is added before the token is made,
  // because the token needs the new user id.
  explicit Ladder(int score) {
    ladder_test::seed(store, 1'700'000'000);
    server = std::make_unique<game::LadderServer>(store, [] { return int64_t{1'700'000'000}; });
    id = ladder_test::addHuman(store, "Me", kPhone, score);
    token = game::ladderToken(id + "_" + kPhone);
  }
  game::LadderPlayer me() { return *store.byId(id); }
  // Without an explicit token the player's own is used; passing another one tests a refusal. The
  // handler is called directly, so no port is opened.
  pg::Json ask(const std::string& action, const std::vector<game::LadderParam>& params, const std::string& tok = {}) {
    return server->handle(game::ladderAddress("/", action, params, tok.empty() ? token : tok)).body;
  }
};

TEST(LadderServerMatch, RoomsCountPlayersByScoreAndListTheNearestWithinTheLimit) {
  Ladder l(600);
  auto count = [&](const char* room) {
    return l.ask("getOnlineCount", {{"room_id", room}, {"phone_id", kPhone}}).value("online_count", -1);
  };
  EXPECT_EQ(count("1"), 30) << "every other player";
  EXPECT_EQ(count("2"), 24) << "scores from 300";
  EXPECT_EQ(count("3"), 10) << "scores from 1000";
  // A room that does not exist and a wrong token are both refused with status 0.
  EXPECT_EQ(l.ask("getOnlineCount", {{"room_id", "4"}, {"phone_id", kPhone}}).value("status", -1), 0);
  EXPECT_EQ(l.ask("getOnlineCount", {{"room_id", "1"}, {"phone_id", kPhone}}, "bad").value("status", -1), 0);

  auto list = l.ask("getUsers2", {{"user_id", l.id}, {"score_limit", "200"}});
  ASSERT_EQ(list.value("status", 0), 1);
  const auto& users = list["users"];
  // Nine players in range leave fifteen places to fill, and the loop below requires those to lie
  // within 200 points too.
  ASSERT_EQ(users.size(), 24u) << "nine within 200 points, and computer players drawn over to fill the list";
  EXPECT_EQ(users[0][2], "600") << "the nearest score first";
  std::set<std::string> ids;
  int last = 0;
  for (auto& u : users) {
    const int distance = std::abs(std::stoi(u[2].get<std::string>()) - 600);
    EXPECT_LE(distance, 200);
    EXPECT_GE(distance, last) << "nearest first";
    last = distance;
    ids.insert(u[0].get<std::string>());
  }
  EXPECT_EQ(ids.size(), 24u);
  EXPECT_FALSE(ids.count(l.id)) << "never the asker";
  EXPECT_EQ(l.ask("getUsers", {})["users"].size(), 24u) << "the token alone, the longest list";
}

TEST(LadderServerMatch, AReportedMatchMovesBothByTwentyFiveAndALeftOneIsChargedAtTheNextConnection) {
  Ladder l(600);
  auto status = [&](const pg::Json& j) { return j.value("status", -1); };
  // The true flags keep the commas of both lists unescaped, as the server expects two ids and two
  // goal counts.
  auto report = [&](const std::string& ids, const std::string& baskets) {
    return status(l.ask("gameData", {{"user_ids", ids, true}, {"baskets", baskets, true}, {"phone_id", kPhone}}));
  };
  auto start = [&](const std::string& other) {
    return status(l.ask("startGame", {{"user_id", l.id}, {"other_user", other}, {"phone_id", kPhone}}));
  };
  // Every call fetches a new list and takes its first entry. A start uses up the list, so a second
  // match has to begin here again.
  auto offered = [&] {
    return l.ask("getUsers2", {{"user_id", l.id}, {"score_limit", "200"}})["users"][0][0].get<std::string>();
  };
  const std::string other = offered();
  // Copied before any match, so the opponent's later score and losses can be compared with it.
  const game::LadderPlayer before = *l.store.byId(other);
  EXPECT_EQ(report(l.id + "," + other, "3,1"), 0) << "no match started";
  EXPECT_EQ(start("999"), 0);
  EXPECT_EQ(start(l.id), 0);
  ASSERT_EQ(start(other), 1);
  // These four refusals leave the started match open: the correct report after them is still
  // accepted.
  EXPECT_EQ(report(l.id + ",1", "3,1"), 0) << "another opponent";
  EXPECT_EQ(report(other + "," + l.id, "3,1"), 0) << "the asker's id first";
  EXPECT_EQ(report(l.id + "," + other, "3,-1"), 0);
  EXPECT_EQ(report(l.id + "," + other, "3"), 0);
  ASSERT_EQ(report(l.id + "," + other, "3,1"), 1);
  EXPECT_EQ(l.me().score, 625);
  EXPECT_EQ(l.me().win, 1);
  EXPECT_EQ(l.store.byId(other)->score, before.score - 25);
  EXPECT_EQ(l.store.byId(other)->loss, before.loss + 1);
  EXPECT_EQ(report(l.id + "," + other, "3,1"), 0) << "reported once";
  EXPECT_EQ(start(other), 0) << "a list serves one start";

  const std::string next = offered();
  ASSERT_EQ(start(next), 1);
  // This match was started but never reported. Connecting again marks the player with user_status
  // 1, and the penalty then takes 25 points, from 625 back to 600, and clears the mark.
  ASSERT_EQ(status(l.ask("openGame", {{"phone_id", l.id + "_" + kPhone}})), 1) << "the next connection";
  auto info = l.ask("getMyInfo", {{"user_id", l.id}, {"phone_id", kPhone}});
  EXPECT_EQ(info.value("user_status", -1), 1);
  ASSERT_EQ(status(l.ask("penalty", {{"user_id", l.id}, {"phone_id", kPhone}})), 1);
  EXPECT_EQ(l.me().score, 600);
  EXPECT_EQ(l.ask("getMyInfo", {{"user_id", l.id}, {"phone_id", kPhone}}).value("user_status", -1), 0);
}

TEST(LadderServerMatch, TheCountryLeagueMeetsEveryTeamOnceAndCountsReportedScores) {
  int64_t now = 1'700'000'000;
  // The league reads the time through a reference to now, so changing now moves its calendar.
  game::WorldCupLeague league([&] { return now; });
  auto get = [&](const std::string& t) { return league.handle(t).value().body; };
  auto countries = get("/worldcup/export.php?countries");
  ASSERT_EQ(countries.size(), 48u);
  EXPECT_EQ(countries[0], pg::Json::array({"Argentina", "ARG"}));
  EXPECT_FALSE(league.handle("/games/Brask_Yard_3Dx/import/getUsers&hash=x")) << "not the league's";
  // One opponent a day, and that opponent plays back.
  std::set<std::string> met;
  // With 48 teams each has 47 possible opponents, so 47 days of 86400 seconds without a repeat
  // cover them all. The inner check asks from the opponent's side and must get TUR back.
  for (int day = 0; day < 47; ++day, now += 86400) {
    auto match = get("/worldcup/export.php?now_playing&team=TUR");
    ASSERT_EQ(match.size(), 4u);
    const std::string other = match[0];
    EXPECT_EQ(get("/worldcup/export.php?now_playing&team=" + other)[0], "TUR");
    met.insert(other);
  }
  EXPECT_EQ(met.size(), 47u) << "every other team once in 47 days";
  // This request and the next leave out the worldcup prefix, and the league answers them as well.
  auto fixture = get("/export.php?my_matches&team=TUR");
  ASSERT_EQ(fixture.size(), 7u);
  EXPECT_EQ(fixture[0][0], get("/worldcup/export.php?now_playing&team=TUR")[0]);
  EXPECT_EQ(get("/export.php?my_matches&team=A%26B").size(), 0u) << "no such team";

  const std::string send = "/worldcup/import.php?send_score";
  // A session is spent only by a saved score: the malformed 1-x is refused, yet the same session
  // still saves 1-2 afterwards and is refused from then on.
  const std::string session = get("/worldcup/export.php?start_match")[0];
  EXPECT_EQ(league.report(send, "TUR", "1-2", "nope").body[0], "refused: team or session");
  EXPECT_EQ(league.report(send, "TUR", "1-x", session).body[0], "refused: score");
  EXPECT_EQ(league.report(send, "TUR", "1-2", session).body[0], "score saved");
  EXPECT_EQ(league.report(send, "TUR", "1-2", session).body[0], "refused: team or session") << "once a session";
  auto table = get("/worldcup/export.php?league");
  ASSERT_EQ(table.size(), 48u);
  // The 1-2 sent by TUR earns three points, so in this report the sender's goals stand second,
  // unlike the ladder's baskets.
  EXPECT_EQ(table[0], pg::Json::array({"TUR", "3"})) << "a won match leads the table";
  EXPECT_EQ(get("/worldcup/export.php?now_playing&team=TUR")[3], 1) << "played today: the next match is tomorrow";
}

// --- the client against the local ladder server ------------------------------------------------------

struct LocalMatch : OnlineScene {
  Ladder ladder{600};
  void SetUp() override {
    std::string why;
    // Port 0 lets the server take a free port, which has to be read back before the client's root
    // can be built.
    ASSERT_TRUE(ladder.server->start(0, why)) << why;
    useRoot("http://127.0.0.1:" + std::to_string(ladder.server->port()) + "/");
    registered();
    // registered() writes a made-up id and token. The real server checks both, so they are
    // replaced here, before load() brings up the scene.
    auto& p = game.prefs();
    p.setString("myUserID", ladder.id);
    p.setString("myRUserID", ladder.id + "_" + kPhone);
    p.setString("currentHash", ladder.token);
  }
};

TEST_F(LocalMatch, RoomTwoChargesThreeHundredAndTheReportMovesTheStandingsByTwentyFive) {
  // Capturing starts before the scene loads, so the search for the token at the end covers the
  // whole session.
  pg::Log::Capture log;
  game.prefs().setInt("currentGold_", 350);
  load();
  ASSERT_TRUE(until([&] { return game.prefs().getString("netStatus_") == "NetVerified"; }));
  // The counts have to arrive before a room is entered, because the number of opponents shown is
  // drawn from the room's count.
  api().getHourlyOnlineCount();
  ASSERT_TRUE(until([&] { return settled(); }));
  EXPECT_EQ(api().ONLINECOUNT_1int, 30);
  EXPECT_EQ(api().ONLINECOUNT_2int, 24);
  EXPECT_EQ(api().ONLINECOUNT_3int, 10);

  api().mpRoom_2();
  EXPECT_FALSE(main().mpRoomEnterSpamFlag) << "a second tap sends nothing";
  // Both conditions are needed: settled() says only that no request is out at this moment, not
  // that a match has begun.
  ASSERT_TRUE(until([&] { return settled() && api().matchAccepted(); }));
  auto& p = game.prefs();
  EXPECT_EQ(p.getInt("currentGold_"), 50) << "350 enters room 2, which charges 300";
  EXPECT_EQ(p.getString("lastJoinedRoomId"), "2");
  EXPECT_EQ(p.getInt("isMultiplayer_"), 1);
  EXPECT_GE(api().oppCount, 20) << "24 online: the reveal shows 20 to 24";
  EXPECT_LE(api().oppCount, 24);
  EXPECT_EQ(p.getInt("WhichOppFound_"), api().oppCount);
  const std::string other = api().drawnOpponentId();
  ASSERT_FALSE(other.empty());
  EXPECT_EQ(ladder.me().playing, other) << "the ladder knows the match";

  // The player's own goals go first, whichever side the player had.
  const int side = p.getInt("currentSide");
  // The test does not choose the side, so it handles both: side 0 owns the red score and side 1
  // the blue one. Either way the player gets 2 goals and the opponent 5.
  ASSERT_TRUE(side == 0 || side == 1);
  (side == 0 ? main().redTeamScore : main().blueTeamScore) = 2;
  (side == 0 ? main().blueTeamScore : main().redTeamScore) = 5;
  const int otherScore = ladder.store.byId(other)->score;
  api().endGameFunction(false);
  // The log line is awaited too, since settled() alone does not tell an answered report from one
  // that was never sent.
  ASSERT_TRUE(until([&] { return settled() && log.contains("oyun basarili sekilde bitti"); }));
  EXPECT_EQ(ladder.me().score, 575) << "a 2 to 5 loss";
  EXPECT_EQ(ladder.me().loss, 1);
  EXPECT_EQ(ladder.store.byId(other)->score, otherScore + 25);
  EXPECT_TRUE(ladder.me().playing.empty());
  for (auto& line : log.lines())
    EXPECT_EQ(line.find(ladder.token), std::string::npos) << "the token is logged: " << line;
}

// --- the client against a fake backend ------------------------------------------------------------------

struct FakeMatch : OnlineScene {
  FakeWebBackend web;
  void SetUp() override {
    useRoot(web.root());
    // The made-up id and token are enough here, because the fake backend answers by path whatever
    // the token is.
    registered();
    game.prefs().setInt("currentGold_", 1000);
  }
  void ok(const std::string& action, const nlohmann::json& body) { web.routeJson(kImport + action, body); }
  // A fresh game for the next case of a table.
  void fresh() {
    // Restarting comes first; the root, the registration and the gold are then set again for the
    // new game. Clearing the requests lets each case count only its own.
    game.restart();
    useRoot(web.root());
    registered();
    game.prefs().setInt("currentGold_", 1000);
    web.clearRequests();
  }
  void counts(int online) { ok("getOnlineCount", {{"status", 1}, {"online_count", std::to_string(online)}}); }
  // Each entry is id, name and score as text, with ids counting up from 100, so users(1) can only
  // lead to opponent 100.
  static nlohmann::json users(int n) {
    auto list = nlohmann::json::array();
    for (int i = 0; i < n; ++i) list.push_back({std::to_string(100 + i), "P" + std::to_string(i), "50"});
    return list;
  }
  // Counts, then an entry of room 1, until every request is answered.
  void enter() {
    // Answers must be routed before this is called, since it runs the whole chain from counts to
    // start. The second wait is longer because a failing start is sent several times before the
    // client gives up.
    load();
    api().getHourlyOnlineCount();
    ASSERT_TRUE(until([&] { return settled(); }));
    api().mpRoom_1();
    ASSERT_TRUE(until([&] { return settled(); }, 20));
  }
};

TEST_F(FakeMatch, TheCandidatesComeFromTheRoomsCountCappedByTheList) {
  struct Case {
    int online, listed, low, high;
  };
  // The smaller of count and list sets the limit: 37 online with 12 listed shows 12, and 5 online
  // with 12 listed shows 5. When both exceed twenty the number is drawn, so only a range can be
  // checked.
  for (const Case c : {Case{37, 30, 20, 24}, Case{37, 12, 12, 12}, Case{5, 12, 5, 5}, Case{21, 22, 20, 22}}) {
    SCOPED_TRACE(testing::Message() << c.online << " online, " << c.listed << " listed");
    fresh();
    counts(c.online);
    ok("getUsers2", {{"status", 1}, {"users", users(c.listed)}});
    ok("startGame", {{"status", 1}});
    enter();
    EXPECT_GE(api().oppCount, c.low);
    EXPECT_LE(api().oppCount, c.high);
    EXPECT_LT(api().selectedOpponentHomeArrayId, api().oppCount) << "the drawn one is among those shown";
    // Room 1 charges 100 of the 1000.
    EXPECT_EQ(game.prefs().getInt("currentGold_"), 900);
  }
}

TEST_F(FakeMatch, AnIdThatIsNotDigitsIsDroppedAndNeverReachesAnAddress) {
  counts(5);
  // Placed in an address unchecked, the first id would add a hash parameter of its own. The last
  // entry has its id and score as JSON numbers and must still be accepted.
  ok("getUsers2", {{"status", 1}, {"users", {{"5&hash=x", "Sly", "50"}, {"7", "Fair", "60"}, {8, "Num", 70}}}});
  ok("startGame", {{"status", 1}});
  ok("gameData", {{"status", 1}});
  enter();
  ASSERT_EQ(api().oppCount, 2);
  EXPECT_EQ(api().opponentId, (std::vector<std::string>{"7", "8"}));
  EXPECT_EQ(api().opponentScores[1], "70") << "numbers read as their text";
  // Either 7 or 8 may be drawn, so the expected addresses are built from the one the client chose.
  const std::string other = api().drawnOpponentId();
  ASSERT_EQ(web.requestsTo(kImport + "startGame").size(), 1u);
  EXPECT_EQ(web.requestsTo(kImport + "startGame")[0].target,
            kImport + "startGame&user_id=4711&other_user=" + other + "&phone_id=123456&hash=tok");

  pg::Log::Capture log;
  api().endGameFunction(true);
  ASSERT_TRUE(until([&] { return settled(); }));
  ASSERT_EQ(web.requestsTo(kImport + "gameData").size(), 1u);
  EXPECT_EQ(web.requestsTo(kImport + "gameData")[0].target,
            kImport + "gameData&user_ids=4711," + other + "&baskets=0,5&phone_id=123456&hash=tok")
      << "quitting reports a 0 to 5 loss";
  EXPECT_TRUE(log.contains("gameData user_ids=4711," + other + " baskets=0,5 phone_id=123456"));
  for (auto& line : log.lines()) EXPECT_EQ(line.find("hash"), std::string::npos) << line;
}

TEST_F(FakeMatch, ARefusedOrUnansweredStartRefundsTheFeeAndReopensTheRooms) {
  struct Case {
    const char* what;
    FakeReply reply;
  };
  for (const Case& c : {Case{"refused", {200, R"({"status":0,"code":"busy"})"}}, Case{"failing", {500, "oops"}}}) {
    SCOPED_TRACE(c.what);
    fresh();
    counts(10);
    ok("getUsers2", {{"status", 1}, {"users", users(3)}});
    web.routeReply(kImport + "startGame", c.reply);
    pg::Log::Capture log;
    enter();
    // An answer of status 0 is final and is sent once, while a server error is tried three times
    // in all.
    EXPECT_EQ(web.requestsTo(kImport + "startGame").size(), c.reply.status == 200 ? 1u : 3u);
    EXPECT_EQ(game.prefs().getInt("currentGold_"), 1000) << "the fee is back";
    EXPECT_EQ(game.prefs().getInt("isMultiplayer_"), 0);
    EXPECT_TRUE(main().mpRoomEnterSpamFlag) << "the rooms take a tap again";
    EXPECT_FALSE(main().inMultiOppSearching) << "the search panel closed";
    EXPECT_TRUE(main().joinRoomFlag) << "the rooms are open again";
    EXPECT_FALSE(api().matchAccepted());
  }
}

TEST_F(FakeMatch, NoUsableCandidateChargesNothingAndARefusedListReopensTheRooms) {
  struct Case {
    const char* what;
    int online;
    nlohmann::json list;
    bool serverError;
  };
  const Case cases[] = {
      {"a count of 0", 0, {{"status", 1}, {"users", users(4)}}, true},
      {"an empty list", 8, {{"status", 1}, {"users", nlohmann::json::array()}}, true},
      {"ids not digits", 8, {{"status", 1}, {"users", {{"x1", "A", "1"}, {"-2", "B", "2"}}}}, true},
      {"a refused list", 8, {{"status", 0}, {"code", "later"}}, false},
      {"a list without users", 8, {{"status", 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    counts(c.online);
    ok("getUsers2", c.list);
    // A start would be accepted if it were sent, so the zero requests counted below show that the
    // client itself held back.
    ok("startGame", {{"status", 1}});
    enter();
    EXPECT_EQ(game.prefs().getInt("currentGold_"), 1000);
    EXPECT_EQ(game.prefs().getInt("isMultiplayer_"), 0);
    EXPECT_EQ(web.requestsTo(kImport + "startGame").size(), 0u);
    EXPECT_TRUE(main().mpRoomEnterSpamFlag);
    // A list answered with status 1 but leaving nobody to play raises the flag, as does a count of
    // 0 with four players listed. A refused list or one without users does not.
    EXPECT_EQ(main().serverErrorOccurred, c.serverError);
  }
}

TEST_F(FakeMatch, RoomsAskForTheirGoldAndAConnectionThatIsVerified) {
  struct Case {
    int room, gold;
    const char* net;
    bool sent;
  };
  // Having the fee is not enough for room 2: it charges 300, yet 320 is turned away and 350 gets
  // in. Room 1 opens at exactly 100.
  for (const Case c : {Case{2, 320, "NetVerified", false}, Case{2, 350, "NetVerified", true},
                       Case{3, 999, "NetVerified", false}, Case{1, 100, "NetVerified", true},
                       Case{1, 500, "Offline", false}}) {
    SCOPED_TRACE(testing::Message() << "room " << c.room << " with " << c.gold);
    game.restart();
    // The false keeps useRoot from forcing the verified state, so the case's own state can be set
    // on the next line.
    useRoot(web.root(), false);
    game.engine().settings().set("network.state", c.net);
    registered();
    game.prefs().setInt("currentGold_", c.gold);
    web.clearRequests();
    // Refusing the list ends every entry before a start, which is why the gold must be unchanged
    // even where the request was sent.
    ok("getUsers2", {{"status", 0}});
    load();
    // The rooms look at the connection state, so the client must have taken over the configured
    // one before the tap.
    ASSERT_TRUE(until([&] { return game.prefs().getString("netStatus_") == c.net; }));
    using Entry = void (game::ApiClass_::*)();
    const Entry rooms[] = {&game::ApiClass_::mpRoom_1, &game::ApiClass_::mpRoom_2, &game::ApiClass_::mpRoom_3};
    std::invoke(rooms[c.room - 1], api());
    ASSERT_TRUE(until([&] { return settled(); }));
    EXPECT_EQ(web.requestsTo(kImport + "getUsers2").size(), c.sent ? 1u : 0u);
    EXPECT_EQ(game.prefs().getInt("currentGold_"), c.gold) << "entering charges nothing yet";
  }
}

TEST_F(FakeMatch, TheResultSendsThePlayersOwnGoalsFirst) {
  counts(5);
  ok("getUsers2", {{"status", 1}, {"users", users(1)}});
  ok("startGame", {{"status", 1}});
  ok("gameData", {{"status", 1}});
  enter();
  ASSERT_EQ(api().drawnOpponentId(), "100");
  main().redTeamScore = 5;
  main().blueTeamScore = 3;
  struct Case {
    int side;
    const char* baskets;  // empty: nothing sent
  };
  // With red 5 and blue 3, side 0 sends 5,3 and side 1 sends 3,5. Side 2 belongs to neither team,
  // so no result goes out.
  for (const Case c : {Case{0, "5,3"}, Case{1, "3,5"}, Case{2, ""}}) {
    SCOPED_TRACE(c.side);
    web.clearRequests();
    game.prefs().setInt("currentSide", c.side);
    // The client still holds the match after a report, which lets one entry serve all the cases.
    api().endGameFunction(false);
    ASSERT_TRUE(until([&] { return settled(); }));
    const auto sent = web.requestsTo(kImport + "gameData");
    ASSERT_EQ(sent.size(), *c.baskets ? 1u : 0u);
    if (*c.baskets) {
      EXPECT_EQ(sent[0].query.at("baskets"), c.baskets);
    }
  }
}

TEST_F(FakeMatch, AMatchSurvivesTheSceneReloadAndIsStillReported) {
  counts(5);
  ok("getUsers2", {{"status", 1}, {"users", users(1)}});
  ok("startGame", {{"status", 1}});
  ok("gameData", {{"status", 1}});
  enter();
  ASSERT_TRUE(api().matchAccepted());
  // These two calls make the scene load again while the match is open; the frames after them let
  // the reload finish.
  main().connectionErrorFirstIn();
  main().connectionErrorFirstOut();
  game.frames(3);
  // The reloaded scene must not leave a second client beside the one that carries the match.
  ASSERT_EQ(game.scene().findComponents<game::ApiClass_>(true).size(), 1u);
  EXPECT_EQ(api().drawnOpponentId(), "100");
  api().endGameFunction(true);
  ASSERT_TRUE(until([&] { return settled(); }));
  ASSERT_EQ(web.requestsTo(kImport + "gameData").size(), 1u);
}

}  // namespace
