/*
 * Serves the ladder over HTTP on the loopback address and runs as a command of the program. start
 * binds a GuardedHttpServer whose GET requests go through handle: ping and the feed are answered
 * without the lock, then the world cup and the ladder actions under mutex_. A ladder action runs
 * in one store transaction; answerAction notes a failed write and a new opponent list in Work, and
 * handle acts on them once the action returns. runLadderServerCommand checks the arguments, has
 * openLadderData open or import the data file, seeds an empty store and waits for a signal.
 */
#include "ladder_server/LadderServer.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Options.h"
#include "ladder_server/GuardedHttpServer.h"
#include "ladder_server/PromotionPicture.h"
#include "online/ApiClass_.h"
#include "online/BackendRoot.h"
#include "online/LadderEnvelope.h"
#include "online/LadderReply.h"
#include "online/LadderToken.h"

namespace game {

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Each action's parameters, in the order the game sends them, `hash` last.
struct ActionShape {
  const char* action;
  std::vector<const char*> params;
};
// A new row also needs a branch in answerAction: an action that matches none of the branches there
// runs as a penalty.
const ActionShape kActions[] = {
    {"openGame", {"phone_id", "hash"}},
    {"saveName", {"username", "hash"}},
    {"getBoard", {"user_id", "page", "hash"}},
    {"getMyInfo", {"user_id", "phone_id", "hash"}},
    {"getSeasonInfo", {"user_id", "phone_id", "hash"}},
    {"penalty", {"user_id", "phone_id", "hash"}},
    {"getOnlineCount", {"room_id", "phone_id", "hash"}},
    {"getUsers2", {"user_id", "score_limit", "hash"}},
    {"getUsers", {"hash"}},
    {"startGame", {"user_id", "other_user", "phone_id", "hash"}},
    {"gameData", {"user_ids", "baskets", "phone_id", "hash"}},
};

// Who counts as online in a room: everyone whose ladder score reaches its floor.
constexpr int kRoomScoreFloor[] = {0, 300, 1000};

const std::string kFeed = std::string("/") + kLadderFeedPath;
const std::string kFeedPicture = kFeed + "/land.png";
const std::string kFeedStorePage = kFeed + "/store";

// "4,17" into its two parts, each a whole decimal number.
bool readPair(const std::string& text, std::string& a, std::string& b) {
  const auto comma = text.find(',');
  if (comma == std::string::npos) return false;
  a = text.substr(0, comma);
  b = text.substr(comma + 1);
  int n = 0;
  return parseDecimal(a, n) && n >= 0 && parseDecimal(b, n) && n >= 0;
}

LadderAnswer refused(const std::string& code, int httpStatus = 200) { return {httpStatus, {{"status", 0}, {"code", code}}}; }
LadderAnswer done() { return {200, {{"status", 1}}}; }

// The result refers into params, or to a shared empty string when the name is absent, so it must
// not outlive params.
const std::string& param(const Params& params, const char* name) {
  static const std::string none;
  for (auto& [k, v] : params)
    if (k == name) return v;
  return none;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    // The lead byte gives the sequence's length. C0 and C1 could only begin overlong forms and F5
    // upward lies beyond the range, so they are refused like a stray continuation byte.
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as
      // 0x20AC, the euro sign.
      cp = (cp << 6) | (d & 0x3F);
    }
    // Two-byte forms need no check here, since the lowest accepted lead, C2, already gives at
    // least U+0080.
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

int64_t systemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

// Beside the game's own preferences.
std::filesystem::path dataFolder() { return std::filesystem::path(defaultPrefsPath()).parent_path(); }

constexpr const char* kTooManyFailures = "too many failed requests from this address; try again in a minute";

}  // namespace

// The store is held by reference and must outlive the server. worldCup_ gets a lambda that reads
// clock_ at each call, so it also sees systemNow when the body below fills in a missing clock.
LadderServer::LadderServer(LadderStore& store, Clock clock, LadderLimits limits, RateLimiter::Clock steady)
    : store_(store),
      clock_(std::move(clock)),
      worldCup_([this] { return clock_(); }),
      newDevices_(limits.newDevicesBurst, limits.newDevicesPerMinute, steady),
      failedTokens_(limits.failedTokensBurst, limits.failedTokensPerMinute, steady) {
  if (!clock_) clock_ = systemNow;
  std::string why;
  if (!store_.isOpen() && !store_.open(why)) std::fprintf(stderr, "ladder server: %s\n", why.c_str());
}

