// The local ladder server: what it accepts, what it turns away, and that
// what it acknowledged is in its database file.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <netinet/in.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "ladder_server/LadderServer.h"
#include "online/LadderEnvelope.h"
#include "online/LadderToken.h"
#include "tests/online/LadderFixture.h"
#include "tests/support/TestGame.h"

namespace {

// Uses "/" as the root, so the result starts at the path and fits both a direct handle() call and
// an httplib client that already knows the host.
std::string target(const std::string& action, const std::vector<game::LadderParam>& params, const std::string& token) {
  return game::ladderAddress("/", action, params, token);
}

// The steps build on each other: the phone has to connect before it can take a name, and
// registering replaces the phone's token with one made from the user id and the phone. Moving a
// request changes what the later ones are answered.
TEST(LadderServer, ChecksTheEnvelopeAndTheTokenOfEveryRequest) {
  game::LadderStore store;
  ladder_test::seed(store, 0);
  // The clock stands still at 27 * 86400 = 2332800 seconds, which is what the days_left check at
  // the end depends on.
  game::LadderServer server(store, [] { return int64_t{27 * 86400}; });
  const std::string phone = "123456";
  // The default of -1 tells a reply without a status apart from a refusal, which is 0, so a
  // malformed answer cannot pass for either expected value.
  auto status = [&](const std::string& t) { return server.handle(t).body.value("status", -1); };

  // The token is right for this phone; the refusal comes from the order, because no openGame has
  // introduced the phone yet.
  EXPECT_EQ(status(target("saveName", {{"username", "Me"}}, game::ladderToken(phone))), 0) << "connect first";
  EXPECT_EQ(status(target("openGame", {{"phone_id", phone}}, "0123")), 0) << "a wrong token";
  EXPECT_EQ(status(target("openGame", {{"phone_id", phone}}, game::ladderToken(phone))), 1);
  EXPECT_EQ(server.handle("/games/Brask_Yard_3Dx/import/openGame&hash=x&phone_id=1").httpStatus, 400) << "hash not last";
  // The seeded player is spelled "Kestrel", so a name counts as taken even when only the case of
  // its letters differs.
  EXPECT_EQ(status(target("saveName", {{"username", "KESTREL"}}, game::ladderToken(phone))), 0) << "a name taken";
  auto reg = server.handle(target("saveName", {{"username", "Me"}}, game::ladderToken(phone)));
  ASSERT_EQ(reg.body.value("status", 0), 1);
  const std::string id = reg.body.at("user_id");
  // The seed fills ids 1 to 30 with computer players, so the first person registered gets 31.
  EXPECT_EQ(id, "31");
  EXPECT_EQ(status(target("saveName", {{"username", "Me2"}}, game::ladderToken(phone))), 0) << "one name per device";
  // From here on the token is made from "31_123456" instead of the phone number alone.
  const std::string rid = id + "_" + phone, token = game::ladderToken(rid);
  EXPECT_EQ(status(target("getMyInfo", {{"user_id", id}, {"phone_id", phone}}, game::ladderToken(phone))), 0)
      << "the phone's token no longer serves";
  // The token is valid for player 31, but the phone_id sent along is not the one he registered
  // with, and both have to agree.
  EXPECT_EQ(status(target("getMyInfo", {{"user_id", id}, {"phone_id", "654321"}}, token)), 0) << "another device";
  auto info = server.handle(target("getMyInfo", {{"user_id", id}, {"phone_id", phone}}, token)).body;
  EXPECT_EQ(info.value("position", ""), "31") << "below the computer player who also has 0, being newer";
  // With 31 players at ten to a page, pages 1 to 3 are full and page 4 holds one row, the
  // newcomer's.
  auto board = server.handle(target("getBoard", {{"user_id", id}, {"page", "4"}}, token)).body;
  ASSERT_EQ(board.value("status", 0), 1);
  EXPECT_EQ(board.value("page_count", ""), "4");
  ASSERT_EQ(board["users"].size(), 1u);
  EXPECT_EQ(board["users"][0].value("is_me", 0), 1);
  // A page past the last is refused, not answered with the last page or an empty list.
  EXPECT_EQ(status(target("getBoard", {{"user_id", id}, {"page", "5"}}, token)), 0);
  auto season = server.handle(target("getSeasonInfo", {{"user_id", id}, {"phone_id", phone}}, token)).body;
  EXPECT_EQ(season.value("days_left", -1), 0) << "the season's last day";
}

// --- a newcomer always finds an opponent --------------------------------------------------------------

TEST(LadderServer, ANewcomerWhoLosesTenInARowIsStillOfferedAFullRoom) {
  game::LadderStore store;
  ladder_test::seed(store, 0);
  game::LadderServer server(store);
  // addHuman puts the player straight into the store, so no openGame or saveName is needed; the
  // token is then built from id and phone, as for a registered player.
  const std::string phone = "222222", id = ladder_test::addHuman(store, "New", phone, 0);
  const std::string token = game::ladderToken(id + "_" + phone);
  auto ask = [&](const std::string& action, const std::vector<game::LadderParam>& params) {
    return server.handle(target(action, params, token)).body;
  };
  // Each round goes through the client's whole sequence: count, offer, start, report. The report
  // has to come before the next start, because a player can have only one match open.
  for (int match = 0; match < 10; ++match) {
    SCOPED_TRACE(match);
    const int online = ask("getOnlineCount", {{"room_id", "1"}, {"phone_id", phone}}).value("online_count", 0);
    EXPECT_GE(online, 21) << "a count that reveals 20 to 24";
    auto users = ask("getUsers2", {{"user_id", id}, {"score_limit", "200"}})["users"];
    ASSERT_EQ(users.size(), 24u) << "enough for the reveal";
    // Each offered player is an array of texts with the id at index 0 and the score at index 2,
    // hence the stoi. The score may not exceed the score_limit that was asked for.
    for (auto& u : users) EXPECT_LE(std::stoi(u[2].get<std::string>()), 200);
    // Takes the last of the 24, so the test shows that a player anywhere in the offer can be
    // started against, not just the first.
    const std::string other = users[23][0];
    ASSERT_EQ(ask("startGame", {{"user_id", id}, {"other_user", other}, {"phone_id", phone}}).value("status", 0), 1);
    // The baskets stand in the same order as the user ids, so "0,5" is a loss for the newcomer.
    ASSERT_EQ(ask("gameData", {{"user_ids", id + "," + other, true}, {"baskets", "0,5", true}, {"phone_id", phone}})
                  .value("status", 0),
              1);
  }
  const auto me = store.byId(id);
  EXPECT_EQ(me->loss, 10);
  EXPECT_EQ(me->score, 0) << "never below 0";

  // Asks for a new offer first, and the last match has been reported, so the refusal below can
  // only come from the leader not being in the offer.
  ask("getUsers2", {{"user_id", id}, {"score_limit", "200"}});
  const auto leader = store.page(0, 1).at(0);
  // A leader at 200 or less might have been offered legitimately, and the check after this would
  // then prove nothing.
  ASSERT_GT(leader.score, 200);
  EXPECT_EQ(ask("startGame", {{"user_id", id}, {"other_user", leader.userId}, {"phone_id", phone}}).value("code", ""),
            "not an opponent you were offered")
      << "no one picks his opponent (or victim) at will";
}

// --- against a running server over a database file ------------------------------------------------------

struct Reply {
  // Stays 0 when no HTTP answer came back at all, which no real status code can be confused with.
  int http = 0;
  pg::Json body;
};

// A ladder server on a database file, restarted at will, with one
// registered player "Ana" who has played one match.
struct FileLadder : testing::Test {
  testing_support::TempDir dir;
  std::string file = dir.file("ladder.sqlite");
  // The server works on a reference to this store, so the store has to outlive it. Declared in
  // this order, the members are destroyed server first.
  std::unique_ptr<game::LadderStore> store;
  std::unique_ptr<game::LadderServer> server;
  // Handed to the server as a function that reads this member, so a test can let a minute pass by
  // adding 60 instead of sleeping.
  double steady = 1000;  // the rate limits' clock, seconds
  game::HttpGuards guards;
  std::string ana, anaPhone = "345678", anaToken, opponent;

