// The local ladder server: what it accepts, and how it keeps its file.
#include <gtest/gtest.h>

#include <fstream>

#include "ladder_server/LadderServer.h"
#include "online/LadderEnvelope.h"
#include "online/LadderToken.h"
#include "tests/support/TestGame.h"

namespace {

std::string target(const std::string& action, const std::vector<game::LadderParam>& params, const std::string& token) {
  return game::ladderAddress("/", action, params, token);
}

TEST(LadderServer, ChecksTheEnvelopeAndTheTokenOfEveryRequest) {
  game::LadderStore store;
  store.seed(0);
  game::LadderServer server(store, [] { return int64_t{27 * 86400}; });
  const std::string phone = "123456";
  auto status = [&](const std::string& t) { return server.handle(t).body.value("status", -1); };

  EXPECT_EQ(status(target("saveName", {{"username", "Me"}}, game::ladderToken(phone))), 0) << "connect first";
  EXPECT_EQ(status(target("openGame", {{"phone_id", phone}}, "0123")), 0) << "a wrong token";
  EXPECT_EQ(status(target("openGame", {{"phone_id", phone}}, game::ladderToken(phone))), 1);
  EXPECT_EQ(server.handle("/games/Brask_Yard_3Dx/import/openGame&hash=x&phone_id=1").httpStatus, 400) << "hash not last";
  EXPECT_EQ(status(target("saveName", {{"username", "Kestrel"}}, game::ladderToken(phone))), 0) << "a name taken";
  auto reg = server.handle(target("saveName", {{"username", "Me"}}, game::ladderToken(phone)));
  ASSERT_EQ(reg.body.value("status", 0), 1);
  const std::string id = reg.body.at("user_id");
  EXPECT_EQ(id, "31");
  EXPECT_EQ(status(target("saveName", {{"username", "Me2"}}, game::ladderToken(phone))), 0) << "one name per device";
  const std::string rid = id + "_" + phone, token = game::ladderToken(rid);
  EXPECT_EQ(status(target("getMyInfo", {{"user_id", id}, {"phone_id", phone}}, game::ladderToken(phone))), 0)
      << "the phone's token no longer serves";
  EXPECT_EQ(status(target("getMyInfo", {{"user_id", id}, {"phone_id", "654321"}}, token)), 0) << "another device";
  auto info = server.handle(target("getMyInfo", {{"user_id", id}, {"phone_id", phone}}, token)).body;
  EXPECT_EQ(info.value("position", ""), "31");
  auto board = server.handle(target("getBoard", {{"user_id", id}, {"page", "4"}}, token)).body;
  ASSERT_EQ(board.value("status", 0), 1);
  EXPECT_EQ(board.value("page_count", ""), "4");
  ASSERT_EQ(board["users"].size(), 1u);
  EXPECT_EQ(board["users"][0].value("is_me", 0), 1);
  EXPECT_EQ(status(target("getBoard", {{"user_id", id}, {"page", "5"}}, token)), 0);
  auto season = server.handle(target("getSeasonInfo", {{"user_id", id}, {"phone_id", phone}}, token)).body;
  EXPECT_EQ(season.value("days_left", -1), 0) << "the season's last day";
}

TEST(LadderStore, SavesAtomicallyAndNeverWritesOverAFileItCannotRead) {
  testing_support::TempDir dir;
  const std::string file = dir.file("ladder.json");
  {
    game::LadderStore store(file);
    std::string why;
    ASSERT_TRUE(store.load(why));
    EXPECT_TRUE(store.players.empty()) << "no file: a fresh ladder to seed";
    store.seed(0);
    ASSERT_TRUE(store.save(why)) << why;
    store.players[0].score = 7;
    ASSERT_TRUE(store.save(why)) << why;
  }
  {
    game::LadderStore store(file);
    std::string why;
    ASSERT_TRUE(store.load(why));
    ASSERT_EQ(store.players.size(), 30u);
    EXPECT_EQ(store.players[0].score, 7);
  }
  std::ofstream(file, std::ios::trunc) << "{ broken";
  {
    game::LadderStore store(file);
    std::string why;
    ASSERT_TRUE(store.load(why)) << "the backup serves";
    EXPECT_EQ(store.players[0].score, 1500) << "the copy before the last save";
    ASSERT_TRUE(store.save(why));
    game::LadderStore backup(file + ".bak");
    ASSERT_TRUE(backup.load(why)) << "the broken file did not replace the good backup";
  }
  std::ofstream(file, std::ios::trunc) << "{ broken";
  std::ofstream(file + ".bak", std::ios::trunc) << "[]";
  game::LadderStore store(file);
  std::string why;
  EXPECT_FALSE(store.load(why));
  EXPECT_NE(why.find("not"), std::string::npos) << why;
}

}  // namespace