LadderServer::~LadderServer() { stop(); }

bool LadderServer::start(int port, std::string& why, HttpGuards guards) {
  if (!store_.isOpen()) {
    why = "the ladder database is not open";
    return false;
  }
  server_ = std::make_unique<GuardedHttpServer>(guards);
  auto reply = [](const LadderAnswer& a, httplib::Response& res) {
    res.status = a.httpStatus;
    if (!a.raw.empty())
      res.set_content(a.raw, a.contentType.c_str());
    else
      res.set_content(a.body.dump(), "application/json");
  };
  server_->Post(R"(/worldcup/import\.php)", [this, reply](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    reply(worldCup_.report(req.target, req.get_param_value("team"), req.get_param_value("score"),
                           req.get_param_value("sess_id")),
          res);
  });
  // The class matches line breaks too, which a dot would not, so every GET path reaches handle.
  // The whole target is passed on because handle takes the query as part of it.
  server_->Get(R"([\s\S]*)", [this, reply](const httplib::Request& req, httplib::Response& res) {
    reply(handle(req.target, req.remote_addr), res);
  });
  // Only this computer: the ladder is for local play.
  port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (port_ <= 0) {
    why = "cannot listen on 127.0.0.1:" + std::to_string(port) + " (is another server using it?)";
    server_.reset();
    port_ = 0;
    return false;
  }
  // The order matters: the queue can be lengthened only once the socket is bound, and clients that
  // connect before the thread accepts them wait in it.
  server_->widenBacklog();
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return true;
}

// Stopping the server makes listen_after_bind return, which lets the join finish; the server
// object goes only after the thread that uses it. A second call finds nothing to do.
void LadderServer::stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

LadderAnswer LadderServer::advert(std::string_view target) const {
  const std::string root = "http://127.0.0.1:" + std::to_string(port_) + "/";
  if (target == kFeedPicture) return {200, {}, "image/png", promotionPicturePng()};
  if (target == kFeedStorePage)
    return {200, {}, "text/html; charset=utf-8",
            "<!doctype html><title>Ragdoll Rally</title><h1>Ragdoll Rally</h1>"
            "<p>Four seats, one screen, and a road full of wobbling drivers.</p><img src=\"land.png\" alt=\"\">"};
  if (target.starts_with(kFeed + "?device=")) {
    return {200,
            {{"status", 1},
             {"game_name", "Ragdoll Rally"},
             {"link", root + kLadderFeedPath + "/store"},
             {"img_land", root + kLadderFeedPath + "/land.png"}}};
  }
  return refused("not a ladder request", 404);
}

// The flag makes handle roll back even when the caller ignores the result; the result lets
// saveName stop before its next step.
bool LadderServer::write(bool ok, Work& w) {
  if (!ok) w.writeFailed = true;
  return ok;
}

LadderAnswer LadderServer::handle(std::string_view target, const std::string& address) {
  if (target == "/ping") return {200, {{"status", 1}, {"service", "ladder"}}};
  if (target.starts_with(kFeed)) return advert(target);
  {
    // This lock ends with the block, so that the one taken for the action below does not meet its
    // own thread still holding mutex_.
    std::lock_guard lock(mutex_);
    if (auto answer = worldCup_.handle(target)) return *answer;
  }
  auto t = readLadderTarget(target);
  if (!t) return refused("not a ladder request", 404);
  const ActionShape* shape = nullptr;
  for (auto& a : kActions)
    if (t->action == a.action) shape = &a;
  if (!shape) return refused("unknown action", 404);
  bool sameOrder = t->params.size() == shape->params.size();
  for (size_t i = 0; sameOrder && i < t->params.size(); ++i) sameOrder = t->params[i].first == shape->params[i];
  if (!sameOrder) return refused("parameters", 400);

  std::lock_guard lock(mutex_);
  // The lock covers the transaction and offers_ together, so what answerAction has checked still
  // holds when it writes.
  Work w{address};
  if (!store_.begin()) return refused("storage", 503);
  LadderAnswer answer = answerAction(t->action, t->params, w);
  std::string why;
  if (w.writeFailed) {
    store_.rollback();
    std::fprintf(stderr, "ladder server: %s not stored; nothing changed\n", t->action.c_str());
    return refused("storage", 503);
  }
  if (!store_.commit(why)) {
    std::fprintf(stderr, "ladder server: %s not stored (%s); nothing changed\n", t->action.c_str(), why.c_str());
    return refused("storage", 503);
  }
  // Only what the database now holds is remembered.
  if (w.setsOffer) {
    // An empty list removes the entry; startGame relies on this to use up the list its opponent
    // came from.
    if (w.offered.empty())
      offers_.erase(w.offerFor);
    else
      offers_[w.offerFor] = std::move(w.offered);
  }
  return answer;
}

