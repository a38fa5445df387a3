#pragma once
// The local ladder's players, kept in one JSON file written atomically (a new
// file, flushed, renamed over the old one, the old one kept as ".bak").
#include <cstdint>
#include <string>
#include <vector>

#include "platform/web/Json.h"

namespace game {

struct LadderPlayer {
  std::string userId, username, phoneId;  // the computer players have no phone id
  int score = 0, win = 0, loss = 0;
  int userStatus = 0;  // 1: left a match and owes a penalty
  std::string playing;  // the opponent of a started match not yet reported
  bool computer = false;
};

inline constexpr int kComputerPlayers = 30;

class LadderStore {
 public:
  // An empty path keeps everything in memory.
  explicit LadderStore(std::string path = {}) : path_(std::move(path)) {}

  // A missing file starts a fresh ladder with its computer players; a file
  // that cannot be read falls back to the backup, and with neither readable
  // the store refuses to start rather than write over it.
  bool load(std::string& why);
  bool save(std::string& why) const;
  const std::string& path() const { return path_; }

  std::vector<LadderPlayer> players;
  int64_t nextUserId = 1;
  int64_t seasonStartUnix = 0;  // the first season's first day

  // A new ladder: the computer players, and the season starting `nowUnix`.
  void seed(int64_t nowUnix);
  LadderPlayer* byId(const std::string& userId);
  LadderPlayer* byPhone(const std::string& phoneId);
  bool nameTaken(const std::string& username) const;
  // Rank order: score, then the older player first.
  std::vector<const LadderPlayer*> ranked() const;

  pg::Json toJson() const;
  bool fromJson(const pg::Json& j, std::string& why);

 private:
  bool readFile(const std::string& file, std::string& why);
  std::string path_;
  // Only a file that read well becomes the backup, never a damaged one over a good backup.
  mutable bool mainGood_ = false;
};

}  // namespace game
