/*
 * Keeps the ladder's players, opened devices and season start in one SQLite database, reached
 * through statements that open() prepares once and later calls reuse. open() must succeed before
 * any lookup or write, since both go through those statements. addPlayer() belongs between begin()
 * and commit(), while seed() and importJson() begin and end a transaction of their own. User ids
 * are decimal text to callers and integers in the database, with idNumber() converting between
 * them. The player count is held in memory and changes only when a commit succeeds.
 */
#include "ladder_server/LadderStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "online/LadderToken.h"

namespace game {

namespace {

// Names and scores of the ladder's own opponents; no real person is behind them.
constexpr const char* kComputerNames[kComputerPlayers] = {
    "Kestrel",   "Marlow",    "Quincy",   "Bramble",  "Tamsin",  "Oakley",   "Juniper", "Rook",
    "Saffron",   "Ember",     "Wren",     "Calloway", "Fennel",  "Hollis",   "Indigo",  "Larkin",
    "Morrow",    "Nimbus",    "Orrin",    "Pippa",    "Quill",   "Rosalind", "Sorrel",  "Thistle",
    "Umber",     "Vesper",    "Wilder",   "Yarrow",   "Zephyr",  "Alder"};

// IF NOT EXISTS lets open() run this on each start. Names are unique without regard to ASCII case,
// so "Rook" and "rook" collide. The phone index covers only rows that have a phone, so that many
// computer players can go without one. players_rank matches the order of the ladder pages and of
// the search downwards, players_up that of the search upwards.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS players(
  id INTEGER PRIMARY KEY,
  username TEXT NOT NULL,
  phone_id TEXT,
  score INTEGER NOT NULL DEFAULT 0,
  win INTEGER NOT NULL DEFAULT 0,
  loss INTEGER NOT NULL DEFAULT 0,
  user_status INTEGER NOT NULL DEFAULT 0,
  playing INTEGER,
  computer INTEGER NOT NULL DEFAULT 0,
  token TEXT);
CREATE UNIQUE INDEX IF NOT EXISTS players_name ON players(username COLLATE NOCASE);
CREATE UNIQUE INDEX IF NOT EXISTS players_phone ON players(phone_id) WHERE phone_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS players_rank ON players(score DESC, id);
CREATE INDEX IF NOT EXISTS players_up ON players(score, id);
CREATE INDEX IF NOT EXISTS players_token ON players(token) WHERE token IS NOT NULL;
CREATE INDEX IF NOT EXISTS players_computer ON players(id) WHERE computer = 1;
CREATE TABLE IF NOT EXISTS devices(token TEXT PRIMARY KEY, phone_id TEXT NOT NULL) WITHOUT ROWID;
)";

// Stmt::player() reads these columns by position, so a change of order here needs the same change
// there.
constexpr const char* kColumns = "id, username, phone_id, score, win, loss, user_status, playing, computer";

// Brings a 64-bit value into 0..INT_MAX, so a stored or imported score that is negative becomes 0
// and one too large becomes INT_MAX.
int clampInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT_MAX)); }

