#include <gtest/gtest.h>

#include "menu/GoldFlyIn.h"
#include "menu/Level.h"
#include "tests/menu/MenuTestSupport.h"

using namespace menu_test;
using testing_support::TestGame;

namespace {
struct FlyInHost : pg::Behaviour {
  PG_COMPONENT(FlyInHost)
};
double scaledNow(TestGame& g) { return g.time().time(); }
}  // namespace

TEST(GoldFlyIn, CreditLandsAfterTheFirstWaitAndTheLabelPopsOnce) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  g.frames(2);
  auto* label = g.scene().find("goldBar/goldLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(labelText(g, "goldLabel"), "50");
  const double t0 = scaledNow(g);
  m.goldVerExternal(25);
  int pops = 0;
  bool credited = false;
  while (scaledNow(g) - t0 < 1.2) {
    const int gold = g.prefs().getInt("currentGold_");
    const double elapsed = scaledNow(g) - t0;
    if (elapsed < 0.25 - 1e-6) {
      EXPECT_EQ(gold, 50) << "at " << elapsed;
    }
    if (gold == 75 && !credited) {
      credited = true;
      EXPECT_GE(elapsed, 0.25 - 1e-6);
      EXPECT_LT(elapsed, 0.25 + 1.4 / 60 + 1e-6);  // within the frame that passes the wait
    }
    g.frames(1);
    if (label->transform().localScale().x > 3.9f) ++pops;
  }
  EXPECT_TRUE(credited);
  EXPECT_EQ(g.prefs().getInt("currentGold_"), 75);
  EXPECT_EQ(pops, 1);
  EXPECT_EQ(labelText(g, "goldLabel"), "75");
  // Two bursts of 16 icons were spawned under the icon layer; they are gone a second after landing.
  g.scaledSeconds(1.5);
  int icons = 0;
  for (auto& o : g.scene().objects())
    if (!o->isDestroyed() && o->name.rfind("coinIcon(Clone)", 0) == 0) ++icons;
  EXPECT_EQ(icons, 0);
}

// A scene change credits a running fly-in exactly once, whether it comes
// inside the first wait (the closing scene pays what it owes) or after the
// credit landed, while the icons still fly.
TEST(GoldFlyIn, ASceneChangeCreditsExactlyOnce) {
  struct Case {
    const char* when;
    double loadAfter;  // scaled seconds after the fly-in starts
    int goldBeforeLoad;
  };
  for (const Case& c : {Case{"inside the first wait", 0.02, 50}, Case{"while the icons fly", 0.5, 90}}) {
    SCOPED_TRACE(c.when);
    TestGame g;
    skipFirstUse(g);
    auto& m = loadMenu(g);
    m.goldVerExternal(40);
    g.scaledSeconds(c.loadAfter);
    EXPECT_EQ(g.prefs().getInt("currentGold_"), c.goldBeforeLoad);
    g.load("MainMenu");
    EXPECT_EQ(g.prefs().getInt("currentGold_"), 90);
    g.scaledSeconds(1.0);
    EXPECT_EQ(g.prefs().getInt("currentGold_"), 90);
    EXPECT_EQ(g.engine().service<game::GoldLedger>().open(), 0u);
    g.restart();  // and nothing is owed at quit
    EXPECT_EQ(g.prefs().getInt("currentGold_"), 90);
  }
}

TEST(GoldFlyIn, SceneWithoutIconLayerStillCredits) {
  TestGame g(testing_support::TestGameOptions{.registerGame = false, .devKeys = false, .prefsFileContents = {}});
  g.loadBuilt("Bare", [](pg::Scene& s) { s.create("host"); });
  auto* host = g.scene().find("host");
  g.prefs().setInt("currentGold_", 5);
  auto* c = host->addComponent<FlyInHost>();
  c->startCoroutine(game::coinFlyIn({game::kMatchGoldCredit, 12, {}, 8, 0, nullptr, game::findIconLayer("UI Root"), {}}));
  g.scaledSeconds(2.0);
  EXPECT_EQ(g.prefs().getInt("currentGold_"), 17);
}

TEST(Level, FreshInstallShowsLevelOneAndAQuarter) {
  TestGame g;
  skipFirstUse(g);
  loadMenu(g);
  EXPECT_EQ(g.prefs().getInt("sonLevelDegeri"), 1);
  EXPECT_FLOAT_EQ(g.prefs().getFloat("sonXpDegeri"), 0.25f);
  EXPECT_EQ(g.prefs().getInt("currentGiftCount"), 1);
  EXPECT_EQ(labelText(g, "levelText"), "1");
  EXPECT_EQ(labelText(g, "levelXpAmounth"), "25/100");
}

TEST(Level, LevelUpArrivesOnTheFifteenthGrantAndPaysOnce) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  int grants = 0;
  while (g.prefs().getInt("sonLevelDegeri") == 1 && grants < 100) {
    m.xpVerExternal(0.05f);
    ++grants;
    g.frames(1);
  }
  // 0.25f plus fourteen 0.05f falls just short of 1.0 in 32-bit floats.
  EXPECT_EQ(grants, 15);
  EXPECT_EQ(g.prefs().getInt("currentGiftCount"), 2);
  EXPECT_EQ(g.prefs().getInt("currentGold_"), 50);
  g.scaledSeconds(1.0);
  EXPECT_EQ(g.prefs().getInt("currentGold_"), 150);
  EXPECT_EQ(labelText(g, "levelText"), "2");
  EXPECT_NEAR(g.prefs().getFloat("sonXpDegeri"), 0.0f, 1e-5);
  EXPECT_EQ(labelText(g, "levelXpAmounth"), "0/100");
  m.xpVerExternal(0.05f);
  g.scaledSeconds(1.0);
  EXPECT_EQ(labelText(g, "levelXpAmounth"), "5/100");
}

TEST(Level, OneGrantRaisesTheLevelByOneAtMost) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  g.prefs().setInt("sonLevelDegeri", 7);
  m.levelSystem->xpHandler(1.8f);  // 0.25 + 1.8 = 2.05
  EXPECT_EQ(g.prefs().getInt("sonLevelDegeri"), 8);
  EXPECT_NEAR(g.prefs().getFloat("sonXpDegeri"), 1.05f, 1e-5);
  g.scaledSeconds(1.0);
  EXPECT_EQ(g.prefs().getInt("currentGold_"), 750);  // leaving level 7 pays 700
  EXPECT_EQ(labelText(g, "levelXpAmounth"), "105/100");
  m.levelSystem->xpHandler(0.0f);  // still at or above 1.0: the next grant levels up again
  EXPECT_EQ(g.prefs().getInt("sonLevelDegeri"), 9);
}

TEST(Level, ProgressTextRounds) {
  struct Case {
    float xp;
    const char* text;
  };
  for (Case c : {Case{0.25f, "25/100"}, Case{0.0f, "0/100"}, Case{1.3f, "130/100"}, Case{0.999f, "100/100"},
                 Case{0.004f, "0/100"}})
    EXPECT_EQ(game::Level::progressText(c.xp), c.text) << c.xp;
}
