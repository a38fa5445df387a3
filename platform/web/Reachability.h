#pragma once
// Whether the backend can be reached, as named states reported to listeners
// on the main thread.
//
// The state comes from the setting "network.state" when it names one (tests
// and offline builds), or else from a check: a GET of the address in the
// setting "network.checkUrl" with a short time-out ("network.checkTimeout",
// seconds, default 3), repeated every "network.recheckSeconds" real seconds
// (default 60; 0 checks only at start and on recheck()). When the setting
// "network.checkExpect" is set, the reply must contain that text, so that a
// login page of a public hotspot is not taken for the backend.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace pg {

class HttpRequest;

enum class NetState {
  Unknown,              // nothing found out yet; never reported
  Offline,              // no network: no address to check, host not found, connection refused
  PendingVerification,  // a check is running and nothing is known yet
  Error,                // the check failed otherwise: time-out, secure connection, an HTTP error status
  Mismatch,             // something answered, but not with what the backend answers
  NetVerified,          // the backend answered as expected; the only state that counts as connected
};

// "Offline", "PendingVerification", "Error", "Mismatch", "NetVerified"; "" for Unknown.
std::string_view netStateName(NetState s);
std::optional<NetState> netStateFromName(std::string_view name);

class Reachability : public EngineService {
 public:
  using Listener = std::function<void(NetState)>;
  using ListenerId = uint64_t;

  explicit Reachability(Engine& engine);
  ~Reachability() override;

  NetState state() const { return state_; }
  bool verified() const { return state_ == NetState::NetVerified; }

  // Called on the main thread at the start of a frame, once for each change,
  // and once for the state already known when the listener is added. With an
  // owner, the listener is dropped when that object is destroyed.
  ListenerId addListener(Listener listener, const Object* owner = nullptr);
  void removeListener(ListenerId id);

  // Starts a check now, unless one is running or the state is set by the setting.
  void recheck();

  void beginFrame() override;

 private:
  void setState(NetState s);
  void startCheck();
  void finishCheck();
  struct Entry {
    ListenerId id;
    Listener fn;
    std::shared_ptr<LifeToken> owner;  // empty: lives until removed
    bool hasOwner;
    bool wantsCurrent;                 // added since the last delivery
  };
  Engine& engine_;
  NetState state_ = NetState::Unknown;
  std::vector<NetState> changes_;  // not yet delivered, in order
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
  std::string forcedSetting_;  // the last value of "network.state" that was applied
  bool forced_ = false;
  std::shared_ptr<HttpRequest> check_;
  double nextCheckAt_ = 0;  // real seconds
};

}  // namespace pg
