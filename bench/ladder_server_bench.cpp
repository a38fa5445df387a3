// The local ladder server under load: 50 clients at once, each request on a
// new connection or on kept-alive ones, reported matches, and a registration
// on a ladder of 300,000 players. The load runs PG_LADDER_BENCH_SECONDS
// (30 by default) of wall time; failures are counted, not hidden.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "ladder_server/LadderServer.h"
#include "online/LadderEnvelope.h"
#include "online/LadderToken.h"

namespace {

constexpr int kClients = 50;

double loadSeconds() {
  const char* s = std::getenv("PG_LADDER_BENCH_SECONDS");
  return s && std::atof(s) > 0 ? std::atof(s) : 30.0;
}

// The limits are for hostile addresses; here every client shares 127.0.0.1.
game::LadderLimits generous() { return {1e9, 1e9, 1e9, 1e9}; }

struct Human {
  std::string id, phone, token;
};

struct BenchLadder {
  std::filesystem::path dir;
  std::unique_ptr<game::LadderStore> store;
  std::unique_ptr<game::LadderServer> server;
  std::vector<Human> humans;

  explicit BenchLadder(int players) {
    dir = std::filesystem::temp_directory_path() / ("ladder-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    store = std::make_unique<game::LadderStore>((dir / "ladder.sqlite").string());
    std::string why;
    if (!store->open(why) || !store->seed(1'700'000'000, why)) throw std::runtime_error(why);
    store->begin();
    for (int i = 0; i < players; ++i) {
      game::LadderPlayer p;
      p.username = "P" + std::to_string(i);
      p.phoneId = std::to_string(100000 + i % 899999);
      p.score = (i * 37) % 2000;
      if (!store->addPlayer(p)) throw std::runtime_error("insert failed");
      if (i < kClients) humans.push_back({p.userId, p.phoneId, game::ladderToken(p.userId + "_" + p.phoneId)});
    }
    if (!store->commit(why)) throw std::runtime_error(why);
    server = std::make_unique<game::LadderServer>(*store, game::LadderServer::Clock{}, generous());
  }
  ~BenchLadder() {
    server.reset();
    store.reset();
    std::filesystem::remove_all(dir);
  }
  void listen() {
    std::string why;
    if (!server->start(0, why)) throw std::runtime_error(why);
  }
};

std::string info(const Human& h) {
  return game::ladderAddress("/", "getMyInfo", {{"user_id", h.id}, {"phone_id", h.phone}}, h.token);
}

// Runs `work(client, httpClient)` on 50 threads for the load time; each call
// returns how many requests it made and whether all of them succeeded.
template <class Work>
void load(benchmark::State& state, BenchLadder& ladder, bool keepAlive, const char* unit, Work work) {
  for (auto _ : state) {
    std::atomic<int64_t> done{0}, units{0}, failed{0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(loadSeconds());
    std::vector<std::thread> threads;
    const auto t0 = std::chrono::steady_clock::now();
    for (int c = 0; c < kClients; ++c) {
      threads.emplace_back([&, c] {
        httplib::Client client("127.0.0.1", ladder.server->port());
        client.set_keep_alive(keepAlive);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(10, 0);
        while (std::chrono::steady_clock::now() < end) {
          auto [requests, ok] = work(ladder.humans[static_cast<size_t>(c)], client);
          done += requests;
          if (ok)
            ++units;
          else
            ++failed;
        }
      });
    }
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    state.counters["requests_per_s"] = static_cast<double>(done) / seconds;
    state.counters[unit] = static_cast<double>(units) / seconds;
    state.counters["failed"] = static_cast<double>(failed);
  }
}

bool okReply(const httplib::Result& r) {
  if (!r || r->status != 200) return false;
  auto j = pg::parseJson(r->body);
  return j && j->value("status", 0) == 1;
}

void readLoad(benchmark::State& state, bool keepAlive) {
  BenchLadder ladder(1000);
  ladder.listen();
  load(state, ladder, keepAlive, "answered_per_s", [](const Human& h, httplib::Client& client) {
    return std::pair{1, okReply(client.Get(info(h).c_str()))};
  });
}

void BM_LadderNewConnectionPerRequest(benchmark::State& state) { readLoad(state, false); }
BENCHMARK(BM_LadderNewConnectionPerRequest)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_LadderKeptAliveConnections(benchmark::State& state) { readLoad(state, true); }
BENCHMARK(BM_LadderKeptAliveConnections)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// A match as the game plays one: the list, the start, the report.
void BM_LadderReportedMatches(benchmark::State& state) {
  BenchLadder ladder(1000);
  ladder.listen();
  load(state, ladder, true, "matches_per_s", [](const Human& h, httplib::Client& client) {
    auto list = client.Get(game::ladderAddress("/", "getUsers2", {{"user_id", h.id}, {"score_limit", "200"}}, h.token).c_str());
    if (!okReply(list)) return std::pair{1, false};
    const std::string other = pg::parseJson(list->body)->at("users").at(0).at(0);
    auto start = client.Get(
        game::ladderAddress("/", "startGame", {{"user_id", h.id}, {"other_user", other}, {"phone_id", h.phone}}, h.token)
            .c_str());
    if (!okReply(start)) return std::pair{2, false};
    auto report = client.Get(game::ladderAddress("/", "gameData",
                                                 {{"user_ids", h.id + "," + other, true},
                                                  {"baskets", "2,1", true},
                                                  {"phone_id", h.phone}},
                                                 h.token)
                                 .c_str());
    return std::pair{3, okReply(report)};
  });
}
BENCHMARK(BM_LadderReportedMatches)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Connect and register one new device on a ladder of 300,000 players (in
// the process: the request's own cost, without the connection's).
void BM_LadderRegistrationAt300kPlayers(benchmark::State& state) {
  BenchLadder ladder(300'000);
  int next = 0;
  for (auto _ : state) {
    const std::string phone = std::to_string(900000 + next);  // above every phone id already registered
    const std::string token = game::ladderToken(phone);
    ladder.server->handle(game::ladderAddress("/", "openGame", {{"phone_id", phone}}, token));
    auto r = ladder.server->handle(game::ladderAddress("/", "saveName", {{"username", "New" + std::to_string(next++)}}, token));
    if (r.body.value("status", 0) != 1) state.SkipWithError("a registration was refused");
  }
}
BENCHMARK(BM_LadderRegistrationAt300kPlayers)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One request's own cost in the process, without HTTP: what the lock is held for.
void BM_LadderAnswerInProcess(benchmark::State& state) {
  BenchLadder ladder(1000);
  const Human& h = ladder.humans[0];
  const std::string target = state.range(0) ? info(h) : game::ladderAddress("/", "getBoard", {{"user_id", h.id}, {"page", "1"}}, h.token);
  for (auto _ : state) benchmark::DoNotOptimize(ladder.server->handle(target));
}
BENCHMARK(BM_LadderAnswerInProcess)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
