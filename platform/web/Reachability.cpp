/*
 * Keeps one reachability state up to date and delivers its changes at the start of a frame.
 * beginFrame first applies a forced state from the settings, then finishes a running check or
 * starts one that is due, and last calls the listeners. setState only queues a change, so
 * listeners run from beginFrame and not from inside recheck. At most one check is held at a time,
 * in check_.
 */
#include "platform/web/Reachability.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/web/Http.h"

namespace pg {

namespace {

constexpr NetState kNamed[] = {NetState::Offline, NetState::PendingVerification, NetState::Error, NetState::Mismatch,
                               NetState::NetVerified};
// No clock time reaches infinity, so a due time of kNever switches repeated checks off.
constexpr double kNever = std::numeric_limits<double>::infinity();

}  // namespace

std::string_view netStateName(NetState s) {
  switch (s) {
    case NetState::Unknown:
      return "";
    case NetState::Offline:
      return "Offline";
    case NetState::PendingVerification:
      return "PendingVerification";
    case NetState::Error:
      return "Error";
    case NetState::Mismatch:
      return "Mismatch";
    case NetState::NetVerified:
      return "NetVerified";
  }
  return "";
}

std::optional<NetState> netStateFromName(std::string_view name) {
  for (NetState s : kNamed)
    if (netStateName(s) == name) return s;
  return std::nullopt;
}

Reachability::Reachability(Engine& engine) : engine_(engine) {
  // Created first, so finished checks are handed back before this service looks at them.
  engine_.service<Http>();
}

Reachability::~Reachability() = default;

Reachability::ListenerId Reachability::addListener(Listener listener, const Object* owner) {
  ListenerId id = nextId_++;
  // The token and the hasOwner flag are kept apart so that an entry whose owner gave no token
  // counts as dead, not as ownerless.
  listeners_.push_back({id, std::move(listener), owner ? owner->lifeToken() : nullptr, owner != nullptr, true});
  return id;
}

void Reachability::removeListener(ListenerId id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Reachability::setState(NetState s) {
  if (s == state_) return;
  state_ = s;
  changes_.push_back(s);
}

void Reachability::recheck() {
  if (forced_ || check_) return;
  startCheck();
}

void Reachability::startCheck() {
  const Settings& settings = engine_.settings();
  std::string url = settings.get("network.checkUrl");
  double recheck = settings.getFloat("network.recheckSeconds", 60.0f);
  double now = engine_.time().unscaledTime();
  // Set before the address is tested, so an empty address is not tried again on every frame.
  nextCheckAt_ = recheck > 0 ? now + recheck : kNever;
  if (url.empty()) {
    if (state_ != NetState::Offline) logLine("network: no address to check (setting 'network.checkUrl'); offline");
    setState(NetState::Offline);
    return;
  }
  // Only a check made from Unknown shows as pending; a later one leaves the last result in place
  // until it finishes.
  if (state_ == NetState::Unknown) setState(NetState::PendingVerification);
  HttpOptions options;
  options.timeoutSeconds = settings.getFloat("network.checkTimeout", 3.0f);
  options.maxBytes = size_t(1) << 20;
  check_ = engine_.service<Http>().get(std::move(url), options);
}

void Reachability::finishCheck() {
  std::shared_ptr<HttpRequest> r = std::move(check_);
  check_.reset();
  double recheck = engine_.settings().getFloat("network.recheckSeconds", 60.0f);
  // The wait is counted anew from the end of the check: started at 10 s and done at 12 s, with 60
  // s between, the next is due at 72 s.
  nextCheckAt_ = recheck > 0 ? engine_.time().unscaledTime() + recheck : kNever;
  switch (r->failure) {
    case HttpFailure::None: {
      std::string expect = engine_.settings().get("network.checkExpect");
      setState(expect.empty() || r->body.find(expect) != std::string::npos ? NetState::NetVerified
                                                                          : NetState::Mismatch);
      break;
    }
    case HttpFailure::NoNetwork:
      setState(NetState::Offline);
      break;
    case HttpFailure::Aborted:
      break;
    default:
      setState(NetState::Error);
      break;
  }
}

void Reachability::beginFrame() {
  std::string forced = engine_.settings().get("network.state");
  // Acts only when the text changes, so a bad name is logged once and not on each frame.
  if (forced != forcedSetting_) {
    forcedSetting_ = forced;
    if (forced.empty()) {
      forced_ = false;  // back to checking, at once
      nextCheckAt_ = 0;
    } else if (auto s = netStateFromName(forced)) {
      forced_ = true;
      // With check_ emptied, the old request can no longer reach finishCheck and overwrite the
      // forced state.
      if (check_) check_->abort();
      check_.reset();
      setState(*s);
    } else {
      logLine("network: the setting 'network.state' holds '", forced, "', which names no state; ignored");
    }
  }
  if (!forced_) {
    if (check_ && check_->done())
      finishCheck();
    else if (!check_ && engine_.time().unscaledTime() >= nextCheckAt_)
      startCheck();
  }

  std::erase_if(listeners_, [](const Entry& e) { return e.hasOwner && !(e.owner && e.owner->alive); });
  std::vector<NetState> changes;
  // Changes queued by a listener during delivery land in the emptied changes_ and wait for the
  // next frame.
  changes.swap(changes_);
  // Listeners may add or remove listeners while they are called: walk by id.
  std::vector<ListenerId> ids;
  for (auto& e : listeners_) ids.push_back(e.id);
  auto call = [&](ListenerId id, NetState s, bool fresh) {
    for (auto& e : listeners_) {
      if (e.id != id) continue;
      // Listeners present at the last delivery get the changes; new ones skip these and get just
      // the current state.
      if (e.wantsCurrent != fresh) return;
      if (e.hasOwner && !(e.owner && e.owner->alive)) return;
      Listener fn = e.fn;  // the vector may grow during the call
      try {
        fn(s);
      } catch (const std::exception& ex) {
        logLine("network: a state listener failed: ", ex.what());
      } catch (...) {
        logLine("network: a state listener failed");
      }
      return;
    }
  };
  for (NetState s : changes)
    for (ListenerId id : ids) call(id, s, false);
  // New listeners learn the state once, after the changes they did not see.
  if (state_ != NetState::Unknown)
    for (ListenerId id : ids) call(id, state_, true);
  // Only ids from the snapshot are cleared; a listener added during delivery keeps its flag and is
  // served next frame.
  for (auto& e : listeners_)
    if (std::find(ids.begin(), ids.end(), e.id) != ids.end()) e.wantsCurrent = false;
}

}  // namespace pg
