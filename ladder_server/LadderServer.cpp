#include "ladder_server/LadderServer.h"

#include <httplib.h>

#include <csignal>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/Options.h"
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

// The most candidates one list holds: the reveal shows at most 24.
constexpr size_t kMaxCandidates = 24;
// Who counts as online in a room: everyone whose ladder score reaches its floor.
constexpr int kRoomScoreFloor[] = {0, 300, 1000};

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

const std::string& param(const Params& params, const char* name) {
  static const std::string none;
  for (auto& [k, v] : params)
    if (k == name) return v;
  return none;
}

int64_t systemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

// Beside the game's own preferences.
std::string defaultDataPath() { return (std::filesystem::path(defaultPrefsPath()).parent_path() / "ladder.json").string(); }

}  // namespace

LadderServer::LadderServer(LadderStore& store, Clock clock)
    : store_(store), clock_(std::move(clock)), worldCup_([this] { return clock_(); }) {
  if (!clock_) clock_ = systemNow;
}

LadderServer::~LadderServer() { stop(); }

bool LadderServer::start(int port, std::string& why) {
  server_ = std::make_unique<httplib::Server>();
  server_->Post(R"(/worldcup/import\.php)", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    LadderAnswer a = worldCup_.report(req.target, req.get_param_value("team"), req.get_param_value("score"),
                                      req.get_param_value("sess_id"));
    res.status = a.httpStatus;
    res.set_content(a.body.dump(), "application/json");
  });
  server_->Get(R"([\s\S]*)", [this](const httplib::Request& req, httplib::Response& res) {
    LadderAnswer a = handle(req.target);
    res.status = a.httpStatus;
    res.set_content(a.body.dump(), "application/json");
  });
  // Only this computer: the ladder is for local play.
  port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (port_ <= 0) {
    why = "cannot listen on 127.0.0.1:" + std::to_string(port) + " (in use?)";
    server_.reset();
    port_ = 0;
    return false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return true;
}

void LadderServer::stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

void LadderServer::persist() {
  std::string why;
  if (!store_.save(why)) std::fprintf(stderr, "ladder server: saving failed: %s\n", why.c_str());
}