  void SetUp() override {
    // Two seconds is short enough for the slow-client case to see its connections cut within the
    // six seconds it waits.
    guards.requestSeconds = 2;
    guards.idleSeconds = 2;
    // Seeding needs an open store, and the requests after it need a running server. The seed is
    // written here only; restart() leaves it out, so later starts show what the file itself kept.
    open();
    ladder_test::seed(*store, 1'700'000'000);
    serve();
    ana = registerPlayer("Ana", anaPhone);
    anaToken = game::ladderToken(ana + "_" + anaPhone);
    opponent = playMatch(ana, anaPhone, "5,2");
  }
  // Stops the server while the store, the clock member and the folder it works with still exist.
  void TearDown() override { server.reset(); }

  void open() {
    std::string why;
    store = std::make_unique<game::LadderStore>(file);
    ASSERT_TRUE(store->open(why)) << why;
  }
  // Passes an empty clock and default limits and replaces only the time source of the rate limits.
  // Port 0 lets the system pick a free port, which can differ after a restart, so callers ask
  // server->port() each time.
  void serve() {
    server = std::make_unique<game::LadderServer>(*store, game::LadderServer::Clock{}, game::LadderLimits{},
                                                  [this] { return steady; });
    std::string why;
    ASSERT_TRUE(server->start(0, why, guards)) << why;
  }
  // The server goes before the store it refers to. Both objects are built anew, so players and
  // matches found afterwards have been read from the database file and not from memory.
  void restart() {
    server.reset();
    store.reset();
    open();
    serve();
  }
  // Opens a new connection for each request, so nothing is carried over from a server that has
  // since been restarted. No answer within five seconds gives a Reply with http 0, and a body that
  // is not JSON gives an empty Json.
  Reply get(const std::string& t) {
    httplib::Client c("127.0.0.1", server->port());
    c.set_read_timeout(5, 0);
    auto r = c.Get(t.c_str());
    if (!r) return {};
    return {r->status, pg::parseJson(r->body).value_or(pg::Json())};
  }
  Reply ask(const std::string& action, const std::vector<game::LadderParam>& params, const std::string& token) {
    return get(target(action, params, token));
  }
  // Two requests under the phone's token: openGame introduces the device, saveName gives it a name
  // and returns the id. Uses EXPECT because gtest's ASSERT macros cannot be used in a function
  // that returns a value.
  std::string registerPlayer(const std::string& name, const std::string& phone) {
    const std::string token = game::ladderToken(phone);
    EXPECT_EQ(ask("openGame", {{"phone_id", phone}}, token).body.value("status", 0), 1);
    auto r = ask("saveName", {{"username", name}}, token);
    EXPECT_EQ(r.body.value("status", 0), 1) << r.body.dump();
    return r.body.value("user_id", "");
  }
  // Against the first player offered; the opponent's id.
  std::string playMatch(const std::string& id, const std::string& phone, const std::string& baskets) {
    // The offer has to be asked for before the start, since startGame accepts only an opponent
    // from it, and the report closes the match so that another can be started later.
    const std::string token = game::ladderToken(id + "_" + phone);
    auto users = ask("getUsers2", {{"user_id", id}, {"score_limit", "200"}}, token).body["users"];
    EXPECT_FALSE(users.empty());
    // The EXPECT above only records the failure, so this return keeps users[0] from being read out
    // of an empty list.
    if (users.empty()) return {};
    const std::string other = users[0][0];
    EXPECT_EQ(ask("startGame", {{"user_id", id}, {"other_user", other}, {"phone_id", phone}}, token).body.value("status", 0), 1);
    EXPECT_EQ(ask("gameData", {{"user_ids", id + "," + other, true}, {"baskets", baskets, true}, {"phone_id", phone}}, token)
                  .body.value("status", 0),
              1);
    return other;
  }
};

TEST_F(FileLadder, AReportedMatchIsReadBackFromTheFileByAFreshStore) {
  // Both are closed first, so the fresh store has no other source than the file.
  server.reset();
  store.reset();
  game::LadderStore fresh(file);
  std::string why;
  ASSERT_TRUE(fresh.open(why)) << why;
  const auto a = fresh.byId(ana);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->username, "Ana");
  EXPECT_EQ(a->phoneId, anaPhone);
  EXPECT_EQ(a->win, 1);
  // Ana started at 0, so her 5 to 2 win was worth 25 points.
  EXPECT_EQ(a->score, 25);
  EXPECT_TRUE(a->playing.empty()) << "reported";
  const auto o = fresh.byId(opponent);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->computer);
  // The seed gives player n a total of 10 + n - 1 losses. For id 7 that is 16, and the match lost
  // to Ana makes 17.
  EXPECT_EQ(o->loss, 10 + std::stoi(opponent) - 1 + 1) << "the seeded losses and this one";
  // Thirty seeded computer players and Ana: the match added no row of its own to the players.
  EXPECT_EQ(fresh.playerCount(), 31);
}

