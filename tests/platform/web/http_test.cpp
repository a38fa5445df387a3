/*
 * Sends requests through the engine's HTTP service to a fake server on this computer and checks
 * what comes back; query escaping, JSON parsing and picture decoding are also called directly. A
 * typical test sets up routes on the fake, sends, then steps the engine until the request is done,
 * because results are handed back while frames run and not inside the sending call. The shared
 * request handle then holds the outcome: failure, error and status, plus body, json or image. The
 * fake's own record of requests shows the other half, what really went over the wire.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <map>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/web/Http.h"
#include "tests/platform/web/ClosedPort.h"
#include "tests/platform/web/TestPictures.h"
#include "tests/support/FakeWebBackend.h"
#include "tests/support/TestGame.h"

using testing_support::bareOptions;
using testing_support::FakeReply;
using testing_support::FakeRequest;
using testing_support::FakeWebBackend;
using testing_support::stepUntilReal;
using testing_support::TestGame;

namespace {

// Members are built from top to bottom, so the engine exists before its service is looked up, and
// they go away in reverse, the fake server before the engine.
class WebHttp : public ::testing::Test {
 protected:
  TestGame game{bareOptions()};
  FakeWebBackend web;
  // Bound once, to the engine that exists at construction. After game.restart() that engine is
  // gone, so a test must not use this reference any more.
  pg::Http& http = game.engine().service<pg::Http>();

  // The timeout is in real seconds. One second keeps failing tests short; tests that abort or drop
  // a request pass a longer one, so that the timeout does not end the request first.
  pg::HttpOptions quick(double seconds = 1.0) {
    pg::HttpOptions o;
    o.timeoutSeconds = seconds;
    return o;
  }
  // Steps frames while waiting, since a request cannot become done without them. False means the
  // wait gave up, so callers assert on the result before they read the reply.
  bool finish(const std::shared_ptr<pg::HttpRequest>& r) {
    return stepUntilReal(game.engine(), [&] { return r->done(); });
  }
};

TEST_F(WebHttp, GetHandsBackTheJsonOfTheFake) {
  web.routeJson("/games/info", {{"status", 1}, {"name", "Blue"}});
  auto r = http.getJson(web.url("/games/info"), quick());
  EXPECT_FALSE(r->done());  // never inside the call that sends it
  ASSERT_TRUE(finish(r));
  EXPECT_TRUE(r->ok()) << r->error;
  EXPECT_EQ(r->status, 200);
  // An assertion, not an expectation: the lines below dereference json, which stays empty when a
  // request fails.
  ASSERT_TRUE(r->json);
  EXPECT_EQ((*r->json)["status"], 1);
  EXPECT_EQ((*r->json)["name"], "Blue");
  ASSERT_EQ(web.requestsTo("/games/info").size(), 1u);
  EXPECT_EQ(web.requests()[0].method, "GET");
  EXPECT_EQ(http.pending(), 0u);
}

TEST_F(WebHttp, FailuresComeBackAsFailuresWithTheirReason) {
  // The delay of ten seconds is far beyond the 0.3 seconds its case allows, so the timeout decides
  // the outcome.
  web.routeDelay("/slow", 10.0, FakeReply{200, "{}"});
  web.routeStatus("/broken", 500, "server exploded");
  web.routeReply("/html", FakeReply{200, "<html>not json</html>", "text/html"});
  web.routeReply("/empty", FakeReply{200, "", "application/json"});
  web.routeReply("/truncated", FakeReply{200, R"({"status": 1, "users": [[1, "a")"});
  const std::string refused = "http://127.0.0.1:" + std::to_string(web_test::closedPort()) + "/x";

  // One bad request and what it must report. The status is 0 where no HTTP reply came back, and
  // stays 200 where the server answered well but the body was unusable.
  struct Case {
    const char* name;
    std::string url;
    double timeout;
    pg::HttpFailure failure;
    std::string reasonStart;
    int status;
  };
  const Case cases[] = {
      {"refused", refused, 1.0, pg::HttpFailure::NoNetwork, "no network", 0},
      {"timed out", web.url("/slow"), 0.3, pg::HttpFailure::TimedOut, "timed out", 0},
      {"server error", web.url("/broken"), 1.0, pg::HttpFailure::HttpStatus, "HTTP 500", 500},
      {"unrouted", web.url("/nothing-here"), 1.0, pg::HttpFailure::HttpStatus, "HTTP 404", 404},
      {"not json", web.url("/html"), 1.0, pg::HttpFailure::BadReply, "malformed JSON", 200},
      {"cut-off json", web.url("/truncated"), 1.0, pg::HttpFailure::BadReply, "malformed JSON", 200},
      {"empty body", web.url("/empty"), 1.0, pg::HttpFailure::BadReply, "empty reply", 200},
      {"no address", "", 1.0, pg::HttpFailure::BadAddress, "no address", 0},
      {"local file", "file:///etc/passwd", 1.0, pg::HttpFailure::BadAddress, "bad address", 0},
      {"other scheme", "ftp://127.0.0.1/x", 1.0, pg::HttpFailure::BadAddress, "bad address", 0},
      {"unescaped space", web.url("/a b"), 1.0, pg::HttpFailure::BadAddress, "bad address", 0},
  };
  // Filled in the order of the table, so sent[i] belongs to cases[i]. Everything is sent before
  // the first step, so the requests wait together and not one after another.
  std::vector<std::shared_ptr<pg::HttpRequest>> sent;
  for (const auto& c : cases) sent.push_back(http.getJson(c.url, quick(c.timeout)));
  // Waits for the whole group: a single unfinished request keeps the frames going.
  ASSERT_TRUE(stepUntilReal(game.engine(), [&] {
    for (auto& r : sent)
      if (!r->done()) return false;
    return true;
  }));
  for (size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto& r = *sent[i];
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.failure, cases[i].failure);
    // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
    // reason may vary, for example in the parser's details.
    EXPECT_EQ(r.error.rfind(cases[i].reasonStart, 0), 0u) << r.error;
    EXPECT_EQ(r.status, cases[i].status);
    EXPECT_FALSE(r.json);
  }
  // The addresses that were refused locally never reached the fake.
  EXPECT_TRUE(web.requestsTo("/a b").empty());
}

TEST_F(WebHttp, FailureLogLinesNameTheHostButNotThePathOrQuery) {
  web.routeStatus("/games/x/import/getMyInfo", 500);
  // Captures from here on, before the request is sent, so that no line about it is missed.
  pg::Log::Capture log;
  auto r = http.get(web.url("/games/x/import/getMyInfo&user_id=4&hash=0123456789abcdef"), quick());
  ASSERT_TRUE(finish(r));
  EXPECT_EQ(r->error, "HTTP 500");
  EXPECT_TRUE(log.contains("127.0.0.1"));
  for (const auto& line : log.lines()) EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;

  // Credentials in an address stay out of the line and the reason, for a reply and for no reply.
  log.clear();
  // Kept without a scheme so that the same host and port can be put behind the credentials and
  // also be searched for in the log.
  const std::string closed = "127.0.0.1:" + std::to_string(web_test::closedPort());
  auto refused = http.get("http://player:hunter2pw@" + closed + "/x", quick());
  auto answered = http.get(web.root().replace(0, 7, "http://player:hunter2pw@") + "games/x/import/getMyInfo", quick());
  ASSERT_TRUE(finish(refused));
  ASSERT_TRUE(finish(answered));
  EXPECT_EQ(refused->failure, pg::HttpFailure::NoNetwork);
  EXPECT_EQ(answered->error, "HTTP 500");
  // One line for each of the two failures. The count relies on the clear above, which drops the
  // line of the first request.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains(closed));
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.find("hunter2pw"), std::string::npos) << line;
    EXPECT_EQ(line.find("player"), std::string::npos) << line;
  }
  EXPECT_EQ(refused->error.find("hunter2pw"), std::string::npos) << refused->error;
}

TEST_F(WebHttp, CertificatesAreVerified) {
  // Its certificate is signed by itself and, unlike in the redirect test further down, is not
  // handed to trustCertificate, so the handshake has to fail.
  FakeWebBackend secure(FakeWebBackend::Transport::SelfSignedTls);
  secure.routeJson("/hello", {{"status", 1}});
  auto r = http.getJson(secure.url("/hello"), quick());
  ASSERT_TRUE(finish(r));
  EXPECT_EQ(r->failure, pg::HttpFailure::Tls) << r->error;
  EXPECT_FALSE(r->json);
  EXPECT_TRUE(secure.requests().empty());  // refused before any request was made
}

TEST_F(WebHttp, PlainGetKeepsABodyThatIsNotJson) {
  web.routeReply("/text", FakeReply{200, "plain words", "text/plain"});
  // get, unlike getJson, does not ask for JSON, so a body that cannot be parsed is no failure and
  // json simply stays empty.
  auto r = http.get(web.url("/text"), quick());
  ASSERT_TRUE(finish(r));
  EXPECT_TRUE(r->ok());
  EXPECT_EQ(r->body, "plain words");
  EXPECT_FALSE(r->json);
}

TEST(WebQuery, EscapesEverythingButTheUnreservedSet) {
  EXPECT_EQ(pg::percentEncode("AZaz09-_.~"), "AZaz09-_.~");
  // A space becomes %20 and not '+', and a real '+' becomes %2B, because a form decoder would read
  // a bare '+' as a space.
  EXPECT_EQ(pg::percentEncode("a b&c=d#e+f%g/h?i"), "a%20b%26c%3Dd%23e%2Bf%25g%2Fh%3Fi");
  EXPECT_EQ(pg::percentEncode("\xc3\xbc"), "%C3%BC");  // u-umlaut, byte by byte
  EXPECT_EQ(pg::buildQuery({{"user_id", "4711"}, {"name", "Ali Veli"}}), "user_id=4711&name=Ali%20Veli");
  EXPECT_EQ(pg::buildQuery({}), "");
}

TEST_F(WebHttp, QueryValuesArriveUnchanged) {
  web.routeJson("/echo", {{"status", 1}});
  // Values that break a query when left unescaped, plus an empty one that must not vanish. The
  // literal in "letters" is split after \x87 because a hex escape swallows the hex digits that
  // follow it, and 'a' is one.
  const pg::QueryParams params = {
      {"spaces", "two words  and more"},
      {"amp", "fish&chips"},
      {"eq", "a=b=c"},
      {"hash", "#top"},
      {"plus", "1+1"},
      {"letters", "\xc3\x87" "a\xc4\x9f" "r\xc4\xb1 \xe6\x97\xa5\xe6\x9c\xac \xd8\xa7\xd9\x84\xd9\x88\xd9\x82\xd8\xaa"},
      {"empty", ""},
  };
  // Both the ordinary query and the backend's envelope ('&' after the action, no '?').
  auto ordinary = http.getJson(web.url("/echo?") + pg::buildQuery(params), quick());
  auto envelope = http.getJson(web.url("/echo&") + pg::buildQuery(params), quick());
  ASSERT_TRUE(finish(ordinary));
  ASSERT_TRUE(finish(envelope));
  EXPECT_TRUE(ordinary->ok()) << ordinary->error;
  EXPECT_TRUE(envelope->ok()) << envelope->error;
  // Both forms are recorded under the path /echo, so the fake ends the path at '&' as well as at
  // '?'. Which of the two arrived first does not matter, as both must carry the same list.
  auto seen = web.requestsTo("/echo");
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& req : seen) {
    SCOPED_TRACE(req.target);
    ASSERT_EQ(req.queryInOrder.size(), params.size());
    // Compares name and value pairs in order. The size is asserted first, which keeps the index in
    // range.
    for (size_t i = 0; i < params.size(); ++i) EXPECT_EQ(req.queryInOrder[i], params[i]);
  }
}

TEST_F(WebHttp, FormPostArrivesWithItsFields) {
  web.route("/import.php", [](const FakeRequest& req) {
    return FakeReply{200, nlohmann::json{{"status", 1}, {"got", req.form.size()}}.dump()};
  });
  // Unescaped, the last value would fall apart at '&' and bring a fourth field, "b", with it.
  const pg::QueryParams fields = {{"team", "T\xc3\xbcrkiye"}, {"score", "3"}, {"sess_id", "a&b=c d"}};
  auto r = http.postForm(web.url("/import.php?send_score"), fields, quick());
  ASSERT_TRUE(finish(r));
  EXPECT_TRUE(r->ok()) << r->error;
  auto seen = web.requestsTo("/import.php");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  // The address keeps its own query beside the form: send_score is a name without a value there
  // and must not end up among the fields.
  EXPECT_EQ(seen[0].query.count("send_score"), 1u);
  EXPECT_EQ(seen[0].form, (std::map<std::string, std::string>{{"team", "T\xc3\xbcrkiye"}, {"score", "3"}, {"sess_id", "a&b=c d"}}));
}

TEST_F(WebHttp, ManyRequestsInFlightEachGetTheirOwnReply) {
  // Puts the number from the query into the reply unquoted, so ?i=7 answers {"n":7} and a reply
  // given to the wrong request shows up as a wrong number.
  web.route("/n", [](const FakeRequest& req) { return FakeReply{200, "{\"n\":" + req.query.at("i") + "}"}; });
  std::vector<std::shared_ptr<pg::HttpRequest>> sent;
  for (int i = 0; i < 24; ++i) sent.push_back(http.getJson(web.url("/n?i=") + std::to_string(i), quick(3.0)));
  // Waits on the service's own count instead of the handles, so this also proves that 24 finished
  // requests leave nothing pending.
  ASSERT_TRUE(stepUntilReal(game.engine(), [&] { return http.pending() == 0; }));
  for (int i = 0; i < 24; ++i) {
    ASSERT_TRUE(sent[i]->ok()) << sent[i]->error;
    EXPECT_EQ((*sent[i]->json)["n"], i);
  }
}

// Sends a request from a routine and notes the frames.
class Client : public pg::Behaviour {
 public:
  PG_COMPONENT(Client)
  std::string url;
  // Held as a member because update() watches the same request that the routine is waiting for.
  std::shared_ptr<pg::HttpRequest> request;
  // In these frame numbers -1 means not yet; the test steps until resumedFrame leaves it.
  int64_t sentFrame = -1;
  int64_t firstDoneFrame = -1;  // seen by update, which runs after results are handed back
  int64_t resumedFrame = -1;
  bool resumedOk = false;

  void start() override { startCoroutine(fetch()); }
  void update() override {
    // The check for a negative value keeps the first frame in which the request was seen done;
    // later frames would otherwise overwrite it.
    if (request && request->done() && firstDoneFrame < 0) firstDoneFrame = time().frameCount();
  }
  // Notes the frame right after sending and again right after the wait, so the test can compare
  // both with what update() saw.
  pg::Routine fetch() {
    request = engine().service<pg::Http>().getJson(url, pg::HttpOptions{.timeoutSeconds = 1.0});
    sentFrame = time().frameCount();
    co_await pg::waitFor(request);
    resumedFrame = time().frameCount();
    resumedOk = request->ok();
  }
};

TEST_F(WebHttp, RoutineResumesInTheFrameTheRequestIsHandedBack) {
  web.routeJson("/ping", {{"status", 1}});
  Client* client = nullptr;
  std::string url = web.url("/ping");
  // The address is set while the scene is being built, because start() launches the routine that
  // reads it.
  game.loadBuilt("Web", [&](pg::Scene& s) { client = s.create("Client")->addComponent<Client>(); client->url = url; });
  ASSERT_TRUE(stepUntilReal(game.engine(), [&] { return client->resumedFrame >= 0; }));
  EXPECT_TRUE(client->resumedOk);
  // A reply may not resume the routine in the frame that sent the request, however fast the fake
  // answers.
  EXPECT_GT(client->resumedFrame, client->sentFrame);
  // Equal frames mean the waiting routine loses no frame between the result being handed back and
  // running on.
  EXPECT_EQ(client->resumedFrame, client->firstDoneFrame);
}

TEST_F(WebHttp, AbortEndsAnUnfinishedTransfer) {
  web.routeDelay("/slow", 10.0, FakeReply{200, "{}"});
  auto r = http.getJson(web.url("/slow"), quick(5.0));
  // Makes sure the request has reached the server, so that the abort hits a transfer under way and
  // not one still waiting to be sent.
  ASSERT_TRUE(web.waitForRequests(1));
  r->abort();
  // No frame is stepped in between: abort() settles the request at once, while pending() may count
  // it until the worker lets go.
  EXPECT_TRUE(r->done());
  EXPECT_EQ(r->failure, pg::HttpFailure::Aborted);
  EXPECT_EQ(r->error, "aborted");
  // The worker lets go of it without a result ever replacing the abort.
  ASSERT_TRUE(stepUntilReal(game.engine(), [&] { return http.pending() == 0; }));
  EXPECT_EQ(r->failure, pg::HttpFailure::Aborted);
  EXPECT_TRUE(r->body.empty());
}

TEST_F(WebHttp, ADroppedRequestIsReleasedAndNothingCrashes) {
  web.routeDelay("/slow", 10.0, FakeReply{200, "{}"});
  auto r = http.getJson(web.url("/slow"), quick(5.0));
  ASSERT_TRUE(web.waitForRequests(1));
  // Drops the test's handle while the reply is still outstanding. From here on pending() is the
  // way to see that the service releases the request too.
  r.reset();
  EXPECT_TRUE(stepUntilReal(game.engine(), [&] { return http.pending() == 0; }));
}

TEST_F(WebHttp, EngineEndsWithRequestsStillInFlight) {
  web.routeDelay("/slow", 10.0, FakeReply{200, "{}"});
  auto keep = http.getJson(web.url("/slow"), quick(5.0));
  ASSERT_TRUE(web.waitForRequests(1));
  game.restart();  // the old engine and its worker go away under the request
  // The end of the engine does not settle a request. The handle outlives it and stays unfinished
  // until its holder aborts it.
  EXPECT_FALSE(keep->done());
  keep->abort();  // its worker is gone; this must not touch it
  EXPECT_TRUE(keep->done());
}

TEST_F(WebHttp, RepliesLargerThanTheLimitFail) {
  web.routeReply("/big", FakeReply{200, std::string(64 * 1024, 'x'), "text/plain"});
  pg::HttpOptions o = quick();
  // The body is 64 times this limit. The part that did arrive is not handed over, hence the empty
  // body below.
  o.maxBytes = 1024;
  auto r = http.get(web.url("/big"), o);
  ASSERT_TRUE(finish(r));
  EXPECT_EQ(r->failure, pg::HttpFailure::TooLarge);
  EXPECT_TRUE(r->body.empty());
}

TEST_F(WebHttp, AddressesComeFromSettings) {
  game.engine().settings().set("web.backendRoot", web.root());
  // Root and path are joined as they are: the root already ends in a slash.
  EXPECT_EQ(http.address("web.backendRoot", "games/a"), web.root() + "games/a");
  pg::Log::Capture log;
  // A missing setting gives an empty address, which the service refuses as BadAddress with "no
  // address" when it is sent. The log names the setting, so the cause can be found.
  EXPECT_EQ(http.address("web.unset", "games/a"), "");
  EXPECT_TRUE(log.contains("web.unset"));
}

TEST_F(WebHttp, PicturesDownloadAsRgba) {
  web.routeReply("/p.png", FakeReply{200, test_pictures::bytes(test_pictures::kPng2x2), "image/png"});
  web.routeReply("/p.jpg", FakeReply{200, test_pictures::bytes(test_pictures::kJpeg8x4), "image/jpeg"});
  // Both the content type and the first bytes claim a GIF. It must fail as a bad reply, not pass
  // on the strength of either.
  web.routeReply("/p.txt", FakeReply{200, "GIF89a but really text", "image/gif"});
  auto png = http.getImage(web.url("/p.png"), quick());
  auto jpg = http.getImage(web.url("/p.jpg"), quick());
  auto txt = http.getImage(web.url("/p.txt"), quick());
  ASSERT_TRUE(finish(png));
  ASSERT_TRUE(finish(jpg));
  ASSERT_TRUE(finish(txt));

  ASSERT_TRUE(png->ok()) << png->error;
  EXPECT_EQ(png->image.width, 2);
  EXPECT_EQ(png->image.height, 2);
  // Four bytes a pixel: red, green, blue, then white with alpha 128, which shows that transparency
  // survives and is not multiplied into the colour.
  const std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  EXPECT_EQ(png->image.rgba, expected);

  ASSERT_TRUE(jpg->ok()) << jpg->error;
  EXPECT_EQ(jpg->image.width, 8);
  EXPECT_EQ(jpg->image.height, 4);
  ASSERT_EQ(jpg->image.rgba.size(), 8u * 4u * 4u);
  // JPEG loses detail, so colours may be off by up to 8. It has no alpha, so that is exactly 255.
  EXPECT_NEAR(jpg->image.rgba[0], 200, 8);
  EXPECT_NEAR(jpg->image.rgba[1], 40, 8);
  EXPECT_EQ(jpg->image.rgba[3], 255);

  EXPECT_EQ(txt->failure, pg::HttpFailure::BadReply);
  EXPECT_TRUE(txt->image.empty());
}

// The 2x2 picture with another size in its header (the pixels stay those of 2x2).
std::string pngClaiming(uint32_t width, uint32_t height) {
  // A PNG keeps its width at byte 16 and its height at byte 20, four bytes each with the highest
  // first: 65536 is written as 0, 1, 0, 0. The header's checksum keeps its old value, so the
  // result suits only tests that expect a refusal.
  std::string png = test_pictures::bytes(test_pictures::kPng2x2);
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  return png;
}

TEST(WebImage, DamagedOrOversizedPicturesAreRefused) {
  std::string png = test_pictures::bytes(test_pictures::kPng2x2);
  std::string huge = pngClaiming(65536, 2);
  std::string cut = png.substr(0, png.size() / 2);
  std::string jpgCut = test_pictures::bytes(test_pictures::kJpeg8x4).substr(0, 40);
  std::string noisy = png;
  // Signature and header chunk fill the first 33 bytes. Damage from byte 40 on leaves the size
  // readable and spoils what follows it.
  for (size_t i = 40; i < noisy.size(); ++i) noisy[i] = static_cast<char>(noisy[i] ^ 0x5a);
  // The last two are no bytes at all and a signature cut short, so the decoder must check the
  // length before it reads a header.
  for (const std::string& bad : {huge, cut, jpgCut, noisy, std::string(), std::string("\x89PNG")}) {
    std::string why;
    EXPECT_FALSE(pg::decodeImage(bad, &why));
    EXPECT_FALSE(why.empty());
  }
  auto ok = pg::decodeImage(png);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->rgba.size(), 16u);

  // Refused for the size in the header, before any pixel is unpacked: each side
  // may be fine while the whole is not. A 4K screen's size passes that check.
  struct Size {
    uint32_t w, h;
    bool tooLarge;
  };
  // 8193x1 has few pixels, so only a limit on the side can refuse it. For the total, 4096x4096 is
  // 16777216 pixels and too many, while 3840x2160 is 8294400 and allowed.
  for (Size size : {Size{8192, 8192, true}, Size{4096, 4096, true}, Size{8193, 1, true}, Size{3840, 2160, false}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    std::string why;
    // Starts as the opposite of what is expected, so the check fails unless decodeImage writes the
    // flag in both cases.
    bool tooLarge = !size.tooLarge;
    EXPECT_FALSE(pg::decodeImage(pngClaiming(size.w, size.h), &why, &tooLarge));  // its pixels are 2x2's
    EXPECT_EQ(tooLarge, size.tooLarge) << why;
  }
}

TEST_F(WebHttp, APictureTooLargeToUnpackFailsAsTooLarge) {
  // Only a few bytes travel, so it is the size claimed in the header, not the length of the reply,
  // that makes this too large.
  web.routeReply("/huge.png", FakeReply{200, pngClaiming(8192, 8192), "image/png"});
  auto r = http.getImage(web.url("/huge.png"), quick());
  ASSERT_TRUE(finish(r));
  EXPECT_EQ(r->failure, pg::HttpFailure::TooLarge) << r->error;
  EXPECT_NE(r->error.find("8192x8192"), std::string::npos) << r->error;
  EXPECT_TRUE(r->image.empty());
}

TEST_F(WebHttp, JsonNestedDeeperThanTheLimitIsRefused) {
  // nested(3) is "[[[]]]": valid JSON with nothing but depth.
  auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  web.routeReply("/limit", FakeReply{200, nested(pg::kMaxJsonDepth)});
  web.routeReply("/deeper", FakeReply{200, nested(pg::kMaxJsonDepth + 1)});
  // Deep enough to exhaust the stack of a parser that calls itself for every level. The object
  // around it shows that depth is counted inside other values too.
  web.routeReply("/hostile", FakeReply{200, "{\"a\":" + nested(150000) + "}"});
  auto limit = http.getJson(web.url("/limit"), quick());
  auto deeper = http.getJson(web.url("/deeper"), quick());
  auto hostile = http.getJson(web.url("/hostile"), quick());
  for (auto* r : {&limit, &deeper, &hostile}) ASSERT_TRUE(finish(*r));
  EXPECT_TRUE(limit->ok()) << limit->error;
  for (auto* r : {&deeper, &hostile}) {
    EXPECT_EQ((*r)->failure, pg::HttpFailure::BadReply);
    EXPECT_EQ((*r)->error, "JSON nested deeper than " + std::to_string(pg::kMaxJsonDepth) + " levels");
    EXPECT_FALSE((*r)->json);
  }
  pg::JsonParseError error = pg::JsonParseError::None;
  // Expects 100 levels to be too deep, so raising kMaxJsonDepth to 100 or more breaks this line.
  EXPECT_FALSE(pg::parseJson(nested(100), &error));
  EXPECT_EQ(error, pg::JsonParseError::TooDeep);
  // The error still holds TooDeep from the call above, so the next check also shows that it is
  // overwritten.
  EXPECT_FALSE(pg::parseJson("[[1,", &error));
  EXPECT_EQ(error, pg::JsonParseError::Malformed);
}

// Packs the text in a single call. That works because deflateBound gives room for the worst case,
// and it is asked after deflateInit2 so that it knows the settings and the wrapper.
std::string gzip(const std::string& text) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16 /* gzip wrapper */, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, text.size()), '\0');
  // zlib declares its input pointer without const but does not write through it, so the cast
  // leaves the text unchanged.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // The buffer was sized for the worst case; without this cut the reply would carry zero bytes
  // after the end of the gzip data.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

