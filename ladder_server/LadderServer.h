#pragma once
// The local ladder server: answers the game's ladder requests on
// 127.0.0.1 only, checks each request's envelope and token, and keeps its
// players in a LadderStore. `partygame --ladder-server` runs one.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ladder_server/LadderStore.h"
#include "ladder_server/WorldCupLeague.h"
#include "platform/web/Json.h"

namespace httplib {
class Server;
}

namespace game {

struct LadderAnswer {
  int httpStatus = 200;
  pg::Json body;
};

class LadderServer {
 public:
  using Clock = std::function<int64_t()>;  // unix seconds
  explicit LadderServer(LadderStore& store, Clock clock = {});
  ~LadderServer();
  LadderServer(const LadderServer&) = delete;
  LadderServer& operator=(const LadderServer&) = delete;

  // Listens on 127.0.0.1:port (0: any free port) on a thread of its own.
  bool start(int port, std::string& why);
  void stop();
  int port() const { return port_; }

  // The answer to one request target ("/ping", "/games/.../import/openGame&...").
  LadderAnswer handle(std::string_view target);

  static constexpr int kSeasonDays = 28;
  static constexpr int kPageSize = 10;
  static constexpr int kPenalty = 25;
  static constexpr int kMatchPoints = 25;

 private:
  LadderAnswer answerAction(const std::string& action, const std::vector<std::pair<std::string, std::string>>& params);
  LadderPlayer* checkedPlayer(const std::string& userId, const std::string* phoneId, const std::string& hash,
                              std::string& why);
  void persist();
  pg::Json candidates(const LadderPlayer& me, int scoreLimit) const;

  LadderStore& store_;
  Clock clock_;
  WorldCupLeague worldCup_;
  std::mutex mutex_;
  std::set<std::string> openedPhones_;  // phone ids that connected and may register
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

// `partygame --ladder-server [--port N] [--data FILE]`: serves until
// interrupted. Returns the exit code.
int runLadderServerCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
