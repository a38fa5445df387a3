// Costs of the web helpers the game calls per request, and the per-frame cost
// of the web, reachability and advert services while nothing is happening.
#include <benchmark/benchmark.h>

#include "platform/ads/ScriptedAdService.h"
#include "platform/core/Engine.h"
#include "platform/web/Http.h"
#include "platform/web/Json.h"
#include "platform/web/Md5.h"
#include "platform/web/Reachability.h"
#include "platform/web/WorldTime.h"

namespace {

// Two digests are taken per pass, the second over the text reversed: "4711_123456" becomes
// "654321_1174". The reversed copy is built inside the loop and is part of the cost.
void BM_Md5Token(benchmark::State& state) {
  // The request token digests the identity text twice.
  std::string id = "4711_123456";
  for (auto _ : state) {
    std::string a = pg::md5Hex(id);
    std::string b = pg::md5Hex(std::string(id.rbegin(), id.rend()));
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_Md5Token);

void BM_BuildQuery(benchmark::State& state) {
  // The first value mixes non-ASCII letters, spaces and an ampersand, which have to be escaped in
  // a query; the other two are plain digits and hex.
  const pg::QueryParams params = {{"username", "Çağrı the Great & Co."}, {"phone_id", "123456"},
                                  {"hash", "0123456789abcdef0123456789abcdef"}};
  for (auto _ : state) benchmark::DoNotOptimize(pg::buildQuery(params));
}
BENCHMARK(BM_BuildQuery);

void BM_ParseLeaderBoard(benchmark::State& state) {
  std::string body = R"({"status":1,"page_count":12,"users":[)";
  for (int i = 0; i < 10; ++i) {
    // The comma goes before every row but the first, which keeps the array valid JSON. Row 0 reads
    // ["4700","Player 0",1200].
    if (i) body += ",";
    body += "[\"" + std::to_string(4700 + i) + "\",\"Player " + std::to_string(i) + "\"," + std::to_string(1200 - i) + "]";
  }
  body += "]}";
  for (auto _ : state) {
    auto j = pg::parseJson(body);
    benchmark::DoNotOptimize(pg::jsonInt(*j, "status"));
    // The page count is a number in the body but is read as text here, so the conversion is timed
    // too.
    benchmark::DoNotOptimize(pg::jsonText(*j, "page_count"));
  }
}
BENCHMARK(BM_ParseLeaderBoard);

void BM_WorldTimeReply(benchmark::State& state) {
  // The adjacent raw strings join into one body. Its time carries fractional seconds and an offset
  // of +01:00.
  const std::string body =
      R"({"$id":"1","currentDateTime":"2026-12-25T10:20:30.123456+01:00","utcOffset":"01:00:00",)"
      R"("dayOfTheWeek":"Friday","timeZoneName":"Central Europe","currentFileTime":134113284301234560})";
  pg::Log::setQuiet(true);
  for (auto _ : state) benchmark::DoNotOptimize(pg::parseWorldTimeReply(body));
  pg::Log::setQuiet(false);
}
BENCHMARK(BM_WorldTimeReply);

// The network state is set before the services are asked for, and no request or advert is started,
// so each step measures only their idle upkeep.
void BM_IdleFrameOfWebServices(benchmark::State& state) {
  pg::Engine engine;
  engine.settings().set("network.state", "NetVerified");
  engine.service<pg::Http>();
  engine.service<pg::Reachability>();
  pg::installAdService<pg::ScriptedAdService>(engine);
  for (auto _ : state) engine.step();
}
BENCHMARK(BM_IdleFrameOfWebServices);

}  // namespace