// Finds the player and checks the token made of the stored user and phone ids. phoneId is null for
// requests that carry none; then the token alone has to prove the phone. A computer player counts
// as unknown, and each failure fills why and costs the address one failed try.
std::optional<LadderPlayer> LadderServer::checkedPlayer(const std::string& userId, const std::string* phoneId,
                                                        const std::string& hash, Work& w, std::string& why) {
  std::optional<LadderPlayer> p = store_.byId(userId);
  if (!p || p->computer || (phoneId && *phoneId != p->phoneId)) {
    why = "unknown user";
  } else if (hash != ladderToken(p->userId + "_" + p->phoneId)) {
    why = "bad token";
  } else {
    return p;
  }
  failedTokens_.take(w.address);
  return std::nullopt;
}

LadderAnswer LadderServer::answerAction(const std::string& action, const Params& params, Work& w) {
  const std::string& hash = param(params, "hash");
  // Guessing a phone id costs one failure a try; past the limit nothing is checked.
  if (!failedTokens_.allows(w.address)) return refused(kTooManyFailures);
  std::string why;
  if (action == "openGame") {
    // The identity is a bare phone id before registration, and the user id, an underscore and the
    // phone id after it; the token covers the whole text in both cases.
    const std::string& identity = param(params, "phone_id");
    if (hash != ladderToken(identity)) {
      failedTokens_.take(w.address);
      return refused("bad token");
    }
    if (isPhoneId(identity)) {
      // A device already known is answered before newDevices_ is asked, so reconnecting does not
      // use up the address's allowance.
      if (store_.byPhone(identity) || store_.openedPhone(hash)) return done();
      if (!newDevices_.take(w.address)) return refused("too many new devices from this address; try again later");
      bool added = false;
      write(store_.addOpenedPhone(hash, identity, added), w);
      return done();
    }
    auto bar = identity.find('_');
    // No phone id is passed: hash has already matched the whole identity, and checkedPlayer
    // compares it with the token of the stored pair.
    auto p = isRegisteredId(identity) ? checkedPlayer(identity.substr(0, bar), nullptr, hash, w, why) : std::nullopt;
    if (!p) return refused("unknown device");
    if (!p->playing.empty()) {
      // A match started and never reported was left; it is charged now.
      p->playing.clear();
      // getMyInfo reports this 1 to the game; a penalty request takes kPenalty off the score and
      // sets it back to 0.
      p->userStatus = 1;
      write(store_.updatePlayer(*p), w);
    }
    return done();
  }
  if (action == "saveName") {
    // The token names the device that connected; only such a device registers, once.
    auto phone = store_.openedPhone(hash);
    if (!phone) {
      failedTokens_.take(w.address);
      return refused("connect first");
    }
    if (store_.byPhone(*phone)) return refused("this device is registered");
    const std::string& name = param(params, "username");
    if (!validUtf8(name) || !acceptableNickname(name)) return refused("nickname");
    if (store_.nameTaken(name)) return refused("nickname taken");
    LadderPlayer p;
    p.username = name;
    p.phoneId = *phone;
    // Both writes share the transaction, so a failure of either leaves the device opened but
    // unregistered and free to try again.
    if (!write(store_.addPlayer(p), w) || !write(store_.forgetOpenedPhone(hash), w)) return refused("storage");
    return {200, {{"status", 1}, {"user_id", p.userId}}};
  }
  if (action == "getOnlineCount") {
    const std::string& phone = param(params, "phone_id");
    auto p = store_.byPhone(phone);
    if (!p || !checkedPlayer(p->userId, &phone, hash, w, why)) {
      // checkedPlayer counts its own failures, so only an unknown phone, for which it is not
      // called, is counted here.
      if (!p) failedTokens_.take(w.address);
      return refused(why.empty() ? "unknown user" : why);
    }
    int room = 0;
    // The range has to match kRoomScoreFloor: room 2 reads index 1, a floor of 300.
    if (!parseDecimal(param(params, "room_id"), room) || room < 1 || room > 3) return refused("room");
    return {200, {{"status", 1}, {"online_count", store_.countAtLeast(kRoomScoreFloor[room - 1], p->userId)}}};
  }
  if (action == "getUsers") {
    // No user id: the token alone says who asks.
    auto me = store_.byToken(hash);
    if (!me) {
      failedTokens_.take(w.address);
      return refused("bad token");
    }
    return {200, {{"status", 1}, {"users", candidates(*me, -1, w)}}};
  }
  // A result names its sender first in user_ids.
  const std::string& ids = param(params, "user_ids");
  const std::string userId = action == "gameData" ? ids.substr(0, ids.find(',')) : param(params, "user_id");
  // getBoard and getUsers2 have no phone_id parameter, so for them the token alone vouches for the
  // phone.
  const bool withPhone = action != "getBoard" && action != "getUsers2";
  auto me = checkedPlayer(userId, withPhone ? &param(params, "phone_id") : nullptr, hash, w, why);
  if (!me) return refused(why);
  if (action == "getBoard") {
    int page = 0;
    const int64_t pages = (store_.playerCount() + kPageSize - 1) / kPageSize;
    if (!parseDecimal(param(params, "page"), page) || page < 1 || page > pages) return refused("page");
    pg::Json users = pg::Json::array();
    for (const LadderPlayer& p : store_.page(static_cast<int64_t>(page - 1) * kPageSize, kPageSize))
      users.push_back({{"username", p.username}, {"score", std::to_string(p.score)}, {"win", std::to_string(p.win)},
                       {"loss", std::to_string(p.loss)}, {"is_me", p.userId == me->userId ? 1 : 0}});
    return {200, {{"status", 1}, {"users", users}, {"page_count", std::to_string(pages)}}};
  }
  if (action == "getMyInfo") {
    return {200,
            {{"status", 1}, {"user_status", me->userStatus}, {"win", std::to_string(me->win)},
             {"loss", std::to_string(me->loss)}, {"score", std::to_string(me->score)},
             {"position", std::to_string(store_.rankOf(*me))}}};
  }
  if (action == "getSeasonInfo") {
    // A clock set before the season's start counts as day 0. Day 0 gives season 1 with kSeasonDays
    // - 1 days left, the season's last day gives 0 left, and the day after begins season 2.
    const int64_t days = std::max<int64_t>(0, (clock_() - store_.seasonStartUnix()) / 86400);
    return {200,
            {{"status", 1}, {"season", std::to_string(days / kSeasonDays + 1)},
             {"days_left", static_cast<int>(kSeasonDays - 1 - days % kSeasonDays)}}};
  }
  if (action == "getUsers2") {
    int limit = 0;
    if (!parseDecimal(param(params, "score_limit"), limit) || limit < 0) return refused("score_limit");
    return {200, {{"status", 1}, {"users", candidates(*me, limit, w)}}};
  }
  if (action == "startGame") {
    const std::string& otherId = param(params, "other_user");
    auto other = store_.byId(otherId);
    if (!other || other->userId == me->userId) return refused("unknown opponent");
    if (!me->playing.empty()) return refused("a match is already open; report it first");
    // Only an opponent from the list this player was sent, and only once per list.
    auto offer = offers_.find(me->userId);
    if (offer == offers_.end() || std::find(offer->second.begin(), offer->second.end(), other->userId) == offer->second.end())
      return refused("not an opponent you were offered");
    me->playing = other->userId;
    write(store_.updatePlayer(*me), w);
    // offered stays empty, so after the commit the list is gone and the next match needs a new one
    // from getUsers or getUsers2.
    w.setsOffer = true;
    w.offerFor = me->userId;
    return done();
  }
  if (action == "gameData") {
    std::string first, second, own, theirs;
    if (!readPair(param(params, "user_ids"), first, second) || first != me->userId) return refused("user_ids");
    if (me->playing.empty() || second != me->playing) return refused("no such match");
    if (!readPair(param(params, "baskets"), own, theirs)) return refused("baskets");
    auto other = store_.byId(second);
    me->playing.clear();
    const int ownGoals = std::stoi(own), theirGoals = std::stoi(theirs);
    // A draw, or an opponent no longer in the store, moves no points but still closes the match.
    if (ownGoals != theirGoals && other) {
      LadderPlayer& winner = ownGoals > theirGoals ? *me : *other;
      LadderPlayer& loser = ownGoals > theirGoals ? *other : *me;
      winner.score = saturatingAdd(winner.score, kMatchPoints);
      winner.win = saturatingAdd(winner.win, 1);
      loser.score = saturatingAdd(loser.score, -kMatchPoints);
      loser.loss = saturatingAdd(loser.loss, 1);
      write(store_.updatePlayer(*other), w);
    }
    write(store_.updatePlayer(*me), w);
    return done();
  }
  // penalty
  me->score = saturatingAdd(me->score, -kPenalty);
  me->userStatus = 0;
  write(store_.updatePlayer(*me), w);
  return done();
}

