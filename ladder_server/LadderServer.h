#pragma once
// The local ladder server: answers the game's ladder requests on
// 127.0.0.1 only, checks each request's envelope and token, and keeps its
// players in a LadderStore, one transaction per request. `partygame
// --ladder-server` runs one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ladder_server/HttpGuards.h"
#include "ladder_server/LadderStore.h"
#include "ladder_server/RateLimiter.h"
#include "ladder_server/WorldCupLeague.h"
#include "platform/web/Json.h"

namespace game {

class GuardedHttpServer;

struct LadderAnswer {
  int httpStatus = 200;
  pg::Json body;
  std::string contentType = "application/json";
  std::string raw;  // sent instead of the JSON body when set (the advert's picture and page)
  LadderAnswer() = default;
  LadderAnswer(int status, pg::Json json) : httpStatus(status), body(std::move(json)) {}
  LadderAnswer(int status, pg::Json json, std::string type, std::string bytes)
      : httpStatus(status), body(std::move(json)), contentType(std::move(type)), raw(std::move(bytes)) {}
};

// How often one address may do what costs others: connect new devices, and
// send requests whose token or identity does not check out (guessing).
struct LadderLimits {
  double newDevicesBurst = 20, newDevicesPerMinute = 20;
  double failedTokensBurst = 10, failedTokensPerMinute = 10;
};

class LadderServer {
 public:
  using Clock = std::function<int64_t()>;  // unix seconds
  // The store must be open.
  explicit LadderServer(LadderStore& store, Clock clock = {}, LadderLimits limits = {},
                        RateLimiter::Clock steady = {});
  ~LadderServer();
  LadderServer(const LadderServer&) = delete;
  LadderServer& operator=(const LadderServer&) = delete;

  // Listens on 127.0.0.1:port (0: any free port) on a thread of its own; a
  // port already served by anyone is refused.
  bool start(int port, std::string& why, HttpGuards guards = {});
  void stop();
  int port() const { return port_; }

  // The answer to one request target ("/ping", "/games/.../import/openGame&...")
  // from the given address.
  LadderAnswer handle(std::string_view target, const std::string& address = "local");

  static constexpr int kSeasonDays = 28;
  static constexpr int kPageSize = 10;
  static constexpr int kPenalty = 25;
  static constexpr int kMatchPoints = 25;
  // The most candidates one list holds: the reveal shows at most 24.
  static constexpr int kMaxCandidates = 24;

 private:
  using Params = std::vector<std::pair<std::string, std::string>>;
  // One request's work inside its transaction; `offered` is what the asker
  // may start against once the transaction is committed.
  struct Work {
    explicit Work(const std::string& from) : address(from) {}
    const std::string& address;
    bool writeFailed = false;
    bool setsOffer = false;
    std::string offerFor;
    std::vector<std::string> offered;
  };
  LadderAnswer answerAction(const std::string& action, const Params& params, Work& w);
  std::optional<LadderPlayer> checkedPlayer(const std::string& userId, const std::string* phoneId,
                                            const std::string& hash, Work& w, std::string& why);
  pg::Json candidates(const LadderPlayer& me, int scoreLimit, Work& w);
  bool write(bool ok, Work& w);
  LadderAnswer advert(std::string_view target) const;

  LadderStore& store_;
  Clock clock_;
  WorldCupLeague worldCup_;
  std::mutex mutex_;
  RateLimiter newDevices_, failedTokens_;
  // Per player, the opponents of the last list it was sent; a match starts
  // only against one of them, once.
  std::map<std::string, std::vector<std::string>> offers_;
  std::unique_ptr<GuardedHttpServer> server_;
  std::thread thread_;
  int port_ = 0;
};

// The database at `path`, importing an older JSON data file once: from
// `path` itself (then kept as path + ".json") or from `legacyDefault` (kept
// as it is). Null, with the reason, when there is no usable database.
std::unique_ptr<LadderStore> openLadderData(const std::string& path, const std::string& legacyDefault,
                                            std::ostream& out, std::string& why);

// `partygame --ladder-server [--port N] [--data FILE]`: serves until
// interrupted. Returns the exit code.
int runLadderServerCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
