/*
 * Floating text above a player and the writable texture are tested here. A text entry stays for
 * its time, then rises and fades for a second and is dropped, while its anchor follows a target's
 * projected position. The tests step the clock or move the target and then read the shown entries,
 * screen positions or draw list. Texture writes and reads are checked directly, without a scene.
 */
#include <gtest/gtest.h>

#include "platform/ui/FloatingText.h"
#include "platform/ui/Texture2D.h"
#include "tests/platform/ui/UiTestScene.h"

using ui_test::UiScene;

namespace {

void hudOverPlayer(pg::Scene& s, pg::GameObject& root) {
  pg::GameObject* player = s.create("APR_Player_Blue");
  player->transform().setPosition({2, 1, 0});
  pg::GameObject* hud = s.create("HudText(Clone)", &root);
  auto* text = hud->addComponent<pg::FloatingText>();
  text->fontSize = 30;
  // The text hangs one unit above the player, so with the player at (2, 1) it follows the point
  // (2, 2).
  text->follow(player->transform(), {0, 1, 0});
}

}  // namespace

TEST(UiFloatingText, EntriesStayThenRiseAndFadeAndAreDropped) {
  UiScene t(hudOverPlayer);
  auto* text = t.get<pg::FloatingText>("HudText(Clone)");
  // A very long stay keeps this entry alive through the whole test, so the later ones can be seen
  // to come and go around it.
  text->add("Player 1", pg::Color::blue(), 10000);
  t.game.realSeconds(0.5);
  text->add("[ffcc00]Haha[-]", pg::Color::white(), 1);

  auto shown = text->shown();
  ASSERT_EQ(shown.size(), 2u);
  // The newest entry comes first. Its colour tag stays in the text but is already resolved into
  // the colour of the first run.
  EXPECT_EQ(shown[0].text, "[ffcc00]Haha[-]");
  EXPECT_EQ(shown[0].runs.front().color, pg::Color::rgb255(255, 204, 0));
  EXPECT_FLOAT_EQ(shown[0].offset.y, 0);
  EXPECT_FLOAT_EQ(shown[0].color.a, 1);
  // The older entry is pushed one line up so the two do not overlap.
  EXPECT_FLOAT_EQ(shown[1].offset.y, 30);

  t.game.realSeconds(1.5);  // half a second into the taunt's rise and fade
  shown = text->shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_GT(shown[0].offset.y, 0);
  // The taunt stays for 1 of the 1.5 seconds and is then halfway through its one-second fade,
  // hence an alpha near 0.5.
  EXPECT_NEAR(shown[0].color.a, 0.5f, 0.02f);
  EXPECT_GE(shown[1].offset.y, shown[0].offset.y + 30);

  // Now 2.1 seconds old, the taunt is past its stay and fade. The older entry drops back to offset
  // 0 because nothing is below it.
  t.game.realSeconds(0.6);
  ASSERT_EQ(text->entries().size(), 1u);
  EXPECT_EQ(text->shown().front().text, "Player 1");
  EXPECT_FLOAT_EQ(text->shown().front().offset.y, 0);

  // Real seconds: a paused game still clears its taunts.
  t.game.time().setTimeScale(0);
  text->add("Stunned", pg::Color(0.5f, 0.5f, 0.5f, 1), 1);
  t.game.realSeconds(2.1);
  EXPECT_EQ(text->entries().size(), 1u);
}

TEST(UiFloatingText, FollowsItsTargetOnScreenAndHidesBehindTheCamera) {
  UiScene t(hudOverPlayer);
  pg::GameObject* hud = t.find("HudText(Clone)");
  t.game.frames(1);
  // The fixed headless view: screen centre at the origin, 72 pixels a unit at 720 high.
  pg::Vec2 at = pg::ui::canvasToScreen(pg::ui::rootOf(*hud), t.game.engine(), pg::ui::frameOf(*hud).origin);
  // Screen x is 640 + 2 x 72 = 784 and y is 360 + 2 x 72 = 504. The y part includes the offset of
  // one unit above the player.
  EXPECT_NEAR(at.x, 640 + 2 * 72, 1e-3);
  EXPECT_NEAR(at.y, 360 + 2 * 72, 1e-3);

  t.find("APR_Player_Blue")->transform().setPosition({-1, 0, 0});
  t.game.frames(1);
  at = pg::ui::canvasToScreen(pg::ui::rootOf(*hud), t.game.engine(), pg::ui::frameOf(*hud).origin);
  EXPECT_NEAR(at.x, 640 - 72, 1e-3);

  // A renderer's camera projection: behind it the text is not drawn.
  hud->getComponent<pg::FloatingText>()->setSize(100, 30);
  // The third component is the depth in front of the camera, here z + 10. At z = 0 it is 10 and
  // the text is drawn; at z = -20 it is -10, behind the camera.
  t.system().setProjector([](pg::Vec3 w) { return pg::Vec3(100 + w.x, 100 + w.y, w.z + 10); });
  t.game.frames(1);
  EXPECT_EQ(t.system().drawList().size(), 1u);
  t.find("APR_Player_Blue")->transform().setPosition({0, 0, -20});
  t.game.frames(1);
  EXPECT_TRUE(t.system().drawList().empty());
}

TEST(UiTexture, TexelsAreWrittenOneByOneAndBadWritesAreRefused) {
  pg::Texture2D tex(1, 9);
  for (int k = 0; k <= 8; ++k) tex.setPixel(0, k, pg::Color(k / 8.0f, 0, 1 - k / 8.0f, 1));
  // Writes alone leave the version at 0. Only apply raises it, so a run of pixel writes counts as
  // one change.
  EXPECT_EQ(tex.version(), 0u);
  tex.apply();
  EXPECT_EQ(tex.version(), 1u);
  EXPECT_EQ(tex.getPixel(0, 4), pg::Color(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(tex.getPixel(5, 20), tex.getPixel(0, 8));  // clamped reads
  tex.wrapMode = pg::TextureWrap::Repeat;
  // Repeat wraps the row round the height of 9, so row 10 is row 1, where clamping would give row
  // 8.
  EXPECT_EQ(tex.getPixel(0, 10), tex.getPixel(0, 1));

  pg::Log::Capture log;
  tex.setPixel(1, 0, pg::Color::red());
  tex.setPixel(-1, 0, pg::Color::red());
  EXPECT_EQ(log.lines().size(), 1u);  // one line per texture, not per write
  // The refused writes must not spill into a neighbouring texel, so the first one still has its
  // original blue.
  EXPECT_EQ(tex.getPixel(0, 0), pg::Color(0, 0, 1, 1));

  pg::Texture2D bad(0, 100000);
  // A refused size leaves an empty texture of width 0: reads give the clear colour, and a write
  // must touch no memory.
  EXPECT_EQ(bad.width(), 0);
  EXPECT_EQ(bad.getPixel(0, 0), pg::Color::clear());
  bad.setPixel(0, 0, pg::Color::red());
  EXPECT_TRUE(log.contains("refused"));
}