// Nearest scores first, the asker left out; a negative limit takes every
// score. Within a limit, computer players from elsewhere on the ladder come
// over to the asker's scores until the list is full, so that no score (a
// newcomer's 0 after a loss, a runaway leader's) is left without opponents.
pg::Json LadderServer::candidates(const LadderPlayer& me, int scoreLimit, Work& w) {
  auto near = store_.nearest(me.score, scoreLimit, me.userId, kMaxCandidates);
  if (scoreLimit >= 0 && static_cast<int>(near.size()) < kMaxCandidates) {
    const int64_t lo = static_cast<int64_t>(me.score) - scoreLimit, hi = static_cast<int64_t>(me.score) + scoreLimit;
    auto far = store_.computersOutside(lo, hi, me.score, kMaxCandidates - static_cast<int>(near.size()));
    // Spread over the middle half of the window, never below 0.
    const int64_t from = std::max<int64_t>(0, me.score - scoreLimit / 2);
    const int64_t to = std::min<int64_t>(INT_MAX, static_cast<int64_t>(me.score) + scoreLimit / 2);
    const int64_t n = static_cast<int64_t>(far.size());
    for (int64_t k = 0; k < n; ++k) {
      LadderPlayer& p = far[static_cast<size_t>(k)];
      // Dividing by n + 1 leaves both ends free: with score 1000, limit 200 and three players,
      // from is 900 and to is 1100, and they get 950, 1000 and 1050. A score of 0 gives from 0 and
      // to 100, so 25, 50 and 75.
      p.score = static_cast<int>(from + (to - from) * (k + 1) / (n + 1));
      write(store_.updatePlayer(p), w);
    }
    // The query runs again so that the moved players take their place in the order by distance.
    if (!far.empty()) near = store_.nearest(me.score, scoreLimit, me.userId, kMaxCandidates);
  }
  pg::Json users = pg::Json::array();
  // The list goes into Work and not straight into offers_, because a failed commit must leave the
  // earlier offer standing. startGame later accepts only these ids.
  w.setsOffer = true;
  w.offerFor = me.userId;
  w.offered.clear();
  for (const LadderPlayer& p : near) {
    users.push_back({p.userId, p.username, std::to_string(p.score)});
    w.offered.push_back(p.userId);
  }
  return users;
}

