// The promotion panel: how often it asks the feed, and that it opens only
// with a picture that decoded.
#include <gtest/gtest.h>

#include "ladder_server/LadderServer.h"
#include "online/tolvar_ads.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "platform/web/Http.h"
#include "tests/online/OnlineFixture.h"
#include "tests/platform/web/TestPictures.h"

namespace {

using testing_support::FakeReply;
using testing_support::FakeWebBackend;

// Drives the promotion component against a fake web backend, and in the last test against a ladder
// server in the same process. The stored count adsShowd ties the steps together: a check above 0
// lowers it, a check at 0 asks the feed and sets it to 3, and closing the panel sets it to 5.
// Routes must be in place before the check made at 0. The tests judge a check by the stored count,
// the recorded requests and whether the panel is on.
const std::string kFeed = "/games/Brask_Yard_3Dx/export/oyun_reklam";

struct Promotion : online_test::OnlineScene {
  FakeWebBackend web;
  game::tolvar_ads* ads = nullptr;
  void SetUp() override { useRoot(web.root()); }
  // The scene with its own promotion panel, after the check it makes at its start.
  void start(int adsShowd) {
    // Stored before load(), because the scene's own first check already reads it: start(2) leaves
    // 1, and start(1) leaves 0 without a request.
    game.prefs().setInt("adsShowd", adsShowd);
    load();
    main().dailyRewardOpenFlag = false;  // the first start opens the daily reward
    game.scaledSeconds(0.35);
    ads = game.find("tolvar_ads")->getComponent<game::tolvar_ads>();
  }
  // Runs one more check to its end: the scaled time lets the coroutine reach its request, the wait
  // lets the reply arrive, and the last frames let it be handled.
  void check() {
    ads->startCoroutine("adChecker");
    game.scaledSeconds(0.35);
    ASSERT_TRUE(until([&] { return game.engine().service<pg::Http>().pending() == 0; }));
    game.frames(2);
  }
  void offer(const std::string& picturePath) {
    // The root already ends in a slash, so substr(1) drops the one that starts the path.
    web.routeJson(kFeed, {{"status", 1}, {"game_name", "Other"}, {"link", "https://example.org/store"},
                          {"img_land", web.root() + picturePath.substr(1)}});
  }
};

TEST_F(Promotion, CountsDownFetchesAtZeroAndWaitsFiveChecksAfterAClose) {
  offer("/land.png");
  web.routeReply("/land.png", FakeReply{200, test_pictures::bytes(test_pictures::kPng2x2), "image/png"});
  start(2);
  std::vector<int> seen{game.prefs().getInt("adsShowd")};
  for (int i = 0; i < 2; ++i) {
    check();
    seen.push_back(game.prefs().getInt("adsShowd"));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 3})) << "the scene's start made the first check";
  ASSERT_EQ(web.requestsTo(kFeed).size(), 1u) << "only the check at 0 fetched";
  EXPECT_EQ(web.requestsTo(kFeed)[0].target, kFeed + "?device=android");
  ASSERT_TRUE(until([&] { return ads->AdsUnitInGamePanel->activeSelf(); }));
  game.realSeconds(1);
  EXPECT_FLOAT_EQ(ads->AdsUnitInGamePanel->getComponent<pg::Widget>()->alpha, 1);
  EXPECT_TRUE(ads->AdsUnitInGame->getComponent<pg::Sprite>()->texture) << "the picture is shown";
  EXPECT_EQ(ads->adsStoreURL, "https://example.org/store");
  ads->reklamKapa();
  EXPECT_EQ(game.prefs().getInt("adsShowd"), 5);
  game.scaledSeconds(0.3);
  EXPECT_FALSE(ads->AdsUnitInGamePanel->activeSelf());

  // The count is at 0 again, so only the daily reward can hold this check back; it neither fetches
  // nor changes the count.
  game.prefs().setInt("adsShowd", 0);
  main().dailyRewardOpenFlag = true;
  check();
  EXPECT_EQ(game.prefs().getInt("adsShowd"), 0) << "not over the daily reward";
  EXPECT_EQ(web.requestsTo(kFeed).size(), 1u);
}

TEST_F(Promotion, NoDecodedPictureOrNoAdvertShowsNoPanel) {
  struct Case {
    const char* what;
    std::function<void()> serve;
  };
  const Case cases[] = {
      {"a picture that does not decode",
       [&] {
         offer("/bad.png");
         web.routeReply("/bad.png", FakeReply{200, "not a picture", "image/png"});
       }},
      {"a missing picture", [&] { offer("/gone.png"); web.routeStatus("/gone.png", 404); }},
      {"the status text 0", [&] { web.routeJson(kFeed, {{"status", "0"}, {"img_land", "x"}}); }},
      {"not an object", [&] { web.routeJson(kFeed, nlohmann::json::array({1})); }},
  };
  start(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.serve();
    // Each case needs the count at 0 to fetch; the case before left it at 3, which would only
    // count down to 2.
    game.prefs().setInt("adsShowd", 0);
    check();
    game.realSeconds(0.5);
    EXPECT_FALSE(ads->AdsUnitInGamePanel->activeSelf());
    EXPECT_EQ(game.prefs().getInt("adsShowd"), 3);
  }
}

TEST(PromotionLocal, TheLocalFeedShowsItsAdvertWithThePictureItServes) {
  testing_support::TestGame game;
  game::LadderStore store;
  game::LadderServer server(store);
  std::string why;
  ASSERT_TRUE(server.start(0, why)) << why;
  const std::string root = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
  game.engine().settings().set("backendRoot", root);
  game.load("ClassicSoccer");
  auto* ads = game.find("tolvar_ads")->getComponent<game::tolvar_ads>();
  // Switched off first, so that finding it on later proves getAllAdsData() opened it.
  ads->AdsUnitInGamePanel->setActive(false);
  ads->getAllAdsData();
  ASSERT_TRUE(testing_support::stepUntilReal(game.engine(), [&] { return ads->AdsUnitInGamePanel->activeSelf(); }));
  game.realSeconds(1);
  EXPECT_FLOAT_EQ(ads->AdsUnitInGamePanel->getComponent<pg::Widget>()->alpha, 1);
  EXPECT_TRUE(ads->AdsUnitInGame->getComponent<pg::Sprite>()->texture) << "the served picture decoded";
  EXPECT_EQ(ads->adsImageURLLandscape.rfind(root, 0), 0u) << "the picture comes from the ladder itself";
  ASSERT_EQ(ads->adsStoreURL.rfind(root, 0), 0u);
  // Keeping the root's last slash gives handle() a path that starts with one; the page is asked
  // for directly, without a request.
  const auto page = server.handle(ads->adsStoreURL.substr(root.size() - 1));
  EXPECT_EQ(page.httpStatus, 200);
  EXPECT_NE(page.raw.find(ads->adsName), std::string::npos) << "the link opens the promoted game's page";
}

}  // namespace