// A prepared statement, reset and cleared before each use.
class Stmt {
 public:
  // On failure s_ stays null and ok() reports it. The message is printed here because the next
  // prepare on the same connection replaces sqlite3_errmsg.
  Stmt(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "ladder store: cannot prepare '%s': %s\n", sql, sqlite3_errmsg(db));
      s_ = nullptr;
    }
  }
  ~Stmt() { sqlite3_finalize(s_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  bool ok() const { return s_ != nullptr; }

  // Has to come before the first bind of each use: it rewinds the statement and sets next_ back to
  // 1, as SQLite numbers parameters from 1 while result columns start at 0.
  Stmt& use() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
    next_ = 1;
    return *this;
  }
  Stmt& bind(int64_t v) {
    sqlite3_bind_int64(s_, next_++, v);
    return *this;
  }
  Stmt& bind(const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as a fresh ladderToken()
    // result may be gone before the statement is stepped.
    sqlite3_bind_text(s_, next_++, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Stmt& bindNull() {
    sqlite3_bind_null(s_, next_++);
    return *this;
  }
  // SQLITE_ROW: true; done or failed: false (see failed()).
  bool row() {
    rc_ = sqlite3_step(s_);
    return rc_ == SQLITE_ROW;
  }
  // For statements that return no rows. The result of the step is kept before the reset, and a
  // returned row counts as a failure here.
  bool run() {
    rc_ = sqlite3_step(s_);
    sqlite3_reset(s_);
    return rc_ == SQLITE_DONE;
  }
  bool failed() const { return rc_ != SQLITE_ROW && rc_ != SQLITE_DONE; }
  int64_t integer(int col) const { return sqlite3_column_int64(s_, col); }
  bool isNull(int col) const { return sqlite3_column_type(s_, col) == SQLITE_NULL; }
  std::string text(int col) const {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
    // sqlite3_column_bytes comes after sqlite3_column_text so that it gives the length of the
    // UTF-8 form just fetched. NULL becomes an empty string.
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s_, col))) : std::string();
  }
  // Needs a current row from a query built by sel(). A NULL phone or opponent comes out as an
  // empty string, the same form that addPlayer() and updatePlayer() take for "none".
  LadderPlayer player() const {
    LadderPlayer p;
    p.userId = std::to_string(integer(0));
    p.username = text(1);
    p.phoneId = text(2);
    p.score = clampInt(integer(3));
    p.win = clampInt(integer(4));
    p.loss = clampInt(integer(5));
    p.userStatus = static_cast<int>(integer(6));
    if (!isNull(7)) p.playing = std::to_string(integer(7));
    p.computer = integer(8) != 0;
    return p;
  }
  // A failed step ends the loop just as the last row does. failed() can still tell the two apart
  // afterwards, because reset() leaves rc_ alone.
  std::vector<LadderPlayer> players() {
    std::vector<LadderPlayer> out;
    while (row()) out.push_back(player());
    reset();
    return out;
  }
  // An unfinished read would hold its snapshot, and the log could never be checkpointed.
  void reset() { sqlite3_reset(s_); }
  std::optional<int64_t> firstInteger() {
    std::optional<int64_t> v;
    if (row()) v = integer(0);
    reset();
    return v;
  }
  std::optional<std::string> firstText() {
    std::optional<std::string> v;
    if (row()) v = text(0);
    reset();
    return v;
  }
  std::optional<LadderPlayer> firstPlayer() {
    std::optional<LadderPlayer> v;
    if (row()) v = player();
    reset();
    return v;
  }

 private:
  sqlite3_stmt* s_ = nullptr;
  int next_ = 1;
  int rc_ = SQLITE_OK;
};

std::string sel(const char* rest) { return std::string("SELECT ") + kColumns + " FROM players " + rest; }

// A decimal user id the database can hold, or -1.
int64_t idNumber(const std::string& userId) {
  // Eighteen digits always fit in an int64_t, so parsing cannot overflow. "42" gives 42, while "",
  // "-5" and "12a" give -1. Stored ids are never negative, so a query bound to -1 matches no
  // player.
  if (userId.empty() || userId.size() > 18) return -1;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(userId.data(), userId.data() + userId.size(), v);
  return ec == std::errc() && p == userId.data() + userId.size() && v >= 0 ? v : -1;
}

}  // namespace

// The sum is made in 64 bits before it is clamped: 10 with -25 gives 0, and INT_MAX with 25 stays
// INT_MAX.
int saturatingAdd(int value, int64_t delta) { return clampInt(static_cast<int64_t>(value) + delta); }