namespace {

// A regular file or nothing yet: a FIFO would hang the start, a folder or
// a device is not a database.
std::string refuseDataPath(const std::string& path) {
  if (path.empty()) return "--data needs a file name";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : "cannot look at '" + path + "'";
  if (!S_ISREG(st.st_mode)) return "'" + path + "' is not a regular file";
  return {};
}

}  // namespace

// Opens the store at path, importing an older JSON ladder first if there is one. Returns null on
// failure; until the import has succeeded the older file is left as it is.
std::unique_ptr<LadderStore> openLadderData(const std::string& path, const std::string& legacyDefault,
                                            std::ostream& out, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string legacy;
  // A non-empty file that is not SQLite is taken as the older JSON ladder. An empty one is opened
  // directly, as SQLite treats it as a new database.
  if (fs::exists(path, ec) && fs::file_size(path, ec) > 0 && !looksLikeSqlite(path)) {
    legacy = path;
  } else if (!fs::exists(path, ec)) {
    if (fs::exists(path + ".json", ec))
      legacy = path + ".json";  // an import that stopped between its two renames
    else if (!legacyDefault.empty() && fs::exists(legacyDefault, ec))
      legacy = legacyDefault;
  }
  if (!fs::path(path).parent_path().empty()) fs::create_directories(fs::path(path).parent_path(), ec);
  auto opened = [&]() -> std::unique_ptr<LadderStore> {
    auto store = std::make_unique<LadderStore>(path);
    return store->open(why) ? std::move(store) : nullptr;
  };
  if (legacy.empty()) return opened();
  // Into a new database beside, then the JSON file steps aside and the database takes the name.
  const std::string fresh = path + ".importing";
  // Remains of an import that stopped early, with SQLite's side files, go first so that the new
  // import starts from nothing.
  fs::remove(fresh, ec), fs::remove(fresh + "-wal", ec), fs::remove(fresh + "-shm", ec);
  {
    // The inner scope destroys this store before its file is renamed below.
    LadderStore importing(fresh);
    if (!importing.open(why)) return nullptr;
    if (!importing.importJsonFile(legacy, why)) {
      why = "the older ladder file cannot be imported (" + why + "); not starting, so that it is not overwritten";
      fs::remove(fresh, ec);
      return nullptr;
    }
    out << "imported " << importing.playerCount() << " players from " << legacy << "\n";
  }
  if (legacy == path) {
    // On POSIX a rename replaces an existing target without asking, so a file kept earlier stops
    // the import.
    if (fs::exists(path + ".json", ec)) {
      why = "'" + path + ".json' is in the way of keeping the older ladder file";
      return nullptr;
    }
    fs::rename(path, path + ".json", ec);
    if (ec) {
      why = "cannot keep the older file as '" + path + ".json': " + ec.message();
      return nullptr;
    }
  }
  // Until this rename the import can be repeated: the older file still exists, under its own name
  // or with .json added.
  fs::rename(fresh, path, ec);
  if (ec) {
    why = "cannot move the imported database to '" + path + "': " + ec.message();
    return nullptr;
  }
  return opened();
}