LadderAnswer LadderServer::handle(std::string_view target) {
  if (target == "/ping") return {200, {{"status", 1}, {"service", "ladder"}}};
  // The promotion feed: this ladder promotes nothing.
  if (target.starts_with(std::string("/") + kLadderFeedPath)) return {200, {{"status", 0}}};
  {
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
  return answerAction(t->action, t->params);
}

LadderPlayer* LadderServer::checkedPlayer(const std::string& userId, const std::string* phoneId,
                                          const std::string& hash, std::string& why) {
  LadderPlayer* p = store_.byId(userId);
  if (!p || p->computer) {
    why = "unknown user";
    return nullptr;
  }
  if (phoneId && *phoneId != p->phoneId) {
    why = "unknown user";
    return nullptr;
  }
  if (hash != ladderToken(p->userId + "_" + p->phoneId)) {
    why = "bad token";
    return nullptr;
  }
  return p;
}

LadderAnswer LadderServer::answerAction(const std::string& action, const Params& params) {
  const std::string& hash = param(params, "hash");
  std::string why;
  if (action == "openGame") {
    const std::string& identity = param(params, "phone_id");
    if (hash != ladderToken(identity)) return refused("bad token");
    if (isPhoneId(identity)) {
      openedPhones_.insert(identity);
      return {200, {{"status", 1}}};
    }
    auto bar = identity.find('_');
    LadderPlayer* p = isRegisteredId(identity) ? checkedPlayer(identity.substr(0, bar), nullptr, hash, why) : nullptr;
    if (!p) return refused("unknown device");
    if (!p->playing.empty()) {
      p->playing.clear();
      p->userStatus = 1;
      persist();
    }
    return {200, {{"status", 1}}};
  }
  if (action == "saveName") {
    // The token names the device that connected; only such a device registers, once.
    std::string phone;
    for (auto& p : openedPhones_)
      if (ladderToken(p) == hash) phone = p;
    if (phone.empty()) return refused("connect first");
    if (store_.byPhone(phone)) return refused("this device is registered");
    const std::string& name = param(params, "username");
    if (!acceptableNickname(name)) return refused("nickname");
    if (store_.nameTaken(name)) return refused("nickname taken");
    LadderPlayer p;
    p.userId = std::to_string(store_.nextUserId++);
    p.username = name;
    p.phoneId = phone;
    store_.players.push_back(p);
    persist();
    return {200, {{"status", 1}, {"user_id", p.userId}}};
  }
  if (action == "getOnlineCount") {
    const std::string& phone = param(params, "phone_id");
    LadderPlayer* p = store_.byPhone(phone);
    if (!p || !checkedPlayer(p->userId, &phone, hash, why)) return refused(why.empty() ? "unknown user" : why);
    int room = 0;
    if (!parseDecimal(param(params, "room_id"), room) || room < 1 || room > 3) return refused("room");
    const int online = static_cast<int>(std::count_if(store_.players.begin(), store_.players.end(), [&](auto& o) {
      return &o != p && o.score >= kRoomScoreFloor[room - 1];
    }));
    return {200, {{"status", 1}, {"online_count", online}}};
  }
  if (action == "getUsers") {
    // No user id: the token alone says who asks.
    const LadderPlayer* me = nullptr;
    for (auto& p : store_.players)
      if (!p.computer && ladderToken(p.userId + "_" + p.phoneId) == hash) me = &p;
    if (!me) return refused("bad token");
    return {200, {{"status", 1}, {"users", candidates(*me, -1)}}};
  }
  // A result names its sender first in user_ids.
  const std::string& ids = param(params, "user_ids");
  const std::string userId = action == "gameData" ? ids.substr(0, ids.find(',')) : param(params, "user_id");
  const bool withPhone = action != "getBoard" && action != "getUsers2";
  LadderPlayer* me = checkedPlayer(userId, withPhone ? &param(params, "phone_id") : nullptr, hash, why);
  if (!me) return refused(why);
  const auto ranked = store_.ranked();
  if (action == "getBoard") {
    int page = 0;
    const int pages = static_cast<int>((ranked.size() + kPageSize - 1) / kPageSize);
    if (!parseDecimal(param(params, "page"), page) || page < 1 || page > pages) return refused("page");
    pg::Json users = pg::Json::array();
    for (size_t i = static_cast<size_t>(page - 1) * kPageSize; i < ranked.size() && users.size() < kPageSize; ++i) {
      const LadderPlayer& p = *ranked[i];
      users.push_back({{"username", p.username}, {"score", std::to_string(p.score)}, {"win", std::to_string(p.win)},
                       {"loss", std::to_string(p.loss)}, {"is_me", &p == me ? 1 : 0}});
    }
    return {200, {{"status", 1}, {"users", users}, {"page_count", std::to_string(pages)}}};
  }
  if (action == "getMyInfo") {
    size_t position = 0;
    while (position < ranked.size() && ranked[position] != me) ++position;
    return {200,
            {{"status", 1}, {"user_status", me->userStatus}, {"win", std::to_string(me->win)},
             {"loss", std::to_string(me->loss)}, {"score", std::to_string(me->score)},
             {"position", std::to_string(position + 1)}}};
  }
  if (action == "getSeasonInfo") {
    const int64_t days = std::max<int64_t>(0, (clock_() - store_.seasonStartUnix) / 86400);
    return {200,
            {{"status", 1}, {"season", std::to_string(days / kSeasonDays + 1)},
             {"days_left", static_cast<int>(kSeasonDays - 1 - days % kSeasonDays)}}};
  }
  if (action == "getUsers2") {
    int limit = 0;
    if (!parseDecimal(param(params, "score_limit"), limit) || limit < 0) return refused("score_limit");
    return {200, {{"status", 1}, {"users", candidates(*me, limit)}}};
  }
  if (action == "startGame") {
    const LadderPlayer* other = store_.byId(param(params, "other_user"));
    if (!other || other == me) return refused("unknown opponent");
    // A match started and never reported was left; it is charged at the next connection.
    if (!me->playing.empty()) me->userStatus = 1;
    me->playing = other->userId;
    persist();
    return {200, {{"status", 1}}};
  }
  if (action == "gameData") {
    std::string first, second, own, theirs;
    if (!readPair(param(params, "user_ids"), first, second) || first != me->userId) return refused("user_ids");
    if (me->playing.empty() || second != me->playing) return refused("no such match");
    if (!readPair(param(params, "baskets"), own, theirs)) return refused("baskets");
    LadderPlayer* other = store_.byId(second);
    me->playing.clear();
    const int ownGoals = std::stoi(own), theirGoals = std::stoi(theirs);
    if (ownGoals != theirGoals && other) {
      LadderPlayer& winner = ownGoals > theirGoals ? *me : *other;
      LadderPlayer& loser = ownGoals > theirGoals ? *other : *me;
      winner.score += kMatchPoints;
      ++winner.win;
      loser.score = std::max(0, loser.score - kMatchPoints);
      ++loser.loss;
    }
    persist();
    return {200, {{"status", 1}}};
  }
  // penalty
  me->score = std::max(0, me->score - kPenalty);
  me->userStatus = 0;
  persist();
  return {200, {{"status", 1}}};
}

// Nearest scores first, the asker left out; a negative limit takes every score.
pg::Json LadderServer::candidates(const LadderPlayer& me, int scoreLimit) const {
  std::vector<const LadderPlayer*> near;
  for (auto& p : store_.players)
    if (&p != &me && (scoreLimit < 0 || std::abs(p.score - me.score) <= scoreLimit)) near.push_back(&p);
  std::stable_sort(near.begin(), near.end(),
                   [&](auto* a, auto* b) { return std::abs(a->score - me.score) < std::abs(b->score - me.score); });
  pg::Json users = pg::Json::array();
  for (size_t i = 0; i < near.size() && i < kMaxCandidates; ++i)
    users.push_back({near[i]->userId, near[i]->username, std::to_string(near[i]->score)});
  return users;
}

int runLadderServerCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int port = kLadderPort;
  std::string data = defaultDataPath();
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if ((a == "--port" || a == "--data") && i + 1 < args.size()) {
      const std::string& v = args[++i];
      if (a == "--data") {
        data = v;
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
  LadderStore store(data);
  std::string why;
  if (!store.load(why)) {
    err << "partygame: the ladder file cannot be read (" << why << "); not starting, so that it is not overwritten\n";
    return 1;
  }
  if (store.players.empty()) {
    store.seed(systemNow());
    if (!store.save(why)) {
      err << "partygame: " << why << "\n";
      return 1;
    }
  }
  LadderServer server(store);
  if (!server.start(port, why)) {
    err << "partygame: " << why << "\n";
    return 1;
  }
  out << "ladder server on http://127.0.0.1:" << server.port() << "/ with " << store.players.size()
      << " players, data in " << data << "\n"
      << "stop it with Ctrl+C\n";
  out.flush();
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.stop();
  out << "ladder server stopped\n";
  return 0;
}

}  // namespace game
