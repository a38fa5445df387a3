// The online client in the classic soccer scene: connecting, registering,
// the ladder summary and the full board, against a fake backend and against
// the local ladder server.
#include <gtest/gtest.h>

#include <regex>

#include "ladder_server/LadderServer.h"
#include "online/LadderToken.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/InputField.h"
#include "tests/online/LadderFixture.h"
#include "tests/online/OnlineFixture.h"
#include "tests/platform/web/ClosedPort.h"
#include "tests/support/UiDriver.h"

namespace {

using online_test::OnlineScene;
using testing_support::FakeReply;
using testing_support::FakeRequest;
using testing_support::FakeWebBackend;

// The common start of each action's address. It begins with a slash and has no host, the form in
// which the fake backend registers routes and records requests.
const std::string kImport = "/games/Brask_Yard_3Dx/import/";

// --- against the local ladder server ------------------------------------------------------------------

struct LocalLadder : OnlineScene {
  // A store without a file, so each test starts with just the seeded players.
  game::LadderStore store;
  std::unique_ptr<game::LadderServer> server;
  void SetUp() override {
    ladder_test::seed(store, 1'700'000'000);
    // The clock is fixed at the very second given to the seed, so the season's state does not
    // depend on the day the test runs.
    server = std::make_unique<game::LadderServer>(store, [] { return int64_t{1'700'000'000}; });
    std::string why;
    ASSERT_TRUE(server->start(0, why)) << why;
    // Comes after the start because the port is chosen by the system and known only once the
    // server listens.
    useRoot("http://127.0.0.1:" + std::to_string(server->port()) + "/", false);
  }
};

// Runs the client against the real server code, so it shows that both sides agree on addresses,
// tokens and replies, which the tests on the fake backend cannot.
TEST_F(LocalLadder, AFreshInstallRegistersAndARestartLogsIn) {
  // Capturing starts before the scene loads, so the token check below covers the log of the whole
  // registration.
  pg::Log::Capture log;
  load();
  ASSERT_NO_FATAL_FAILURE(openOnline());
  const std::string phone = game.prefs().getString("phone_id");
  // The client makes up the phone id itself: six digits, the first not a zero.
  EXPECT_TRUE(std::regex_match(phone, std::regex("[1-9][0-9]{5}"))) << phone;
  EXPECT_TRUE(std::regex_match(game.prefs().getString("currentHash"), std::regex("[0-9a-f]{32}")));
  ASSERT_TRUE(until([&] { return main().firstRegistertoMultiplayer; })) << "the registration screen opens";
  auto* field = api().nicknameField->getComponent<pg::InputField>();
  game.frames(1);
  // An empty field still shows its hint text; the green button must not take that for something
  // the player typed.
  EXPECT_TRUE(api().okButtonRed->activeSelf() && !api().okButtonGreen->activeSelf()) << "the hint is no nickname";
  field->setValue(std::string(17, 'x'));
  EXPECT_EQ(field->value(), std::string(16, 'x')) << "the field takes sixteen characters";
  game.frames(1);
  EXPECT_TRUE(api().okButtonGreen->activeSelf() && !api().okButtonRed->activeSelf());
  // The characters &, =, space and # each have a meaning in an address, and ü is two bytes in
  // UTF-8. Any of them sent unescaped would cut or change the nickname on its way.
  field->setValue("a&b=c #ü");
  game.frames(1);
  testing_support::UiDriver ui(game);
  // With the daily reward closed early, the promotion may come up first; a person closes it.
  if (game.scene().find("AdsUnitInGamePanel")) {
    ASSERT_TRUE(closePromotion());
  }
  ASSERT_TRUE(ui.tap("okButtonGreen"));
  ASSERT_TRUE(until([&] { return main().multiplayerOpenFlag; }, 20)) << "registered, the online menu opens";
  const std::string id = game.prefs().getString("myUserID");
  EXPECT_EQ(id, "31") << "after the thirty computer players";
  // This joined form is what the registered player's token is made from, see the currentHash check
  // below.
  EXPECT_EQ(game.prefs().getString("myRUserID"), id + "_" + phone);
  EXPECT_EQ(game.prefs().getString("myUserNickName"), "a&b=c #ü");
  EXPECT_EQ(store.byId(id)->username, "a&b=c #ü") << "the nickname arrives intact";
  EXPECT_EQ(game.prefs().getString("currentHash"), game::ladderToken(id + "_" + phone));
  // The menu flag comes up before the replies are in, so the texts are read only after the
  // requests have settled and the season label is filled.
  ASSERT_TRUE(until([&] { return settled() && text(api().whichSeason) != ""; }));
  EXPECT_EQ(text(api().myinfoRanking), "RANK: [ffcc00]31[-]");
  EXPECT_EQ(text(api().nick_[0]), "Kestrel");
  // Thirty computer players and the new one make 31, at ten to a page that is four pages.
  EXPECT_EQ(api().lastPage, 4);
  // Registration has replaced the phone's token, so currentHash is now the registered player's,
  // the one that gives access to his account.
  for (auto& line : log.lines())
    EXPECT_EQ(line.find(game.prefs().getString("currentHash")), std::string::npos) << "the token is logged: " << line;

  game.restart();
  useRoot("http://127.0.0.1:" + std::to_string(server->port()) + "/", false);
  // Without this the wait below could be satisfied by a "login done" from before the restart.
  log.clear();
  load();
  ASSERT_NO_FATAL_FAILURE(openOnline());
  // The saved id and token are what the second start has to go on; with them it logs in directly,
  // and the nickname appears without being typed again.
  ASSERT_TRUE(until([&] { return log.contains("login done"); }, 20));
  EXPECT_TRUE(main().multiplayerOpenFlag);
  EXPECT_FALSE(main().firstRegistertoMultiplayer) << "no second registration";
  EXPECT_EQ(text(api().myNick), "a&b=c #ü");
}

// --- against a fake backend -----------------------------------------------------------------------------

struct FakeLadder : OnlineScene {
  FakeWebBackend web;
  void SetUp() override { useRoot(web.root()); }
  // Sets the reply for one action. Calling it again for the same action replaces the earlier
  // reply, which the table tests below use.
  void ok(const std::string& action, const nlohmann::json& body) { web.routeJson(kImport + action, body); }
};

// Follows a first registration from connecting to the filled summary and compares each address
// character by character, since the server refuses a request whose hash is not the last part.
TEST_F(FakeLadder, TheWalkSendsExactAddressesInOrderWithTheTokenLast) {
  ok("openGame", {{"status", 1}});
  ok("saveName", {{"status", 1}, {"user_id", "4711"}});
  ok("getBoard", {{"status", 1}, {"users", nlohmann::json::array()}, {"page_count", "5"}});
  ok("getMyInfo", {{"status", 1}, {"user_status", 0}, {"win", "1"}, {"loss", "2"}, {"score", "3"}, {"position", "4"}});
  ok("getSeasonInfo", {{"status", 1}, {"season", "2"}, {"days_left", 3}});
  load();
  // Starts the client directly instead of tapping its way there through openOnline().
  api().startFake();
  ASSERT_TRUE(until([&] { return main().firstRegistertoMultiplayer; }));
  // The phone's token is worked out now; after registration currentHash holds a different one.
  const std::string phone = game.prefs().getString("phone_id"), phoneToken = game::ladderToken(phone);
  api().nicknameField->getComponent<pg::InputField>()->setValue("a&b=c #ü");
  game.frames(1);
  api().tryRegisterUsername();
  // Six requests are due: openGame with the phone, saveName, openGame again with the new identity,
  // then board, my-info and season.
  ASSERT_TRUE(until([&] { return web.requestCount() >= 6 && settled(); }, 20));
  // 4711 is the id from the fake saveName reply, so these tokens match only if the client took the
  // id over from there.
  const std::string rid = "4711_" + phone, token = game::ladderToken(rid);
  // The first two addresses carry the phone's token and the other four the one for "4711_phone".
  // In the nickname & becomes %26, = becomes %3D, the space %20, # becomes %23 and ü its two bytes
  // %C3%BC.
  const std::vector<std::string> expected{
      kImport + "openGame&phone_id=" + phone + "&hash=" + phoneToken,
      kImport + "saveName&username=a%26b%3Dc%20%23%C3%BC&hash=" + phoneToken,
      kImport + "openGame&phone_id=" + rid + "&hash=" + token,
      kImport + "getBoard&user_id=4711&page=1&hash=" + token,
      kImport + "getMyInfo&user_id=4711&phone_id=" + phone + "&hash=" + token,
      kImport + "getSeasonInfo&user_id=4711&phone_id=" + phone + "&hash=" + token,
  };
  std::vector<std::string> sent;
  for (auto& r : web.requests()) sent.push_back(r.target);
  // getBoard and getMyInfo leave in one frame; their order on the wire may differ.
  ASSERT_EQ(sent.size(), expected.size());
  // Only these two places may be exchanged. The season request has to be sixth, as it is sent
  // after my-info has been answered.
  if (sent[3] != expected[3]) std::swap(sent[3], sent[4]);
  EXPECT_EQ(sent, expected);
  // Decoding the address gives back exactly what was typed, so the escaping lost nothing.
  EXPECT_EQ(web.requests()[1].query.at("username"), "a&b=c #ü");
}

// The cases share one scene and one typed nickname, so each also shows that the refusal before it
// left the client able to register.
TEST_F(FakeLadder, RefusedRegistrationRepliesStoreNothingAndAllowAnotherTry) {
  ok("openGame", {{"status", 1}});
  struct Case {
    const char* what;
    // Each reply breaks one rule: the status has to be the number 1, and the id has to be present
    // and all digits. An id such as "12&x=1" would otherwise slip an extra parameter into later
    // addresses.
    nlohmann::json reply;
  } cases[] = {
      {"status as text", {{"status", "1"}, {"user_id", "4711"}}},
      {"user_id missing", {{"status", 1}}},
      {"user_id not digits", {{"status", 1}, {"user_id", "12&x=1"}}},
      {"refused", {{"status", 0}}},
  };
  load();
  api().startFake();
  ASSERT_TRUE(until([&] { return main().firstRegistertoMultiplayer; }));
  api().nicknameField->getComponent<pg::InputField>()->setValue("Me");
  for (const auto& c : cases) {
    ok("saveName", c.reply);
    game.scaledSeconds(1);
    // The flag allows a new attempt; it is down while a request is under way, so a second press of
    // OK cannot send the name twice.
    ASSERT_TRUE(api().permissionFlag) << c.what;
    api().tryRegisterUsername();
    EXPECT_FALSE(api().permissionFlag);
    ASSERT_TRUE(until([&] { return api().permissionFlag; }, 15)) << c.what << ": the OK button works again";
    EXPECT_EQ(text(api().validLabel), "ERROR") << c.what;
    EXPECT_EQ(game.prefs().getString("myUserID"), "") << c.what;
    EXPECT_EQ(game.prefs().getInt("alreadyRegisteredAsUser"), 0) << c.what;
    // Still the phone's token: a half-accepted registration must not switch to one for an id the
    // client does not have.
    EXPECT_EQ(game.prefs().getString("currentHash"), game::ladderToken(game.prefs().getString("phone_id"))) << c.what;
  }
  // An accepted registration is followed by a second openGame with the new identity, so a count of
  // one means that step was not taken.
  EXPECT_EQ(web.requestsTo(kImport + "openGame").size(), 1u) << "no login follows a refusal";
}

TEST_F(FakeLadder, InfoRepliesReadScoresAsTextAndDaysLeftPlusOne) {
  // The same score once as text and once as a number; both must give the same label, saved value
  // and rank.
  for (const nlohmann::json& score : {nlohmann::json("120"), nlohmann::json(120)}) {
    // Forgets the first round's requests, otherwise the wait for four of them would be over at
    // once in the second round.
    web.clearRequests();
    // Prepares a player who has registered before, id 4711 with phone 123456 and the token "tok",
    // so the client goes straight to logging in.
    registered();
    ok("openGame", {{"status", 1}});
    ok("getBoard", {{"status", 1}, {"users", {{{"username", "[00ff00]x"}, {"score", 9}}}}, {"page_count", "5"}});
    ok("getMyInfo", {{"status", 1}, {"user_status", 0}, {"win", 7}, {"loss", "8"}, {"score", score}, {"position", "25"}});
    // A days_left of 0 is shown as 1, because the label counts the current day as well.
    ok("getSeasonInfo", {{"status", 1}, {"season", "3"}, {"days_left", 0}});
    load();
    api().startFake();
    ASSERT_TRUE(until([&] { return web.requestCount() >= 4 && settled(); }));
    EXPECT_EQ(text(api().myinfoPoint), "POINT: [ffcc00]120[-]") << score;
    EXPECT_EQ(game.prefs().getString("myCurrentMultiplayerScore"), "120");
    EXPECT_EQ(api().myCurrentlyScore, 120);
    EXPECT_EQ(api().myCurrentlyRank, 25);
    EXPECT_EQ(text(api().myWinCount), "WIN: [ffcc00]7[-]");
    EXPECT_EQ(text(api().howManyDaysLeft), "[ffcc00]1[-]");
    EXPECT_EQ(text(api().whichSeason), "SEASON [ffcc00]3[-]");
    // With the client's own markup stripped, the bracketed colour is still there as text, so a
    // player cannot colour his name on other people's screens.
    EXPECT_EQ(pg::stripMarkup(text(api().nick_[0])), "[00ff00]x") << "another player's name shows as typed";
    EXPECT_EQ(api().lastPage, 5);
  }
}

// A reply is checked completely before any of it is shown. Filling row by row would leave the
// first player visible although the second is unusable.
TEST_F(FakeLadder, AReplyWithABadMemberChangesNothing) {
  registered();
  ok("openGame", {{"status", 1}});
  ok("getBoard", {{"status", 1}, {"users", {{{"username", "A"}, {"score", "1"}}, {{"username", "B"}}}}, {"page_count", "5"}});
  ok("getMyInfo", {{"status", 1}, {"user_status", 0}, {"win", "1"}, {"loss", "2"}, {"score", "12x"}, {"position", "4"}});
  load();
  api().startFake();
  // Waits for three requests and not four, because an unusable my-info reply is not followed by
  // the season request.
  ASSERT_TRUE(until([&] { return web.requestCount() >= 3 && settled(); }));
  EXPECT_EQ(text(api().nick_[0]), "") << "the second row lacks its score: no row is filled";
  // The page count in the same reply is valid, but it is dropped together with the rows.
  EXPECT_EQ(api().lastPage, 0);
  EXPECT_EQ(text(api().myWinCount), "") << "a score that is no number leaves the summary alone";
  EXPECT_EQ(api().myCurrentlyScore, 0);
  EXPECT_TRUE(web.requestsTo(kImport + "getSeasonInfo").empty());
}

TEST_F(FakeLadder, UserStatusOneSendsPenaltyAndSeasonAndLeavesTheSummary) {
  registered();
  ok("openGame", {{"status", 1}});
  ok("getBoard", {{"status", 1}, {"users", nlohmann::json::array()}, {"page_count", "1"}});
  int infoCalls = 0;
  // Answers with user_status 1 the first time and 0 from then on, so the penalty is due once and
  // the second reply can fill the summary. A fixed reply could not show this change.
  web.route(kImport + "getMyInfo", [&](const FakeRequest&) {
    nlohmann::json j{{"status", 1}, {"user_status", ++infoCalls == 1 ? 1 : 0}, {"win", "1"}, {"loss", "2"},
                     {"score", "95"}, {"position", "4"}};
    return FakeReply{200, j.dump()};
  });
  ok("getSeasonInfo", {{"status", 1}, {"season", "3"}, {"days_left", 4}});
  ok("penalty", {{"status", 1}});
  pg::Log::Capture log;
  load();
  api().startFake();
  // Waits for the second my-info as well, since the penalty request alone does not mean the
  // summary has been filled.
  ASSERT_TRUE(until([&] { return web.requestsTo(kImport + "penalty").size() == 1 && settled() && infoCalls == 2; }));
  EXPECT_TRUE(log.contains("daha once macdan kacmis. -25 penalty"));
  // My-info is answered twice, yet the season is asked for only once.
  EXPECT_EQ(web.requestsTo(kImport + "getSeasonInfo").size(), 1u);
  EXPECT_EQ(web.requestsTo(kImport + "penalty")[0].target,
            kImport + "penalty&user_id=4711&phone_id=123456&hash=tok");
  EXPECT_EQ(text(api().myinfoPoint), "POINT: [ffcc00]95[-]") << "filled by the second my-info reply";
}

// --- the request core ---------------------------------------------------------------------------------------

TEST_F(FakeLadder, ANeverAnsweringServerGetsThreeTriesOfThirtyScaledSecondsAndNoHandler) {
  // The answer is held back for 600 seconds, longer than the whole test runs on its clock, so each
  // try ends by the client's own timeout.
  web.routeDelay(kImport + "openGame", 600, {200, R"({"status":1})"});
  pg::Log::Capture log;
  load();
  api().startFake();
  ASSERT_TRUE(web.waitForRequests(1));
  // With the time scale at 0 forty real seconds pass, more than a try's thirty, and still no
  // second request may go out.
  game.time().setTimeScale(0);
  game.realSeconds(40);
  EXPECT_EQ(web.requestCount(), 1u) << "paused, the try's clock stands still";
  game.time().setTimeScale(1);
  // Half a second beyond the thirty ends the first try without depending on the exact frame.
  game.scaledSeconds(30.5);
  ASSERT_TRUE(web.waitForRequests(2));
  EXPECT_TRUE(log.contains("Timeout. - firstRegistrationForRegister"));
  game.scaledSeconds(31);
  ASSERT_TRUE(web.waitForRequests(3));
  // Two tries have run out and the third is on its way, so the player is not yet shown an error.
  EXPECT_FALSE(main().serverErrorOccurred);
  game.scaledSeconds(31);
  // A fourth request would mean that the limit of three tries does not hold.
  EXPECT_EQ(web.requestCount(), 3u);
  EXPECT_TRUE(log.contains("Timeout 3 times - firstRegistrationForRegister"));
  EXPECT_FALSE(log.contains("Server oyun")) << "no handler ran";
  EXPECT_TRUE(main().serverErrorOccurred) << "the connecting screen gives way to the server-error panel";
  EXPECT_TRUE(main().escCanClickable);
  // The given-up tries are no longer counted as under way, although the backend still holds their
  // answers back.
  EXPECT_EQ(api().requestsInFlight(), 0);
}

// The replies are served one per try. The first case recovers on its second try and reaches the
// handler, while the other two use up three tries without it.
TEST_F(FakeLadder, FailingRepliesRetryAndOnlyValidJsonReachesTheHandler) {
  struct Case {
    const char* what;
    std::vector<FakeReply> replies;  // one per try
    bool handled;
    // Only the beginning of the expected log line; the name of the request is added to it in the
    // check below.
    const char* line;
  } cases[] = {
      {"not JSON, then valid", {{200, "<html>"}, {200, R"({"status":1})"}}, true, "JSON Bozuk - "},
      {"HTTP 500 thrice", {{500, "{}"}, {500, "{}"}, {500, "{}"}}, false, "Yüklendi ama hata var 3 times - "},
      {"empty thrice", {{200, ""}, {200, ""}, {200, ""}}, false, "Sayfa yüklendi. Hata Yok ama Boş sayfa. 3 times - "},
  };
  for (const auto& c : cases) {
    size_t n = 0;
    web.clearRequests();
    // The index stops at the last reply, so a try too many gets that one again instead of reading
    // past the end, and the count below reports it.
    web.route(kImport + "openGame", [&](const FakeRequest&) { return c.replies[std::min(n++, c.replies.size() - 1)]; });
    pg::Log::Capture log;
    load();
    api().startFake();
    // Counted by target: a request the previous case's scene sent just before this load may land now.
    auto tries = [&] { return web.requestsTo(kImport + "openGame").size(); };
    ASSERT_TRUE(until([&] { return tries() >= c.replies.size() && settled(); })) << c.what;
    EXPECT_EQ(tries(), c.replies.size()) << c.what;
    EXPECT_TRUE(log.contains(std::string(c.line) + "firstRegistrationForRegister")) << c.what;
    // The handler writes this line, so its presence or absence tells whether the reply got that
    // far.
    EXPECT_EQ(log.contains("Server oyun açma isteği onaylandi."), c.handled) << c.what;
    EXPECT_TRUE(main().serverErrorOccurred) << c.what << ": the not-JSON try and the given-up request both show it";
  }
}

TEST_F(FakeLadder, ASelfSignedHttpsRootIsRefusedByTheTransport) {
  // A second backend with its own TLS transport; the plain one from SetUp keeps running but is no
  // longer the client's root.
  FakeWebBackend tls(FakeWebBackend::Transport::SelfSignedTls);
  tls.routeJson(kImport + "openGame", {{"status", 1}});
  useRoot(tls.root());
  pg::Log::Capture log;
  load();
  api().startFake();
  // The failed connection goes through the same three tries as an HTTP error and ends with the
  // same log line. The valid reply prepared above must not be seen.
  ASSERT_TRUE(until([&] { return log.contains("Yüklendi ama hata var 3 times - ") && settled(); }));
  EXPECT_FALSE(log.contains("Server oyun")) << "an unverified certificate never reaches a handler";
}

TEST_F(FakeLadder, NothingAnsweringOrARefusedRootOpensTheFirstConnectionErrorAndTheBackKeyClosesIt) {
  // The first start's daily reward would take the back key first.
  game.prefs().setInt("firstOpenforDailyRew", 1);
  // The first root is a local port where nothing listens, so the connection itself fails. The
  // second is a plain http address on another host, which the client turns down as a root.
  for (const std::string& root : {"http://127.0.0.1:" + std::to_string(web_test::closedPort()) + "/",
                                  std::string("http://ladder.example/")}) {
    useRoot(root, false);
    game.engine().settings().set("network.state", "");
    load();
    testing_support::UiDriver ui(game);
    // The reachability check runs in the background. The tap has to wait until its state is set
    // and no longer pending, or it would come before the result.
    ASSERT_TRUE(until([&] {
      auto s = game.prefs().getString("netStatus_");
      return !s.empty() && s != "PendingVerification";
    })) << root;
    ASSERT_TRUE(ui.tap("onlineButton")) << root;
    EXPECT_TRUE(main().firstconnectionErrorOpenFlag) << root;
    game.scaledSeconds(0.5);
    EXPECT_EQ(ui.labelText("firstnetworkErrorText"),
              "The online ladder is not reachable. To play it on this computer, run: partygame --ladder-server");
    EXPECT_FALSE(api().OnlineRootPanel->activeSelf()) << "no connecting screen";
    ui.back();
    // The panel needs a moment to close; only then are both its flag and its object expected to be
    // off.
    game.scaledSeconds(0.5);
    EXPECT_FALSE(main().firstconnectionErrorOpenFlag) << root;
    EXPECT_FALSE(main().firstnetworkErrorPanelObj->activeSelf()) << root;
  }
  // The fake backend from SetUp is not the root in either round, so any request arriving there
  // would have gone to an old address.
  EXPECT_EQ(web.requestCount(), 0u);
  EXPECT_EQ(game.prefs().getInt("firstTimeOpen"), 0) << "nothing was sent, so the first connection is still to come";
}

// --- the full leader board -------------------------------------------------------------------------------------

struct FullBoard : FakeLadder {
  // The pages in the order the backend was asked for them; open() empties the list first, so a
  // test sees just its own requests.
  std::vector<int> pagesAsked;
  void SetUp() override {
    // The base class sets the root and registered() the saved player; both have to be in place
    // before the scene loads.
    FakeLadder::SetUp();
    registered();
    // Each page has ten rows. The player himself is the fifth row of page 3, which is rank 2 * 10
    // + 5 = 25, and his name contains markup to test how it is shown.
    web.route(kImport + "getBoard", [&](const FakeRequest& r) {
      const int page = std::stoi(r.query.at("page"));
      pagesAsked.push_back(page);
      nlohmann::json users = nlohmann::json::array();
      for (int i = 0; i < 10; ++i)
        users.push_back({{"username", i == 4 ? "[00ff00]x" : "P" + std::to_string(i)}, {"score", 100 - i}, {"win", "1"},
                         {"loss", "2"}, {"is_me", page == 3 && i == 4 ? 1 : 0}});
      // The earlier of two quick presses is answered last.
      return FakeReply{200, nlohmann::json{{"status", 1}, {"users", users}, {"page_count", "5"}}.dump(), "application/json",
                       page == 2 ? 0.6 : 0.0};
    });
    load();
    // Set by hand because these tests do not run the login that would fetch the page count; it is
    // the bound for the next button.
    api().lastPage = 5;
  }
  // Gives the client a rank, opens the full board and returns once the first page has been
  // answered.
  void open(int rank) {
    pagesAsked.clear();
    api().myCurrentlyRank = rank;
    main().leaderBoardFullMenuIn();
    ASSERT_TRUE(until([&] { return settled(); }));
  }
};

TEST_F(FullBoard, OpensAtTheOwnRanksPageWithTheOwnRowGreen) {
  open(25);
  // Rank 25 at ten to a page lies on page (25 - 1) / 10 + 1 = 3.
  EXPECT_EQ(pagesAsked, std::vector<int>{3});
  EXPECT_EQ(text(api().LPage), "PAGE [FBC000FF]3.[-]");
  // Page 3 starts at rank 2 * 10 + 1 = 21 and ends at 30. The numbers are worked out from the
  // page, as the replies carry no rank.
  EXPECT_EQ(text(api().Lobjs[0]), "[ffffff]21.[-]");
  EXPECT_EQ(text(api().Lobjs[9]), "[ffffff]30.[-]");
  EXPECT_EQ(text(api().LNobjs[0]), "P0");
  EXPECT_EQ(text(api().Lobjs[4]), "[00ff00]25.[-]");
  // The tag "[00ff00]" is eight characters long, so comparing the first eight shows that the whole
  // own row is coloured and not just its rank.
  for (auto* column : {&api().LNobjs, &api().LSobjs, &api().LWobjs, &api().LLobjs})
    EXPECT_EQ(text((*column)[4]).substr(0, 8), "[00ff00]");
  EXPECT_EQ(pg::stripMarkup(text(api().LNobjs[4])), "[00ff00]x") << "a name with markup shows as typed";

  open(0);
  EXPECT_EQ(pagesAsked, std::vector<int>{1}) << "no rank yet: page 1, not page 0";
}

TEST_F(FullBoard, PagesStayBetweenOneAndTheLastAndOnlyTheLatestReplyIsDrawn) {
  open(5);
  api().LeaderBoardFullStartPrev();
  // A few frames give a request that should not be sent the time to show up in the list.
  game.frames(5);
  EXPECT_EQ(pagesAsked, std::vector<int>{1}) << "previous on page 1 sends nothing";
  // Puts the client on the last page directly, so the list still holds only the request from
  // open().
  api().currentPage = 5;
  api().LeaderBoardFullStartNext();
  game.frames(5);
  EXPECT_EQ(pagesAsked, std::vector<int>{1}) << "next on the last page sends nothing";

  api().currentPage = 1;
  // Both presses happen without a frame in between. Page 3 is answered at once and page 2 after
  // 0.6 seconds, so the older reply arrives last and has to be ignored.
  api().LeaderBoardFullStartNext();  // page 2, answered late
  api().LeaderBoardFullStartNext();  // page 3
  ASSERT_TRUE(until([&] { return settled(); }));
  // Page 1 from opening the board, then 2 and 3: the late request was really sent, and only its
  // reply was discarded.
  EXPECT_EQ(pagesAsked.size(), 3u);
  EXPECT_EQ(text(api().Lobjs[4]), "[00ff00]25.[-]") << "page 3 stays drawn after page 2's late reply";
  EXPECT_EQ(text(api().LPage), "PAGE [FBC000FF]3.[-]");
}

// The client finds its screens by name, so renaming an object in the scene would leave a reference
// empty without any error from the compiler. This test makes such a change visible.
TEST_F(OnlineScene, EveryObjectTheClientFindsByNameExists) {
  useRoot("");
  load();
  // The lookup includes inactive objects because most of the panels are hidden until their turn
  // comes.
  for (const char* name :
       {"Online Root", "MainObj", "onlineButton", "OnlineRootPanel", "ConnectingToserverPanel", "ConnectingToserver",
        "RegisterScreenPanel", "RegisterScreen", "LoggingScreenPanel", "LoggingScreen", "ldslds", "statusregLabel_",
        "MuliplayerMenuPanel", "MultiplayerPanel", "leaderBoardFullPanel", "LeaderBoardFull", "networkErrorPanelObj",
        "networkErrorPanel", "firstnetworkErrorPanelObj", "firstnetworkErrorPanel", "ServerErrorOccurredObj",
        "ServerErrorOccurred"})
    EXPECT_TRUE(game.scene().findIncludingInactive(name)) << name;
  auto& a = api();
  for (auto* ref : {&a.okButtonRed, &a.okButtonGreen, &a.connectServerLabel, &a.connecttedServerLabel, &a.nicknameField,
                    &a.validBar, &a.validLabel, &a.whichSeason, &a.howManyDaysLeft, &a.myNick, &a.myWinCount,
                    &a.myLossCount, &a.myinfoPoint, &a.myinfoRanking, &a.LPage})
    EXPECT_TRUE(*ref);
  // The summary has seven rows and each column of the full board ten, matching the ten ranks of a
  // page.
  EXPECT_EQ(a.nick_.size(), 7u);
  EXPECT_EQ(a.puan_.size(), 7u);
  for (auto* column : {&a.Lobjs, &a.LNobjs, &a.LSobjs, &a.LWobjs, &a.LLobjs}) EXPECT_EQ(column->size(), 10u);
}

TEST_F(OnlineScene, TheConnectionErrorReloadKeepsOneOnlineRoot) {
  useRoot("");
  load();
  // A value the scene does not contain, so finding it after the reload proves it was handed over
  // from the old client.
  api().myCurrentlyRank = 25;
  // Opening and closing the connection error makes the scene load again, and the frames after it
  // let the old objects go and the new ones start.
  main().connectionErrorFirstIn();
  main().connectionErrorFirstOut();
  game.frames(3);
  // Two clients would both send requests and answer the buttons, so exactly one may be left.
  EXPECT_EQ(game.scene().findComponents<game::ApiClass_>(true).size(), 1u);
  EXPECT_EQ(api().myCurrentlyRank, 25) << "the fresh client took over the old one's state";
  EXPECT_TRUE(api().nicknameField) << "and points at the new scene's screens";
}

}  // namespace