// Raw bytes to the server; what it answered, "" when it closed without a reply.
std::string rawExchange(int port, const std::string& bytes) {
  // Uses a plain socket because an HTTP client would not send a request whose body is shorter than
  // declared. MSG_NOSIGNAL on the send keeps a connection the server has already closed from
  // ending the test process with SIGPIPE.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(s);
    return {};
  }
  ::send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  // Limits each recv to five seconds, so a server that neither answers nor closes cannot hang the
  // test.
  timeval tv{5, 0};
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  std::string reply;
  char buf[4096];
  // Collects pieces until the server closes (0) or the wait ends in an error (-1); one recv may
  // return only part of a reply.
  for (ssize_t n; (n = ::recv(s, buf, sizeof buf, 0)) > 0;) reply.append(buf, static_cast<size_t>(n));
  ::close(s);
  return reply;
}

// The cases run in table order on one ladder, and what they add stays: new players, Ana's matches,
// the moved clock. After each one the server is restarted from the file and compared with a
// snapshot taken just before that case.
TEST_F(FileLadder, HostileRequestsAreTurnedAwayAndEveryEarlierPlayerAndMatchSurvivesARestart) {
  struct Case {
    const char* what;
    std::function<void()> run;
  };
  auto code = [](const Reply& r) { return r.body.value("code", std::string("(none)")); };
  const Case cases[] = {
      {"a nickname that is not UTF-8",
       [&] {
         // A phone number of its own keeps this case apart from the devices that other cases
         // introduce.
         const std::string phone = "400001", token = game::ladderToken(phone);
         ASSERT_EQ(ask("openGame", {{"phone_id", phone}}, token).body.value("status", 0), 1);
         // The bytes FF and FE occur nowhere in valid UTF-8.
         EXPECT_EQ(code(ask("saveName", {{"username", "\xFF\xFE"}}, token)), "nickname");
         // C0 AF spells 2F, the slash, in two bytes where one is enough; UTF-8 forbids such longer
         // forms.
         EXPECT_EQ(code(ask("saveName", {{"username", "a\xC0\xAF"}}, token)), "nickname") << "an overlong '/'";
         // ED A0 80 would decode to D800, half of a UTF-16 pair and no character by itself.
         EXPECT_EQ(code(ask("saveName", {{"username", "\xED\xA0\x80"}}, token)), "nickname") << "a lone surrogate";
         EXPECT_EQ(ask("saveName", {{"username", "Zoë"}}, token).body.value("status", 0), 1) << "the device still registers";
       }},
      {"a nickname longer than the client allows",
       [&] {
         const std::string phone = "400002", token = game::ladderToken(phone);
         ASSERT_EQ(ask("openGame", {{"phone_id", phone}}, token).body.value("status", 0), 1);
         // The limit counts UTF-16 units. The emoji is one character in four bytes and takes two
         // units, so this is 15 + 2 = 17, although it has only 16 characters.
         EXPECT_EQ(code(ask("saveName", {{"username", std::string(15, 'x') + "\xF0\x9F\x98\x80"}}, token)), "nickname")
             << "17 UTF-16 units";
         // 14 + 2 = 16 units is accepted even though the text is 18 bytes long, so the limit is
         // not one on bytes.
         EXPECT_EQ(ask("saveName", {{"username", std::string(14, 'x') + "\xF0\x9F\x98\x80"}}, token).body.value("status", 0), 1)
             << "16 units";
       }},
      {"a body of 800 MB",
       [&] {
         // Only 1000 of the declared 800000000 bytes are sent. The refusal has to come from the
         // declared length, because waiting for the rest of the body would never end in a complete
         // request.
         const std::string reply = rawExchange(server->port(),
                                               "POST /worldcup/import.php?send_score HTTP/1.1\r\nHost: x\r\n"
                                               "Content-Length: 800000000\r\n\r\n" + std::string(1000, 'a'));
         // rfind with position 0 can only match at the start, so this checks that the reply begins
         // with the 413 status line.
         EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply;
       }},
      {"sixteen clients that send a header line every half second",
       [&] {
         // The sockets are kept open together, so all sixteen unfinished requests occupy the
         // server at the same time.
         std::vector<int> slow;
         for (int i = 0; i < 16; ++i) {
           int s = ::socket(AF_INET, SOCK_STREAM, 0);
           sockaddr_in a{};
           a.sin_family = AF_INET;
           a.sin_port = htons(static_cast<uint16_t>(server->port()));
           a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
           ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
           ::send(s, "GET /ping HTTP/1.1\r\n", 20, MSG_NOSIGNAL);
           slow.push_back(s);
         }
         std::atomic<bool> trickling = true;
         // Twelve lines at half-second steps last about six seconds. Each gap is far below the
         // two-second idle limit, so only the limit on the whole request can end these
         // connections.
         std::thread trickle([&] {
           for (int i = 0; i < 12 && trickling; ++i) {
             for (int s : slow) ::send(s, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
             std::this_thread::sleep_for(std::chrono::milliseconds(500));
           }
         });
         EXPECT_EQ(get("/ping").http, 200) << "others are served meanwhile";
         // The deadline cuts every slow one off without an answer to a request that never ended.
         for (int s : slow) {
           // Six seconds is well beyond the two-second request limit, so running into this timeout
           // means the server did not close the connection.
           timeval tv{6, 0};
           ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
           char buf[512];
           ssize_t n;
           std::string got;
           while ((n = ::recv(s, buf, sizeof buf, 0)) > 0) got.append(buf, static_cast<size_t>(n));
           // EAGAIN or EWOULDBLOCK is how recv reports that its timeout ran out. A return of 0 or
           // another error, such as a reset, counts as closed by the server.
           const bool timedOut = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
           EXPECT_FALSE(timedOut) << "closed by the server, not left hanging";
           EXPECT_EQ(got.find("200 OK"), std::string::npos);
           ::close(s);
         }
         // The flag goes down before the join, so the thread ends after its current pause instead
         // of sending the lines it has left.
         trickling = false;
         trickle.join();
       }},
      {"a second server on the port in use",
       [&] {
         // The second server gets a store of its own, which leaves the occupied port as the only
         // reason for its start to fail.
         game::LadderStore other;
         ladder_test::seed(other, 0);
         game::LadderServer second(other);
         std::string why;
         EXPECT_FALSE(second.start(server->port(), why));
         EXPECT_NE(why.find("cannot listen"), std::string::npos) << why;
         EXPECT_EQ(get("/ping").http, 200);
       }},
      {"guessing a player's phone id",
       [&] {
         // Each guess carries a token that matches it, as anyone who knows the scheme could
         // compute. The answer is therefore about the user, not about a wrong token.
         for (int guess = 100000; guess < 100010; ++guess) {
           const std::string phone = std::to_string(guess);
           EXPECT_EQ(code(ask("getMyInfo", {{"user_id", ana}, {"phone_id", phone}}, game::ladderToken(ana + "_" + phone))),
                     "unknown user");
         }
         // This is the eleventh request after ten failures. It is refused although phone and token
         // are both right, so the answer does not reveal that the guess was correct.
         auto right = ask("getMyInfo", {{"user_id", ana}, {"phone_id", anaPhone}}, anaToken);
         EXPECT_EQ(right.body.value("status", -1), 0) << "past the limit even the right guess is not checked";
         EXPECT_NE(code(right).find("too many failed"), std::string::npos);
         // Moves the rate limits' clock on by a minute without waiting; the server reads this
         // member through the function passed in serve().
         steady += 60;
         EXPECT_EQ(ask("getMyInfo", {{"user_id", ana}, {"phone_id", anaPhone}}, anaToken).body.value("status", 0), 1)
             << "a minute later";
       }},
      {"many made-up devices",
       [&] {
         int accepted = 0;
         std::string refusal;
         // The rate limits' clock stands still during the loop, so all 25 requests fall into one
         // moment: 20 get through, and the last five are refused.
         for (int i = 0; i < 25; ++i) {
           const std::string phone = std::to_string(500000 + i);
           auto r = ask("openGame", {{"phone_id", phone}}, game::ladderToken(phone));
           if (r.body.value("status", 0) == 1)
             ++accepted;
           else
             refusal = code(r);
         }
         EXPECT_EQ(accepted, 20);
         EXPECT_NE(refusal.find("too many new devices"), std::string::npos) << refusal;
         // A registered player connects with "id_phone" as his phone_id, which is not counted as a
         // new device, so a used-up limit does not lock him out.
         EXPECT_EQ(ask("openGame", {{"phone_id", ana + "_" + anaPhone}}, anaToken).body.value("status", 0), 1)
             << "a registered player still connects";
       }},
      {"starts and reports out of turn",
       [&] {
         auto start = [&](const std::string& other) {
           return ask("startGame", {{"user_id", ana}, {"other_user", other}, {"phone_id", anaPhone}}, anaToken);
         };
         // Tried before this case asks for an offer, so there is a refusal to compare with the
         // accepted start below.
         EXPECT_EQ(code(start("1")), "not an opponent you were offered");
         auto users = ask("getUsers2", {{"user_id", ana}, {"score_limit", "200"}}, anaToken).body["users"];
         ASSERT_GE(users.size(), 2u);
         ASSERT_EQ(start(users[0][0]).body.value("status", 0), 1);
         // The second player was in the offer as well, so it is the match already open that stands
         // in the way, not the choice of opponent.
         EXPECT_EQ(code(start(users[1][0])), "a match is already open; report it first");
         const std::string ids = ana + "," + users[0][0].get<std::string>();
         auto report = [&] {
           return ask("gameData", {{"user_ids", ids, true}, {"baskets", "0,5", true}, {"phone_id", anaPhone}}, anaToken);
         };
         EXPECT_EQ(report().body.value("status", 0), 1);
         // The first report closed the match. Accepting the same one again would count its result
         // twice.
         EXPECT_EQ(code(report()), "no such match") << "one report per start";
       }},
      {"a write that fails",
       [&] {
         auto users = ask("getUsers2", {{"user_id", ana}, {"score_limit", "200"}}, anaToken).body["users"];
         const std::string other = users[0][0];
         // The match has to be started before the file is locked, because the start itself is
         // recorded in the store.
         ASSERT_EQ(ask("startGame", {{"user_id", ana}, {"other_user", other}, {"phone_id", anaPhone}}, anaToken)
                       .body.value("status", 0),
                   1);
         const auto before = *store->byId(ana);
         // A locked database is otherwise retried for the store's usual time; 50 milliseconds lets
         // the write give up quickly.
         store->setBusyTimeoutMs(50);
         sqlite3* locker = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &locker), SQLITE_OK);
         // An exclusive transaction on a second connection blocks the store's writes until it is
         // rolled back, which makes the failure certain and easy to undo.
         ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
         auto report = [&] {
           return ask("gameData", {{"user_ids", ana + "," + other, true}, {"baskets", "4,1", true}, {"phone_id", anaPhone}},
                      anaToken);
         };
         const Reply failed = report();
         EXPECT_EQ(failed.http, 503);
         EXPECT_EQ(failed.body.value("status", -1), 0) << "never answered as saved";
         // The lock has to be gone before the checks below, which read Ana's row and then send the
         // same report again.
         sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
         sqlite3_close(locker);
         EXPECT_EQ(store->byId(ana)->win, before.win) << "nothing changed";
         EXPECT_EQ(report().body.value("status", 0), 1) << "the match is still open and reported on the next try";
         EXPECT_EQ(store->byId(ana)->win, before.win + 1);
       }},
      {"a score at the top of the range",
       [&] {
         // Starts from a copy of the stored row, so changing score and win leaves the name, the
         // phone and the rest as they were.
         auto a = *store->byId(ana);
         a.score = INT_MAX;
         a.win = INT_MAX;
         std::string why;
         // The && chain stops at the first step that fails, so nothing is committed after a failed
         // begin or update.
         ASSERT_TRUE(store->begin() && store->updatePlayer(a) && store->commit(why)) << why;
         playMatch(ana, anaPhone, "3,0");
         // One more point or win on 2147483647 would overflow an int, so both have to stay at the
         // top after this victory.
         EXPECT_EQ(store->byId(ana)->score, INT_MAX) << "saturates";
         EXPECT_EQ(store->byId(ana)->win, INT_MAX);
         EXPECT_EQ(ask("getMyInfo", {{"user_id", ana}, {"phone_id", anaPhone}}, anaToken).body.value("score", ""),
                   "2147483647");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken right before the case, so the players and matches added by earlier cases have to
    // survive this restart too.
    std::vector<game::LadderPlayer> before = store->allPlayers();
    c.run();
    restart();
    for (const auto& p : before) {
      const auto now = store->byId(p.userId);
      ASSERT_TRUE(now) << p.username << " is gone";
      EXPECT_EQ(now->username, p.username);
      EXPECT_EQ(now->phoneId, p.phoneId);
      // Win and loss are widened before they are added, because Ana's wins can be INT_MAX and the
      // sum would overflow an int. The comparison is "at least", since a case may add matches but
      // must not lose any.
      EXPECT_GE(static_cast<int64_t>(now->win) + now->loss, static_cast<int64_t>(p.win) + p.loss)
          << p.username << "'s matches";
    }
    // Asks through the server with the token from SetUp, so both the row in the file and the way
    // from token to player are checked.
    EXPECT_EQ(ask("getMyInfo", {{"user_id", ana}, {"phone_id", anaPhone}}, anaToken).body.value("status", 0), 1)
        << "Ana still plays";
  }
}

// --- the command line ---------------------------------------------------------------------------------------

int runCommand(std::vector<std::string> args, std::string& errText) {
  // Puts the switch in front, as on the real command line, hands back the exit code and the error
  // text, and drops the normal output.
  args.insert(args.begin(), "--ladder-server");
  std::ostringstream out, err;
  const int code = game::runLadderServerCommand(args, out, err);
  errText = err.str();
  return code;
}

// The exit codes tell the two failures apart: 2 for a data path that cannot be used, 1 for a
// server that cannot listen.
TEST(LadderServerCommand, RefusesADataPathThatIsNoFileAndAPortInUse) {
  testing_support::TempDir dir;
  // Merely opening a FIFO can block until someone opens its other end, so the command has to
  // recognise it or this test would hang.
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string data;
  };
  for (const Case& c : {Case{"a FIFO", fifo}, Case{"a folder", dir.path()}, Case{"an empty path", ""}}) {
    SCOPED_TRACE(c.what);
    std::string err;
    // Expects 2 and not 1, so it is the data path that decides, whatever would have become of port
    // 1.
    EXPECT_EQ(runCommand({"--port", "1", "--data", c.data}, err), 2);
    EXPECT_FALSE(err.empty());
  }

  game::LadderStore store;
  ladder_test::seed(store, 0);
  game::LadderServer running(store);
  std::string why;
  ASSERT_TRUE(running.start(0, why)) << why;
  std::string err;
  // The data path is a usable one this time, so the port held by the running server is the only
  // obstacle.
  EXPECT_EQ(runCommand({"--port", std::to_string(running.port()), "--data", dir.file("l.sqlite")}, err), 1);
  EXPECT_NE(err.find("cannot listen"), std::string::npos) << err;
}

