// The ladder server killed outright, again and again, while matches are
// being reported: every restart opens the database, and no match that was
// answered as stored is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <thread>

#include "ladder_server/LadderStore.h"
#include "online/LadderEnvelope.h"
#include "online/LadderToken.h"
#include "tests/support/TestGame.h"

namespace {

// Runs the real ladder server as a child process on one database file and kills it with SIGKILL in
// each of twenty rounds while four threads play matches over HTTP. Every thread counts the reports
// that were answered with status 1. The same port and file serve all rounds, so each start has to
// open what the previous kill left behind. One last start ends with SIGTERM, after which the test
// opens the store itself and compares each player's wins with that player's count.
int freePort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);
  return ntohs(a.sin_port);
}

// The child sends its output to /dev/null and becomes the server; _exit is reached only if execl
// fails, and it ends the child without running the test's own exit handlers. The parent gets the
// pid and must kill and wait for it.
pid_t startServer(int port, const std::string& data) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    const std::string p = std::to_string(port);
    ::execl(PG_PARTYGAME_EXE, "partygame", "--ladder-server", "--port", p.c_str(), "--data", data.c_str(), nullptr);
    ::_exit(127);
  }
  return pid;
}

struct Player {
  std::string id, phone, token;
  // Raised only by the player's own writer thread and read after that thread is joined, so it
  // needs no atomic.
  int64_t acknowledged = 0;
};

// A lost connection, a status other than 200, an unreadable body and a missing field all give -1,
// so a request cut off by a kill counts as unanswered.
int status(const httplib::Result& r) {
  if (!r || r->status != 200) return -1;
  auto j = pg::parseJson(r->body);
  return j ? j->value("status", -1) : -1;
}

TEST(LadderServerCrashLongRun, TwentyKillsUnderWriteLoadLoseNoAcknowledgedMatch) {
  testing_support::TempDir dir;
  const std::string data = dir.file("ladder.sqlite");
  const int port = freePort();
  std::vector<Player> players(4);
  std::mt19937 rng(7);
  constexpr int kKills = 20;
  // The bound is inclusive: rounds 0 to 19 end in a kill, and round 20 only proves that the server
  // starts once more.
  for (int round = 0; round <= kKills; ++round) {
    SCOPED_TRACE(round);
    const pid_t pid = startServer(port, data);
    ASSERT_GT(pid, 0);
    httplib::Client probe("127.0.0.1", port);
    probe.set_connection_timeout(0, 200000);
    bool up = false;
    for (int i = 0; i < 200 && !up; ++i) {
      up = static_cast<bool>(probe.Get("/ping"));
      if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(up) << "the server opens its database after a kill";
    if (round == kKills) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
      break;
    }
    // Players register once; later rounds reuse their ids and tokens, which works only because the
    // database keeps them across kills.
    if (round == 0) {
      for (size_t i = 0; i < players.size(); ++i) {
        Player& p = players[i];
        p.phone = std::to_string(700000 + i);
        // Before registration the token is made from the phone alone; afterwards from the user id
        // and phone together.
        const std::string t = game::ladderToken(p.phone);
        ASSERT_EQ(status(probe.Get(game::ladderAddress("/", "openGame", {{"phone_id", p.phone}}, t).c_str())), 1);
        auto r = probe.Get(game::ladderAddress("/", "saveName", {{"username", "Crash" + std::to_string(i)}}, t).c_str());
        ASSERT_EQ(status(r), 1);
        p.id = pg::parseJson(r->body)->at("user_id");
        p.token = game::ladderToken(p.id + "_" + p.phone);
      }
    }
    std::atomic<bool> stop = false;
    std::vector<std::thread> writers;
    for (Player& p : players) {
      writers.emplace_back([&p, &stop, port] {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(2, 0);
        // A match the kill left open is closed by the next connection.
        c.Get(game::ladderAddress("/", "openGame", {{"phone_id", p.id + "_" + p.phone}}, p.token).c_str());
        while (!stop) {
          auto list = c.Get(
              game::ladderAddress("/", "getUsers2", {{"user_id", p.id}, {"score_limit", "200"}}, p.token).c_str());
          if (status(list) != 1) break;
          const std::string other = pg::parseJson(list->body)->at("users").at(0).at(0);
          if (status(c.Get(game::ladderAddress("/", "startGame",
                                               {{"user_id", p.id}, {"other_user", other}, {"phone_id", p.phone}}, p.token)
                               .c_str())) != 1)
            break;
          // The player's own goal stands first, so each stored report adds one win for the player.
          if (status(c.Get(game::ladderAddress("/", "gameData",
                                               {{"user_ids", p.id + "," + other, true},
                                                {"baskets", "1,0", true},
                                                {"phone_id", p.phone}},
                                               p.token)
                               .c_str())) != 1)
            break;
          // Counted only after the answer has arrived, so this never exceeds what the server
          // claimed to have stored.
          ++p.acknowledged;
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(150, 450)(rng)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    stop = true;
    // The threads hold references into players and must end before the next round starts new ones
    // on the same entries.
    for (auto& w : writers) w.join();
  }
  game::LadderStore store(data);
  std::string why;
  ASSERT_TRUE(store.open(why)) << why;
  int64_t total = 0;
  for (const Player& p : players) {
    const auto stored = store.byId(p.id);
    ASSERT_TRUE(stored);
    total += p.acknowledged;
    EXPECT_GE(stored->win, p.acknowledged) << "an acknowledged match is missing";
    // At most the one in flight at each kill was stored without its answer.
    EXPECT_LE(stored->win, p.acknowledged + kKills);
  }
  RecordProperty("acknowledged_matches", std::to_string(total));
  // Without a minimum, a run whose writers stopped early would pass the comparisons above with
  // counts near zero.
  EXPECT_GT(total, 100) << "the kills came under load";
}

}  // namespace