TEST_F(WebHttp, CompressedRepliesAreUnpackedAndTheLimitCountsUnpackedBytes) {
  const std::vector<std::pair<std::string, std::string>> gzipped = {{"Content-Encoding", "gzip"}};
  web.routeReply("/packed", FakeReply{200, gzip(R"({"status":1,"name":"Blue"})"), "application/json", 0, gzipped});
  // A few kilobytes on the wire that unpack to four megabytes.
  const std::string bomb = gzip(std::string(4 << 20, '0'));
  ASSERT_LT(bomb.size(), 64u * 1024u);
  web.routeReply("/bomb", FakeReply{200, bomb, "text/plain", 0, gzipped});
  auto packed = http.getJson(web.url("/packed"), quick());
  pg::HttpOptions limited = quick();
  // One megabyte lies between the packed size, under 64 KB, and the unpacked four megabytes. A
  // limit that counted bytes on the wire would let this reply through.
  limited.maxBytes = 1 << 20;
  auto bombed = http.get(web.url("/bomb"), limited);
  ASSERT_TRUE(finish(packed));
  ASSERT_TRUE(finish(bombed));
  ASSERT_TRUE(packed->ok()) << packed->error;
  EXPECT_EQ((*packed->json)["name"], "Blue");
  EXPECT_EQ(bombed->failure, pg::HttpFailure::TooLarge) << bombed->error;
}