TEST(LadderServerCommand, AnOlderJsonFileIsImportedOnceAndKept) {
  testing_support::TempDir dir;
  const std::string file = dir.file("ladder.json");
  // Player 2 has a score of 99999999999, above the int limit of 2147483647, and an open match
  // against player 1; both have to come through the import.
  const std::string old = R"({"version":1,"next_user_id":3,"season_start":86400,"players":[
    {"user_id":"1","username":"Bot","phone_id":"","score":100,"win":1,"loss":2,"computer":true},
    {"user_id":"2","username":"Old","phone_id":"111111","score":99999999999,"win":4,"loss":5,"playing":"1"}]})";
  std::ofstream(file) << old;
  std::ostringstream out;
  std::string why;
  {
    // The inner block closes this store before the file is inspected and opened a second time
    // below.
    auto store = game::openLadderData(file, "", out, why);
    ASSERT_TRUE(store) << why;
    EXPECT_EQ(store->playerCount(), 2);
    const auto p = store->byId("2");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->score, INT_MAX) << "a score past the range is held at its top";
    EXPECT_EQ(p->playing, "1");
    EXPECT_EQ(store->seasonStartUnix(), 86400);
    // The older file has no token in it, so the lookup works with one derived from the imported id
    // and phone.
    EXPECT_EQ(store->byToken(game::ladderToken("2_111111"))->username, "Old");
  }
  EXPECT_TRUE(game::looksLikeSqlite(file)) << "the name now holds the database";
  // The database took over the name ladder.json, so the older text now lies beside it as
  // ladder.json.json.
  std::ifstream kept(file + ".json");
  std::stringstream text;
  text << kept.rdbuf();
  EXPECT_EQ(text.str(), old) << "the older file is kept as it was";

  // Replaces the kept file with one that has no players. If the second opening imported it again,
  // the count would drop from 2 to 0.
  std::ofstream(file + ".json", std::ios::trunc) << R"({"next_user_id":1,"season_start":0,"players":[]})";
  auto again = game::openLadderData(file, "", out, why);
  ASSERT_TRUE(again) << why;
  EXPECT_EQ(again->playerCount(), 2) << "imported once only";

  const std::string broken = dir.file("broken.json");
  std::ofstream(broken) << "{ broken";
  EXPECT_FALSE(game::openLadderData(broken, "", out, why));
  std::ifstream still(broken);
  std::stringstream brokenText;
  brokenText << still.rdbuf();
  EXPECT_EQ(brokenText.str(), "{ broken") << "a file that cannot be read is never written over";
}

}  // namespace