// Returns 2 for bad arguments or an unusable data path, 1 when the data or the port cannot be
// opened, and 0 after a stop by signal. The first argument is skipped unexamined.
int runLadderServerCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int port = kLadderPort;
  std::string data = (dataFolder() / "ladder.sqlite").string();
  std::string legacyDefault = (dataFolder() / "ladder.json").string();
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if ((a == "--port" || a == "--data") && i + 1 < args.size()) {
      const std::string& v = args[++i];
      if (a == "--data") {
        data = v;
        // With a file named by the caller, the default JSON ladder is not imported into it.
        legacyDefault.clear();
        continue;
      }
      int n = 0;
      if (!parseDecimal(v, n) || n < 1 || n > 65535) {
        err << "partygame: --port takes 1 to 65535, not '" << v << "'\n";
        return 2;
      }
      port = n;
    } else {
      err << "partygame: usage: partygame --ladder-server [--port N] [--data FILE]\n";
      return 2;
    }
  }
  if (std::string why = refuseDataPath(data); !why.empty()) {
    err << "partygame: " << why << "\n";
    return 2;
  }
  std::string why;
  std::unique_ptr<LadderStore> store = openLadderData(data, legacyDefault, out, why);
  if (!store) {
    err << "partygame: " << why << "\n";
    return 1;
  }
  if (store->empty() && !store->seed(systemNow(), why)) {
    err << "partygame: " << why << "\n";
    return 1;
  }
  // Declared after store and so destroyed before it, as the server keeps a reference to it.
  LadderServer server(*store);
  if (!server.start(port, why)) {
    err << "partygame: " << why << "\n";
    return 1;
  }
  out << "ladder server on http://127.0.0.1:" << server.port() << "/ with " << store->playerCount()
      << " players, data in " << data << "\n"
      << "stop it with Ctrl+C\n";
  // The loop below may run for long, so buffered text would stay unseen when the output goes to a
  // file or a pipe.
  out.flush();
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.stop();
  out << "ladder server stopped\n";
  return 0;
}

}  // namespace game
