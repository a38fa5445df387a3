/*
 * Drives the network state service frame by frame, taking the state either from a fixed setting or
 * from an HTTP check against a local fake backend. Listeners built by recorder append what they
 * hear to a Heard, and the tests compare that list with the expected order of states. Reports
 * arrive during frames and not inside addListener, so each test steps the engine between an action
 * and its check. The tests with a fixed setting count frames, while those with real requests use
 * stepUntilReal, because a reply takes real time.
 */
#include <gtest/gtest.h>

#include "platform/ads/ScriptedAdService.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/web/Http.h"
#include "platform/web/Reachability.h"
#include "tests/platform/web/ClosedPort.h"
#include "tests/support/FakeWebBackend.h"
#include "tests/support/TestGame.h"

using testing_support::bareOptions;
using testing_support::FakeReply;
using testing_support::FakeWebBackend;
using testing_support::stepUntilReal;
using testing_support::TestGame;

namespace {

// The two lists grow together: frames[i] is the engine frame in which states[i] was heard.
struct Heard {
  std::vector<pg::NetState> states;
  std::vector<int64_t> frames;
};

// The returned listener holds references to both arguments, so they must still exist whenever a
// frame can call it.
pg::Reachability::Listener recorder(Heard& h, pg::Engine& e) {
  return [&h, &e](pg::NetState s) {
    h.states.push_back(s);
    h.frames.push_back(e.time().frameCount());
  };
}

TEST(WebReachability, StateNamesAreTheBackendsNames) {
  using S = pg::NetState;
  const std::pair<S, const char*> names[] = {{S::Offline, "Offline"},
                                             {S::PendingVerification, "PendingVerification"},
                                             {S::Error, "Error"},
                                             {S::Mismatch, "Mismatch"},
                                             {S::NetVerified, "NetVerified"}};
  for (auto [s, n] : names) {
    EXPECT_EQ(pg::netStateName(s), n);
    EXPECT_EQ(pg::netStateFromName(n), s);
  }
  EXPECT_EQ(pg::netStateName(S::Unknown), "");
  // Unknown prints as an empty name, but the empty name does not lead back to Unknown. Names must
  // also match in case, as the next check shows.
  EXPECT_FALSE(pg::netStateFromName(""));
  EXPECT_FALSE(pg::netStateFromName("netverified"));
}

TEST(WebReachability, ASettingSetsTheStateAndListenersHearEachChangeOnce) {
  TestGame game(bareOptions());
  auto& e = game.engine();
  e.settings().set("network.state", "NetVerified");
  auto& net = e.service<pg::Reachability>();
  Heard heard;
  net.addListener(recorder(heard, e));
  EXPECT_TRUE(heard.states.empty());  // never inside the call
  game.frames(1);
  EXPECT_EQ(heard.states, std::vector<pg::NetState>{pg::NetState::NetVerified});
  EXPECT_TRUE(net.verified());
  // Listeners hear changes, not the state of each frame: five more frames with the same setting
  // add nothing.
  game.frames(5);
  EXPECT_EQ(heard.states.size(), 1u);

  e.settings().set("network.state", "Offline");
  game.frames(2);
  EXPECT_EQ(heard.states, (std::vector<pg::NetState>{pg::NetState::NetVerified, pg::NetState::Offline}));

  pg::Log::Capture log;
  // Not one of the five state names. The service logs the bad value and keeps Offline, so the
  // listener count stays at 2.
  e.settings().set("network.state", "Online");
  game.frames(2);
  EXPECT_TRUE(log.contains("Online"));
  EXPECT_EQ(net.state(), pg::NetState::Offline);
  EXPECT_EQ(heard.states.size(), 2u);
}

TEST(WebReachability, ALateListenerLearnsTheKnownStateOnce) {
  TestGame game(bareOptions());
  auto& e = game.engine();
  e.settings().set("network.state", "Mismatch");
  auto& net = e.service<pg::Reachability>();
  Heard early, late;
  net.addListener(recorder(early, e));
  game.frames(3);
  // The state has been known for some frames by now and will not change again, so this listener
  // hears it only if the service tracks what each listener has been told. The early one must not
  // hear it a second time.
  net.addListener(recorder(late, e));
  game.frames(3);
  EXPECT_EQ(early.states, std::vector<pg::NetState>{pg::NetState::Mismatch});
  EXPECT_EQ(late.states, std::vector<pg::NetState>{pg::NetState::Mismatch});
}

// Serves only as a listener's owner: a component that goes away when its object is destroyed.
class Watcher : public pg::Behaviour {
 public:
  PG_COMPONENT(Watcher)
  int* calls = nullptr;
};

TEST(WebReachability, ListenersOfADestroyedOwnerAreDroppedAndRemovedOnesAreSilent) {
  TestGame game(bareOptions());
  auto& e = game.engine();
  e.settings().set("network.state", "Offline");
  auto& net = e.service<pg::Reachability>();
  pg::GameObject* obj = nullptr;
  game.loadBuilt("Net", [&](pg::Scene& s) { obj = s.create("Watcher"); obj->addComponent<Watcher>(); });
  int ownedCalls = 0, removedCalls = 0;
  // The second argument ties this listener to the component's life. The next one has no owner and
  // is taken off by its id instead.
  net.addListener([&](pg::NetState) { ++ownedCalls; }, obj->getComponent<Watcher>());
  auto id = net.addListener([&](pg::NetState) { ++removedCalls; });
  game.frames(1);
  EXPECT_EQ(ownedCalls, 1);
  EXPECT_EQ(removedCalls, 1);

  // Both listeners go before the state changes, so a count of 2 at the end would mean that one of
  // them was still called.
  net.removeListener(id);
  game.scene().destroy(obj);
  game.frames(1);
  e.settings().set("network.state", "NetVerified");
  game.frames(2);
  EXPECT_EQ(ownedCalls, 1);
  EXPECT_EQ(removedCalls, 1);
}

// Listeners run inside the frame's service hooks; one that reaches for a
// service nobody has used yet must not upset the walk over the services.
struct Late1 : pg::EngineService {
  explicit Late1(pg::Engine&) {}
  int frames = 0;
  void beginFrame() override { ++frames; }
};
// A separate type for each, since services are asked for by type: the listener then adds several
// services during a single walk, not just one.
struct Late2 : Late1 {
  using Late1::Late1;
};
struct Late3 : Late1 {
  using Late1::Late1;
};

TEST(WebReachability, AListenerMayCreateServices) {
  TestGame game(bareOptions());
  auto& e = game.engine();
  e.settings().set("network.state", "NetVerified");
  e.service<pg::Reachability>().addListener([&](pg::NetState) {
    e.service<Late1>();
    e.service<Late2>();
    e.service<Late3>();
    e.service<pg::Device>().vibrate(10);
  });
  pg::installAdService<pg::ScriptedAdService>(e);  // a service after the one that calls the listener
  // The listener runs in the first of the three frames and creates the services there, so their
  // beginFrame runs in the second and third: 3 - 1 = 2.
  game.frames(3);
  // One entry also shows that the listener ran once in the three frames.
  EXPECT_EQ(e.service<pg::Device>().vibrations(), std::vector<int>{10});
  // Created during a frame, they take part from the next one.
  EXPECT_EQ(e.service<Late1>().frames, 2);
  EXPECT_EQ(e.service<Late3>().frames, 2);
}

TEST(WebReachability, ACheckAgainstTheBackendGivesTheNamedStates) {
  FakeWebBackend web;
  // Holds the text expected below. The portal page also answers 200 but lacks that text, so a good
  // status alone does not count as verified.
  web.routeReply("/ping", FakeReply{200, "partygame backend ok", "text/plain"});
  web.routeReply("/portal", FakeReply{200, "<html>Please log in to the hotspot</html>", "text/html"});
  web.routeStatus("/down", 503);
  // Ten seconds against the 0.3 second limit set below, so the check times out long before a
  // reply.
  web.routeDelay("/stuck", 10.0);
  const std::string refused = "http://127.0.0.1:" + std::to_string(web_test::closedPort()) + "/ping";

  struct Case {
    const char* name;
    std::string url;
    pg::NetState result;
  };
  // An answer with a failing status and a wait that runs out are both Error. Offline is kept for a
  // refused connection and for having no address to check.
  const Case cases[] = {
      {"verified", web.url("/ping"), pg::NetState::NetVerified},
      {"captive page", web.url("/portal"), pg::NetState::Mismatch},
      {"server down", web.url("/down"), pg::NetState::Error},
      {"no answer in time", web.url("/stuck"), pg::NetState::Error},
      {"refused", refused, pg::NetState::Offline},
      {"no address", "", pg::NetState::Offline},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each row, so no state or setting carries over; the backend is shared.
    TestGame game(bareOptions());
    auto& e = game.engine();
    // The settings are in place before the service is first asked for, so its first check already
    // uses this row's address, text and limit.
    e.settings().set("network.checkUrl", c.url);
    e.settings().set("network.checkExpect", "partygame backend");
    e.settings().set("network.checkTimeout", "0.3");
    auto& net = e.service<pg::Reachability>();
    Heard heard;
    net.addListener(recorder(heard, e));
    ASSERT_TRUE(stepUntilReal(e, [&] { return !heard.states.empty() && heard.states.back() == c.result; }));
    // While the check runs nothing is known yet; the only state heard before the result.
    for (size_t i = 0; i + 1 < heard.states.size(); ++i) EXPECT_EQ(heard.states[i], pg::NetState::PendingVerification);
    // The result alone, or PendingVerification and then the result.
    EXPECT_LE(heard.states.size(), 2u);
  }
}

TEST(WebReachability, ARecheckThatAgreesReportsNothingNew) {
  FakeWebBackend web;
  web.routeReply("/ping", FakeReply{200, "ok", "text/plain"});
  TestGame game(bareOptions());
  auto& e = game.engine();
  e.settings().set("network.checkUrl", web.url("/ping"));
  auto& net = e.service<pg::Reachability>();
  Heard heard;
  net.addListener(recorder(heard, e));
  ASSERT_TRUE(stepUntilReal(e, [&] { return net.verified(); }));
  // Counted here rather than assumed, because PendingVerification may or may not have been heard
  // before the result.
  size_t heardBefore = heard.states.size();
  net.recheck();
  // The recheck must have reached the backend before the wait for an empty queue means anything;
  // otherwise pending() could be 0 because the second request had not started.
  ASSERT_TRUE(web.waitForRequests(2));
  ASSERT_TRUE(stepUntilReal(e, [&] { return e.service<pg::Http>().pending() == 0; }));
  game.frames(2);
  EXPECT_EQ(heard.states.size(), heardBefore);
  EXPECT_TRUE(net.verified());

  // Switching the setting on takes over from the checks at once.
  e.settings().set("network.state", "Offline");
  game.frames(1);
  EXPECT_EQ(heard.states.back(), pg::NetState::Offline);
}

}  // namespace