TEST_F(WebHttp, RedirectsAreFollowedOnlyWhereTheyAreSafe) {
  FakeWebBackend other;  // another origin: the same host on another port
  for (FakeWebBackend* server : {&web, &other}) {
    std::string at = server == &web ? "web" : "other";
    // The name is captured by value because the handler runs long after this turn of the loop. The
    // reply tells which server was reached, by which method and with how many form fields.
    server->route("/landing", [at](const FakeRequest& req) {
      return FakeReply{200, nlohmann::json{{"at", at}, {"method", req.method}, {"fields", req.form.size()}}.dump()};
    });
  }
  web.routeRedirect("/get-same", 302, web.url("/landing"));
  web.routeRedirect("/get-other", 301, other.url("/landing"));
  web.routeRedirect("/relative", 302, "/landing");
  web.routeRedirect("/post-307-same", 307, web.url("/landing"));
  web.routeRedirect("/post-308-other", 308, other.url("/landing"));
  web.routeRedirect("/post-307-other", 307, other.url("/landing"));
  web.routeRedirect("/post-303-same", 303, web.url("/landing"));
  web.routeRedirect("/post-302-other", 302, other.url("/landing"));
  web.routeRedirect("/loop", 302, web.url("/loop"));
  web.routeRedirect("/to-file", 302, "file:///etc/passwd");
  // Plain http from this computer never goes on to another (a documentation address, never reached).
  web.routeRedirect("/to-another-computer", 302, "http://192.0.2.7/landing");

  // One redirect and where it must end. The last three members describe the landing and are
  // compared only when failure is None.
  struct Case {
    const char* path;
    bool post;
    pg::HttpFailure failure;
    const char* landedAt;  // "" when not followed
    const char* method;    // at the landing
    int fields;            // form fields that arrived there
  };
  // A GET may move to another origin, a form may not, even with 302. Within the same origin 307
  // repeats the POST with its field, while 303 turns it into a GET without one.
  const Case cases[] = {
      {"/get-same", false, pg::HttpFailure::None, "web", "GET", 0},
      {"/get-other", false, pg::HttpFailure::None, "other", "GET", 0},
      {"/relative", false, pg::HttpFailure::None, "web", "GET", 0},
      {"/post-307-same", true, pg::HttpFailure::None, "web", "POST", 1},
      {"/post-303-same", true, pg::HttpFailure::None, "web", "GET", 0},
      {"/post-307-other", true, pg::HttpFailure::RedirectRefused, "", "", 0},
      {"/post-308-other", true, pg::HttpFailure::RedirectRefused, "", "", 0},
      {"/post-302-other", true, pg::HttpFailure::RedirectRefused, "", "", 0},
      {"/loop", false, pg::HttpFailure::RedirectRefused, "", "", 0},
      {"/to-file", false, pg::HttpFailure::RedirectRefused, "", "", 0},
      {"/to-another-computer", false, pg::HttpFailure::RedirectRefused, "", "", 0},
  };
  pg::HttpOptions json = quick(3.0);
  // The table reads json after posts as well as gets, so both have to ask for a parsed reply.
  json.expectJson = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // /get-other does reach this server, so its record is emptied before each case; otherwise the
    // check for no requests would see an earlier one.
    other.clearRequests();
    auto r = c.post ? http.postForm(web.url(c.path), {{"token", "s3cret"}}, json) : http.getJson(web.url(c.path), json);
    ASSERT_TRUE(finish(r));
    EXPECT_EQ(r->failure, c.failure) << r->error;
    if (c.failure == pg::HttpFailure::None) {
      ASSERT_TRUE(r->json);
      EXPECT_EQ((*r->json)["at"], c.landedAt);
      EXPECT_EQ((*r->json)["method"], c.method);
      EXPECT_EQ((*r->json)["fields"], c.fields);
    } else {
      EXPECT_EQ(r->error.rfind("redirect refused", 0), 0u) << r->error;
      // A refused redirect keeps the status of the redirect reply itself, such as 307, instead of
      // falling back to 0.
      EXPECT_GE(r->status, 301);
      EXPECT_TRUE(other.requests().empty()) << "the form went on to another origin";
    }
  }
  EXPECT_EQ(web.requestsTo("/loop").size(), 6u) << "the first request and five redirects";
}

