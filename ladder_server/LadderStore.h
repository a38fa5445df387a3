#pragma once
// The local ladder's players in one SQLite database (WAL). Every change the
// server makes runs inside one transaction per request, so a request either
// lands whole or not at all, and nothing is remembered that the file lacks.
// A JSON data file of the older format is imported once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/Json.h"

struct sqlite3;

namespace game {

struct LadderPlayer {
  std::string userId, username, phoneId;  // the computer players have no phone id
  int score = 0, win = 0, loss = 0;
  int userStatus = 0;  // 1: left a match and owes a penalty
  std::string playing;  // the opponent of a started match not yet reported
  bool computer = false;
};

inline constexpr int kComputerPlayers = 30;

// Scores, wins and losses stay within 0 .. INT32_MAX whatever is added.
int saturatingAdd(int value, int64_t delta);

class LadderStore {
 public:
  // An empty path keeps the database in memory (tests).
  explicit LadderStore(std::string path = {});
  ~LadderStore();
  LadderStore(const LadderStore&) = delete;
  LadderStore& operator=(const LadderStore&) = delete;

  // Opens (or creates) the database. A file that is not a database is
  // refused, never written over.
  bool open(std::string& why);
  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  // How long a write waits for another connection's lock before it fails.
  void setBusyTimeoutMs(int ms);

  // One transaction; `commit` fails (and rolls back) when anything inside failed.
  bool begin();
  bool commit(std::string& why);
  void rollback();

  // Reads (inside or outside a transaction).
  bool empty();
  int64_t playerCount() const { return playerCount_; }
  int64_t seasonStartUnix();
  std::optional<LadderPlayer> byId(const std::string& userId);
  std::optional<LadderPlayer> byPhone(const std::string& phoneId);
  // The registered player whose request token this is.
  std::optional<LadderPlayer> byToken(const std::string& token);
  bool nameTaken(const std::string& username);
  // 1 for the leader; ties go to the older player.
  int64_t rankOf(const LadderPlayer& p);
  std::vector<LadderPlayer> page(int64_t offset, int count);
  int64_t countAtLeast(int score, const std::string& exceptId);
  // The `count` players nearest `score` (ties: the older first), `exceptId`
  // left out; with `limit` >= 0 only scores within `limit` of it.
  std::vector<LadderPlayer> nearest(int score, int64_t limit, const std::string& exceptId, int count);
  // Computer players whose score lies outside [lo, hi], the farthest from `score` first.
  std::vector<LadderPlayer> computersOutside(int64_t lo, int64_t hi, int score, int count);
  std::vector<LadderPlayer> allPlayers();
  // The phone id that connected with this token and has not registered yet.
  std::optional<std::string> openedPhone(const std::string& token);

  // Writes; call inside a transaction. False when the statement failed.
  bool addPlayer(LadderPlayer& p);  // assigns p.userId
  bool updatePlayer(const LadderPlayer& p);
  bool addOpenedPhone(const std::string& token, const std::string& phoneId, bool& added);
  bool forgetOpenedPhone(const std::string& token);

  // A new ladder: the computer players spread over the score range, and the
  // season starting the day of `nowUnix`.
  bool seed(int64_t nowUnix, std::string& why);

  // The older JSON data file (with its ".bak" as the fallback) into this
  // database, in one transaction; the JSON file is left as it is.
  bool importJsonFile(const std::string& file, std::string& why);
  bool importJson(const pg::Json& j, std::string& why);

 private:
  struct Statements;
  bool exec(const char* sql);
  bool setMeta(const char* key, int64_t value);
  std::string path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> st_;
  int64_t playerCount_ = 0;  // of committed rows
  int64_t pendingAdded_ = 0;  // rows added by the open transaction
};

// True when the file starts as an SQLite database does.
bool looksLikeSqlite(const std::string& file);

}  // namespace game
