// Ladder matches: the local server's rooms, opponents, start and result, its
// country league and feed, and the client's requests against it and against
// a fake backend.
#include <gtest/gtest.h>

#include <set>

#include "ladder_server/LadderServer.h"
#include "online/LadderEnvelope.h"
#include "online/LadderToken.h"
#include "platform/core/Log.h"
#include "tests/online/OnlineFixture.h"

namespace {

using online_test::OnlineScene;
using testing_support::FakeReply;
using testing_support::FakeRequest;
using testing_support::FakeWebBackend;

const std::string kImport = "/games/Brask_Yard_3Dx/import/";
const std::string kPhone = "123456";

// A ladder with its computer players and one registered human, "Me".
struct Ladder {
  game::LadderStore store;
  std::unique_ptr<game::LadderServer> server;
  std::string id, token;
  explicit Ladder(int score) {
    store.seed(1'700'000'000);
    server = std::make_unique<game::LadderServer>(store, [] { return int64_t{1'700'000'000}; });
    game::LadderPlayer me;
    me.userId = id = std::to_string(store.nextUserId++);
    me.username = "Me";
    me.phoneId = kPhone;
    me.score = score;
    store.players.push_back(me);
    token = game::ladderToken(id + "_" + kPhone);
  }
  game::LadderPlayer& me() { return *store.byId(id); }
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
  EXPECT_EQ(count("2"), 27) << "scores from 300";
  EXPECT_EQ(count("3"), 12) << "scores from 1000";
  EXPECT_EQ(l.ask("getOnlineCount", {{"room_id", "4"}, {"phone_id", kPhone}}).value("status", -1), 0);
  EXPECT_EQ(l.ask("getOnlineCount", {{"room_id", "1"}, {"phone_id", kPhone}}, "bad").value("status", -1), 0);

  auto list = l.ask("getUsers2", {{"user_id", l.id}, {"score_limit", "200"}});
  ASSERT_EQ(list.value("status", 0), 1);
  const auto& users = list["users"];
  ASSERT_EQ(users.size(), 9u) << "scores 420 to 780";
  EXPECT_EQ(users[0], pg::Json::array({"21", "Quill", "600"})) << "the nearest score first";
  for (auto& u : users) EXPECT_LE(std::abs(std::stoi(u[2].get<std::string>()) - 600), 200);
  EXPECT_EQ(l.ask("getUsers", {})["users"].size(), 24u) << "the token alone, the longest list";
}

TEST(LadderServerMatch, AReportedMatchMovesBothByTwentyFiveAndALeftOneIsChargedAtTheNextConnection) {
  Ladder l(600);
  auto status = [&](const pg::Json& j) { return j.value("status", -1); };
  auto report = [&](const std::string& ids, const std::string& baskets) {
    return status(l.ask("gameData", {{"user_ids", ids, true}, {"baskets", baskets, true}, {"phone_id", kPhone}}));
  };
  EXPECT_EQ(report(l.id + ",21", "3,1"), 0) << "no match started";
  EXPECT_EQ(status(l.ask("startGame", {{"user_id", l.id}, {"other_user", "999"}, {"phone_id", kPhone}})), 0);
  EXPECT_EQ(status(l.ask("startGame", {{"user_id", l.id}, {"other_user", l.id}, {"phone_id", kPhone}})), 0);
  ASSERT_EQ(status(l.ask("startGame", {{"user_id", l.id}, {"other_user", "21"}, {"phone_id", kPhone}})), 1);
  EXPECT_EQ(report(l.id + ",22", "3,1"), 0) << "another opponent";
  EXPECT_EQ(report("22," + l.id, "3,1"), 0) << "the asker's id first";
  EXPECT_EQ(report(l.id + ",21", "3,-1"), 0);
  EXPECT_EQ(report(l.id + ",21", "3"), 0);
  ASSERT_EQ(report(l.id + ",21", "3,1"), 1);
  EXPECT_EQ(l.me().score, 625);
  EXPECT_EQ(l.me().win, 1);
  EXPECT_EQ(l.store.byId("21")->score, 575);
  EXPECT_EQ(l.store.byId("21")->loss, 31);
  EXPECT_EQ(report(l.id + ",21", "3,1"), 0) << "reported once";

  ASSERT_EQ(status(l.ask("startGame", {{"user_id", l.id}, {"other_user", "21"}, {"phone_id", kPhone}})), 1);
  ASSERT_EQ(status(l.ask("openGame", {{"phone_id", l.id + "_" + kPhone}})), 1) << "the next connection";
  auto info = l.ask("getMyInfo", {{"user_id", l.id}, {"phone_id", kPhone}});
  EXPECT_EQ(info.value("user_status", -1), 1);
  ASSERT_EQ(status(l.ask("penalty", {{"user_id", l.id}, {"phone_id", kPhone}})), 1);
  EXPECT_EQ(l.me().score, 600);
  EXPECT_EQ(l.ask("getMyInfo", {{"user_id", l.id}, {"phone_id", kPhone}}).value("user_status", -1), 0);
}

TEST(LadderServerMatch, TheCountryLeagueMeetsEveryTeamOnceAndCountsReportedScores) {
  int64_t now = 1'700'000'000;
  game::WorldCupLeague league([&] { return now; });
  auto get = [&](const std::string& t) { return league.handle(t).value().body; };
  auto countries = get("/worldcup/export.php?countries");
  ASSERT_EQ(countries.size(), 48u);
  EXPECT_EQ(countries[0], pg::Json::array({"Argentina", "ARG"}));
  EXPECT_FALSE(league.handle("/games/Brask_Yard_3Dx/import/getUsers&hash=x")) << "not the league's";
  // One opponent a day, and that opponent plays back.
  std::set<std::string> met;
  for (int day = 0; day < 47; ++day, now += 86400) {
    auto match = get("/worldcup/export.php?now_playing&team=TUR");
    ASSERT_EQ(match.size(), 4u);
    const std::string other = match[0];
    EXPECT_EQ(get("/worldcup/export.php?now_playing&team=" + other)[0], "TUR");
    met.insert(other);
  }
  EXPECT_EQ(met.size(), 47u) << "every other team once in 47 days";
  auto fixture = get("/export.php?my_matches&team=TUR");
  ASSERT_EQ(fixture.size(), 7u);
  EXPECT_EQ(fixture[0][0], get("/worldcup/export.php?now_playing&team=TUR")[0]);
  EXPECT_EQ(get("/export.php?my_matches&team=A%26B").size(), 0u) << "no such team";

  const std::string send = "/worldcup/import.php?send_score";
  const std::string session = get("/worldcup/export.php?start_match")[0];
  EXPECT_EQ(league.report(send, "TUR", "1-2", "nope").body[0], "refused: team or session");
  EXPECT_EQ(league.report(send, "TUR", "1-x", session).body[0], "refused: score");
  EXPECT_EQ(league.report(send, "TUR", "1-2", session).body[0], "score saved");
  EXPECT_EQ(league.report(send, "TUR", "1-2", session).body[0], "refused: team or session") << "once a session";
  auto table = get("/worldcup/export.php?league");
  ASSERT_EQ(table.size(), 48u);
  EXPECT_EQ(table[0], pg::Json::array({"TUR", "3"})) << "a won match leads the table";
  EXPECT_EQ(get("/worldcup/export.php?now_playing&team=TUR")[3], 1) << "played today: the next match is tomorrow";
}

TEST(LadderServerMatch, TheFeedHoldsNoAdvert) {
  game::LadderStore store;
  game::LadderServer server(store);
  EXPECT_EQ(server.handle("/games/Brask_Yard_3Dx/export/oyun_reklam?device=android").body, pg::Json({{"status", 0}}));
}

}  // namespace