// One prepared statement per query. They belong to the connection, so they are built after the
// schema exists and destroyed before the database is closed. In rankAbove the score is ?1 in both
// counts, so two binds fill three places.
struct LadderStore::Statements {
  explicit Statements(sqlite3* db)
      : byId(db, sel("WHERE id = ?").c_str()),
        byPhone(db, sel("WHERE phone_id = ? AND computer = 0").c_str()),
        byToken(db, sel("WHERE token = ? AND computer = 0").c_str()),
        nameTaken(db, "SELECT 1 FROM players WHERE username = ? COLLATE NOCASE"),
        rankAbove(db, "SELECT (SELECT COUNT(*) FROM players WHERE score > ?1) + "
                      "(SELECT COUNT(*) FROM players WHERE score = ?1 AND id < ?2)"),
        page(db, sel("ORDER BY score DESC, id LIMIT ? OFFSET ?").c_str()),
        countAtLeast(db, "SELECT COUNT(*) FROM players WHERE score >= ? AND id != ?"),
        up(db, sel("WHERE score >= ? AND score <= ? AND id != ? ORDER BY score, id LIMIT ?").c_str()),
        down(db, sel("WHERE score < ? AND score >= ? AND id != ? ORDER BY score DESC, id LIMIT ?").c_str()),
        outside(db, sel("WHERE computer = 1 AND (score < ? OR score > ?) ORDER BY abs(score - ?) DESC, id LIMIT ?")
                        .c_str()),
        all(db, sel("ORDER BY id").c_str()),
        count(db, "SELECT COUNT(*) FROM players"),
        insert(db, "INSERT INTO players(id, username, phone_id, score, win, loss, user_status, playing, computer, "
                   "token) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        nextId(db, "SELECT COALESCE(MAX(id), 0) + 1 FROM players"),
        update(db, "UPDATE players SET score = ?, win = ?, loss = ?, user_status = ?, playing = ? WHERE id = ?"),
        device(db, "SELECT phone_id FROM devices WHERE token = ?"),
        addDevice(db, "INSERT OR IGNORE INTO devices(token, phone_id) VALUES(?, ?)"),
        dropDevice(db, "DELETE FROM devices WHERE token = ?"),
        meta(db, "SELECT value FROM meta WHERE key = ?"),
        setMeta(db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?, ?)"),
        begin(db, "BEGIN IMMEDIATE"),
        commit(db, "COMMIT"),
        rollback(db, "ROLLBACK") {}
  // A new statement has to be added to this list as well as to the members, or open() would not
  // notice that it failed to prepare.
  bool ok() const {
    for (const Stmt* s : {&byId, &byPhone, &byToken, &nameTaken, &rankAbove, &page, &countAtLeast, &up, &down, &outside, &all,
                          &count, &insert, &nextId, &update, &device, &addDevice, &dropDevice, &meta, &setMeta, &begin,
                          &commit, &rollback})
      if (!s->ok()) return false;
    return true;
  }
  Stmt byId, byPhone, byToken, nameTaken, rankAbove, page, countAtLeast, up, down, outside, all, count, insert, nextId, update,
      device, addDevice, dropDevice, meta, setMeta, begin, commit, rollback;
};

// Compares the 16-byte header that SQLite puts at the start of a database, its closing zero byte
// included. A file that is absent, empty or shorter than that gives false.
bool looksLikeSqlite(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char head[16] = {};
  in.read(head, sizeof head);
  return in.gcount() == 16 && std::memcmp(head, "SQLite format 3\0", 16) == 0;
}

LadderStore::LadderStore(std::string path) : path_(std::move(path)) {}

LadderStore::~LadderStore() {
  // The statements are finalized first. Left to the member's own destruction, they would outlive
  // the close call, and sqlite3_close_v2 would keep the connection alive until then.
  st_.reset();
  if (db_) sqlite3_close_v2(db_);
}

// sqlite3_exec runs each statement in the string, which kSchema relies on; a prepared statement
// would take just the first.
bool LadderStore::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void LadderStore::setBusyTimeoutMs(int ms) {
  if (db_) sqlite3_busy_timeout(db_, ms);
}

// Does nothing when already open. An empty path gives a database in memory that ends with the
// connection. Each failure leaves db_ null, so the call can be repeated.
bool LadderStore::open(std::string& why) {
  if (db_) return true;
  const std::string name = path_.empty() ? ":memory:" : path_;
  // One connection, used under the server's lock.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  // SQLite usually hands back a connection even when opening fails. It holds the error text, so
  // the message is built first and the connection closed after.
  if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    why = "cannot open '" + name + "': " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  // WAL with NORMAL sync: a commit is in the log before it is answered, so a
  // killed server loses nothing it acknowledged; only a power cut may take
  // the last moments back.
  if (!exec("PRAGMA journal_mode = WAL") || !exec("PRAGMA synchronous = NORMAL") || !exec("PRAGMA foreign_keys = ON") ||
      !exec(kSchema)) {
    why = "'" + name + "' is not a usable ladder database: " + sqlite3_errmsg(db_);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  // Preparing checks table and column names, so this has to follow the schema.
  st_ = std::make_unique<Statements>(db_);
  if (!st_->ok()) {
    why = "'" + name + "': " + sqlite3_errmsg(db_);
    st_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  // The table is counted once here; from then on commit() keeps the number up to date.
  playerCount_ = st_->count.use().firstInteger().value_or(0);
  return true;
}

// BEGIN IMMEDIATE takes the write lock at the start, so a transaction that reads first cannot find
// later that another connection has written in between. A call inside an open transaction fails.
bool LadderStore::begin() {
  pendingAdded_ = 0;
  return st_->begin.use().run();
}

bool LadderStore::commit(std::string& why) {
  if (st_->commit.use().run()) {
    playerCount_ += pendingAdded_;
    pendingAdded_ = 0;
    return true;
  }
  // The reason is copied before rollback(), which runs a statement of its own and would replace
  // it.
  why = sqlite3_errmsg(db_);
  rollback();
  return false;
}

void LadderStore::rollback() {
  pendingAdded_ = 0;
  // After some errors, such as a full disk, SQLite has already rolled back by itself. Autocommit
  // is then on again and a further ROLLBACK would fail.
  if (!sqlite3_get_autocommit(db_)) st_->rollback.use().run();
}

// Players added in a transaction that is still open do not count yet.
bool LadderStore::empty() { return playerCount_ == 0; }

int64_t LadderStore::seasonStartUnix() {
  return st_->meta.use().bind(std::string("season_start")).firstInteger().value_or(0);
}

std::optional<LadderPlayer> LadderStore::byId(const std::string& userId) {
  const int64_t id = idNumber(userId);
  if (id < 0) return std::nullopt;
  return st_->byId.use().bind(id).firstPlayer();
}

std::optional<LadderPlayer> LadderStore::byPhone(const std::string& phoneId) {
  return st_->byPhone.use().bind(phoneId).firstPlayer();
}

std::optional<LadderPlayer> LadderStore::byToken(const std::string& token) {
  return st_->byToken.use().bind(token).firstPlayer();
}

bool LadderStore::nameTaken(const std::string& username) {
  return st_->nameTaken.use().bind(username).firstInteger().has_value();
}

// Ranks start at 1, and equal scores are ordered by lower id. With players at 950, 900 (id 4) and
// 900 (id 7), player 7 has one above and one tied ahead, so the rank is 3. This is the same order
// as page().
int64_t LadderStore::rankOf(const LadderPlayer& p) {
  return st_->rankAbove.use().bind(int64_t{p.score}).bind(idNumber(p.userId)).firstInteger().value_or(0) + 1;
}

std::vector<LadderPlayer> LadderStore::page(int64_t offset, int count) {
  // The count is bound before the offset because the SQL says LIMIT first.
  return st_->page.use().bind(int64_t{count}).bind(offset).players();
}

int64_t LadderStore::countAtLeast(int score, const std::string& exceptId) {
  return st_->countAtLeast.use().bind(int64_t{score}).bind(idNumber(exceptId)).firstInteger().value_or(0);
}

// Merges two sorted lists by distance from the score. Each side is fetched up to the full count,
// since one side may have to fill the result alone. For score 500, limit 100 and count 3, with 500
// and 550 (id 3) above and 450 (id 2) and 400 below, the result is 500, 450, 550: the tie at
// distance 50 goes to the lower id. Equal scores belong to the upper list only, so nobody appears
// twice.
std::vector<LadderPlayer> LadderStore::nearest(int score, int64_t limit, const std::string& exceptId, int count) {
  // A negative limit means no limit. Otherwise both ends are included, and the sums are made in 64
  // bits.
  const int64_t hi = limit < 0 ? INT64_MAX : score + limit, lo = limit < 0 ? INT64_MIN : score - limit;
  const int64_t me = idNumber(exceptId);
  auto above = st_->up.use().bind(int64_t{score}).bind(hi).bind(me).bind(int64_t{count}).players();
  auto below = st_->down.use().bind(int64_t{score}).bind(lo).bind(me).bind(int64_t{count}).players();
  std::vector<LadderPlayer> out;
  size_t a = 0, b = 0;
  auto distance = [&](const LadderPlayer& p) { return std::abs(static_cast<int64_t>(p.score) - score); };
  while (static_cast<int>(out.size()) < count && (a < above.size() || b < below.size())) {
    // The tests for an exhausted list come first, so neither list is read past its end.
    bool takeAbove = b >= below.size() ||
                     (a < above.size() && (distance(above[a]) < distance(below[b]) ||
                                           (distance(above[a]) == distance(below[b]) &&
                                            idNumber(above[a].userId) < idNumber(below[b].userId))));
    out.push_back(takeAbove ? above[a++] : below[b++]);
  }
  return out;
}

// Computer players below lo or above hi, farthest from the score first. With the seeded scores, a
// range of 400 to 600 and score 500, the first two are 1450 and 1400.
std::vector<LadderPlayer> LadderStore::computersOutside(int64_t lo, int64_t hi, int score, int count) {
  return st_->outside.use().bind(lo).bind(hi).bind(int64_t{score}).bind(int64_t{count}).players();
}

std::vector<LadderPlayer> LadderStore::allPlayers() { return st_->all.use().players(); }

std::optional<std::string> LadderStore::openedPhone(const std::string& token) {
  return st_->device.use().bind(token).firstText();
}

// The id is chosen before the insert because the token is made from it: after a highest id of 30,
// the new player gets 31 and a token from "31_" and the phone. p.userId is set only on success.
// The caller needs an open transaction, as the pending count reaches the total only through
// commit().
bool LadderStore::addPlayer(LadderPlayer& p) {
  const auto next = st_->nextId.use().firstInteger();
  if (!next) return false;
  const int64_t id = *next;
  auto& s = st_->insert.use().bind(id).bind(p.username);
  if (p.phoneId.empty())
    s.bindNull();
  else
    s.bind(p.phoneId);
  s.bind(int64_t{p.score}).bind(int64_t{p.win}).bind(int64_t{p.loss}).bind(int64_t{p.userStatus});
  if (p.playing.empty())
    s.bindNull();
  else
    s.bind(idNumber(p.playing));
  s.bind(int64_t{p.computer ? 1 : 0});
  if (p.computer)
    s.bindNull();
  else
    s.bind(ladderToken(std::to_string(id) + "_" + p.phoneId));
  if (!s.run()) return false;
  p.userId = std::to_string(id);
  ++pendingAdded_;
  return true;
}

// Writes score, wins, losses, status and opponent; name, phone and token stay as they were. An id
// that matches no row runs without an SQL error, so the changed-row count is what turns it into a
// failure.
bool LadderStore::updatePlayer(const LadderPlayer& p) {
  auto& s = st_->update.use().bind(int64_t{p.score}).bind(int64_t{p.win}).bind(int64_t{p.loss}).bind(
      int64_t{p.userStatus});
  if (p.playing.empty())
    s.bindNull();
  else
    s.bind(idNumber(p.playing));
  return s.bind(idNumber(p.userId)).run() && sqlite3_changes(db_) == 1;
}

// A token already present is a success with added set to false, and its stored phone is kept. On
// failure added is left untouched.
bool LadderStore::addOpenedPhone(const std::string& token, const std::string& phoneId, bool& added) {
  if (!st_->addDevice.use().bind(token).bind(phoneId).run()) return false;
  added = sqlite3_changes(db_) == 1;
  return true;
}

bool LadderStore::forgetOpenedPhone(const std::string& token) { return st_->dropDevice.use().bind(token).run(); }

bool LadderStore::setMeta(const char* key, int64_t value) {
  return st_->setMeta.use().bind(std::string(key)).bind(value).run();
}

bool LadderStore::seed(int64_t nowUnix, std::string& why) {
  if (!begin()) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  bool ok = true;
  // From 1450 down to 0, 50 apart: every score a newcomer can have has
  // computer players around it from the start.
  for (int i = 0; ok && i < kComputerPlayers; ++i) {
    LadderPlayer p;
    p.username = kComputerNames[i];
    // The scores run from 1450 for the first player to 1450 - 50 * 29 = 0 for the last, whose
    // record is 2 wins and 39 losses.
    p.score = 1450 - 50 * i;
    p.win = 60 - 2 * i;
    p.loss = 10 + i;
    p.computer = true;
    ok = addPlayer(p);
  }
  // Rounds down to midnight UTC: 100000 leaves a remainder of 13600 and is stored as 86400.
  ok = ok && setMeta("season_start", nowUnix - nowUnix % 86400);
  if (!ok) {
    why = sqlite3_errmsg(db_);
    rollback();
    return false;
  }
  return commit(why);
}

// Takes over the whole file or nothing: a failure after begin() rolls back the players already
// inserted. Ids are kept from the file, so opponents stored by id still point to the right
// players.
bool LadderStore::importJson(const pg::Json& j, std::string& why) {
  auto next = pg::jsonInt(j, "next_user_id");
  auto start = pg::jsonInt(j, "season_start");
  if (!next || !start || !j.contains("players") || !j["players"].is_array()) {
    why = "not a ladder file";
    return false;
  }
  auto intOr = [](const pg::Json& e, const char* key) {
    auto v = pg::jsonInt(e, key);
    return v ? *v : int64_t{0};
  };
  if (!begin()) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  for (auto& e : j["players"]) {
    auto id = pg::jsonText(e, "user_id");
    auto name = pg::jsonText(e, "username");
    if (!id || !name || idNumber(*id) < 0) {
      why = "a player without a usable id or name";
      rollback();
      return false;
    }
    // value() throws on anything but an object, hence the check before it.
    const bool computer = e.is_object() && e.value("computer", false);
    const std::string phone = computer ? "" : pg::jsonText(e, "phone_id").value_or("");
    const std::string playing = pg::jsonText(e, "playing").value_or("");
    auto& s = st_->insert.use().bind(idNumber(*id)).bind(*name);
    if (phone.empty())
      s.bindNull();
    else
      s.bind(phone);
    s.bind(int64_t{clampInt(intOr(e, "score"))})
        .bind(int64_t{clampInt(intOr(e, "win"))})
        .bind(int64_t{clampInt(intOr(e, "loss"))})
        .bind(int64_t{intOr(e, "user_status") == 1 ? 1 : 0});
    // An opponent id that is absent or not a usable number is stored as NULL.
    if (idNumber(playing) < 0)
      s.bindNull();
    else
      s.bind(idNumber(playing));
    s.bind(int64_t{computer ? 1 : 0});
    if (computer)
      s.bindNull();
    else
      s.bind(ladderToken(*id + "_" + phone));
    // A repeated id, phone or name, even one differing only in ASCII case, breaks a unique index
    // and ends the import here.
    if (!s.run()) {
      why = "player " + *id + " (" + *name + "): " + sqlite3_errmsg(db_);
      rollback();
      return false;
    }
    ++pendingAdded_;
  }
  if (!setMeta("season_start", *start)) {
    why = sqlite3_errmsg(db_);
    rollback();
    return false;
  }
  return commit(why);
}

// Tries the file and then its ".bak" copy, stopping at the first that imports. A failed first
// attempt has been rolled back, so the second starts from the same database. If both fail, why
// holds both reasons joined by "; ".
bool LadderStore::importJsonFile(const std::string& file, std::string& why) {
  std::string reasons;
  for (const std::string& candidate : {file, file + ".bak"}) {
    std::ifstream in(candidate, std::ios::binary);
    if (!in) {
      reasons += (reasons.empty() ? "" : "; ") + ("cannot read '" + candidate + "'");
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto j = pg::parseJson(text.str());
    // Stands when parsing fails; otherwise importJson() replaces it with its own reason.
    std::string one = "not JSON";
    if (j && importJson(*j, one)) return true;
    reasons += (reasons.empty() ? "" : "; ") + ("'" + candidate + "': " + one);
  }
  why = reasons;
  return false;
}

}  // namespace game