TEST_F(WebHttp, HttpsNeverRedirectsToHttp) {
  FakeWebBackend secure(FakeWebBackend::Transport::SelfSignedTls);
  // Without this the handshake would fail first, as in CertificatesAreVerified, and no redirect
  // would ever be seen.
  http.trustCertificate(secure.certificatePem());
  web.routeJson("/landing", {{"at", "plain"}});
  secure.routeJson("/landing", {{"at", "secure"}});
  secure.routeRedirect("/same", 302, secure.url("/landing"));
  // The plain server does have a /landing that answers well, so following this redirect would
  // succeed and be noticed.
  secure.routeRedirect("/down", 302, web.url("/landing"));
  auto same = http.getJson(secure.url("/same"), quick());
  auto down = http.getJson(secure.url("/down"), quick());
  ASSERT_TRUE(finish(same));
  ASSERT_TRUE(finish(down));
  ASSERT_TRUE(same->ok()) << same->error;
  EXPECT_EQ((*same->json)["at"], "secure");
  EXPECT_EQ(down->failure, pg::HttpFailure::RedirectRefused);
  EXPECT_EQ(down->error, "redirect refused: a redirect from https to http");
  // The refusal comes before the plain server is asked for anything, so nothing from the https
  // exchange is sent in the open.
  EXPECT_TRUE(web.requests().empty());
}

}  // namespace
