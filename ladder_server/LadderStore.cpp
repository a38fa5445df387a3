#include "ladder_server/LadderStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/WriteAll.h"

namespace game {

namespace {

// Names and scores of the ladder's own opponents; no real person is behind them.
constexpr const char* kComputerNames[kComputerPlayers] = {
    "Kestrel",   "Marlow",    "Quincy",   "Bramble",  "Tamsin",  "Oakley",   "Juniper", "Rook",
    "Saffron",   "Ember",     "Wren",     "Calloway", "Fennel",  "Hollis",   "Indigo",  "Larkin",
    "Morrow",    "Nimbus",    "Orrin",    "Pippa",    "Quill",   "Rosalind", "Sorrel",  "Thistle",
    "Umber",     "Vesper",    "Wilder",   "Yarrow",   "Zephyr",  "Alder"};

int jsonIntOr(const pg::Json& j, const char* key, int def) {
  auto v = pg::jsonInt(j, key);
  return v ? static_cast<int>(*v) : def;
}

}  // namespace

void LadderStore::seed(int64_t nowUnix) {
  players.clear();
  for (int i = 0; i < kComputerPlayers; ++i) {
    LadderPlayer p;
    p.userId = std::to_string(nextUserId++);
    p.username = kComputerNames[i];
    p.score = 1500 - 45 * i;
    p.win = 60 - 2 * i;
    p.loss = 10 + i;
    p.computer = true;
    players.push_back(std::move(p));
  }
  seasonStartUnix = nowUnix - nowUnix % 86400;
}

LadderPlayer* LadderStore::byId(const std::string& userId) {
  for (auto& p : players)
    if (p.userId == userId) return &p;
  return nullptr;
}

LadderPlayer* LadderStore::byPhone(const std::string& phoneId) {
  for (auto& p : players)
    if (!p.computer && p.phoneId == phoneId) return &p;
  return nullptr;
}

bool LadderStore::nameTaken(const std::string& username) const {
  auto lower = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string wanted = lower(username);
  return std::any_of(players.begin(), players.end(), [&](const LadderPlayer& p) { return lower(p.username) == wanted; });
}

std::vector<const LadderPlayer*> LadderStore::ranked() const {
  std::vector<const LadderPlayer*> out;
  for (auto& p : players) out.push_back(&p);
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->score > b->score; });
  return out;
}

pg::Json LadderStore::toJson() const {
  pg::Json list = pg::Json::array();
  for (auto& p : players)
    list.push_back({{"user_id", p.userId}, {"username", p.username}, {"phone_id", p.phoneId}, {"score", p.score},
                    {"win", p.win}, {"loss", p.loss}, {"user_status", p.userStatus}, {"playing", p.playing}, {"computer", p.computer}});
  return {{"version", 1}, {"next_user_id", nextUserId}, {"season_start", seasonStartUnix}, {"players", list}};
}

bool LadderStore::fromJson(const pg::Json& j, std::string& why) {
  auto next = pg::jsonInt(j, "next_user_id");
  auto start = pg::jsonInt(j, "season_start");
  if (!next || !start || !j.contains("players") || !j["players"].is_array()) {
    why = "not a ladder file";
    return false;
  }
  std::vector<LadderPlayer> read;
  for (auto& e : j["players"]) {
    LadderPlayer p;
    auto id = pg::jsonText(e, "user_id");
    auto name = pg::jsonText(e, "username");
    if (!id || !name) {
      why = "a player without id or name";
      return false;
    }
    p.userId = *id;
    p.username = *name;
    p.phoneId = pg::jsonText(e, "phone_id").value_or("");
    p.score = jsonIntOr(e, "score", 0);
    p.win = jsonIntOr(e, "win", 0);
    p.loss = jsonIntOr(e, "loss", 0);
    p.userStatus = jsonIntOr(e, "user_status", 0);
    p.playing = pg::jsonText(e, "playing").value_or("");
    p.computer = e.is_object() && e.value("computer", false);
    read.push_back(std::move(p));
  }
  players = std::move(read);
  nextUserId = *next;
  seasonStartUnix = *start;
  return true;
}

bool LadderStore::readFile(const std::string& file, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot read '" + file + "'";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto j = pg::parseJson(text.str());
  if (!j) {
    why = "'" + file + "' is not JSON";
    return false;
  }
  if (!fromJson(*j, why)) {
    why = "'" + file + "': " + why;
    return false;
  }
  return true;
}

bool LadderStore::load(std::string& why) {
  if (path_.empty()) return true;
  std::error_code ec;
  const bool mainExists = std::filesystem::exists(path_, ec);
  const bool backupExists = std::filesystem::exists(path_ + ".bak", ec);
  if (!mainExists && !backupExists) return true;  // a fresh ladder; the caller seeds it
  std::string mainWhy;
  if (mainExists && readFile(path_, mainWhy)) return mainGood_ = true;
  std::string backupWhy;
  if (backupExists && readFile(path_ + ".bak", backupWhy)) return true;
  why = (mainExists ? mainWhy : "no '" + path_ + "'") + (backupExists ? "; " + backupWhy : "; no backup");
  return false;
}

bool LadderStore::save(std::string& why) const {
  if (path_.empty()) return true;
  std::error_code ec;
  auto folder = std::filesystem::path(path_).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  const std::string tmp = path_ + ".tmp";
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = "cannot create '" + tmp + "': " + std::strerror(errno);
    return false;
  }
  const bool written = pg::writeAll(fd, toJson().dump(1)) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    why = "writing '" + tmp + "' failed";
    ::unlink(tmp.c_str());
    return false;
  }
  // The file being replaced becomes the backup; a hard link keeps the main name present throughout.
  const std::string bakTmp = path_ + ".bak.tmp";
  ::unlink(bakTmp.c_str());
  if (mainGood_ && ::link(path_.c_str(), bakTmp.c_str()) == 0) ::rename(bakTmp.c_str(), (path_ + ".bak").c_str());
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    why = "replacing '" + path_ + "' failed: " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  mainGood_ = true;
  return true;
}

}  // namespace game
