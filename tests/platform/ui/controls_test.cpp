/*
 * Sliders, toggles and input fields are driven through code and through simulated touches and
 * keys, and their values, callbacks and visuals are compared. The tests build a small scene with
 * UiScene, attach handlers that record what they are told, and feed input. Queued input takes
 * effect when a frame runs, so the checks come after frames(1) or after a driver tap. The recorded
 * calls matter as much as the final value, because they show changes that were reported twice, out
 * of order or not at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiTestScene.h"

using ui_test::UiScene;

namespace {

void settingsSliders(pg::Scene& s, pg::GameObject& root) {
  pg::GameObject* o = s.create("tankSpeedBar", &root);
  o->addComponent<pg::Sprite>("bar_back")->setSize(400, 40);
  pg::GameObject* fill = s.create("Foreground", o);
  auto* fg = fill->addComponent<pg::Sprite>("bar_fill");
  fg->setSize(400, 40);
  auto* slider = o->addComponent<pg::Slider>();
  // The foreground is assigned before the value so that setting it can fill the bar to one half.
  // Passing false sets the value without calling the change handlers.
  slider->foreground = fg;
  slider->setValue(0.5f, false);
}

}  // namespace

TEST(UiSlider, ChangeHandlersFireWhenCodeOrThePointerSetsTheValue) {
  UiScene t(settingsSliders);
  auto* slider = t.get<pg::Slider>("tankSpeedBar");
  std::vector<float> told;
  slider->onChange.push_back([&](float v) { told.push_back(v); });
  EXPECT_FLOAT_EQ(t.get<pg::Sprite>("Foreground")->fillAmount, 0.5f);

  slider->setValue(0.8f);
  slider->setValue(0.8f);  // no change, no call
  slider->setValue(7);     // clamped
  // A silent change: value and fill go to 0.2, yet the list of calls ends with the clamped 1.0.
  slider->setValue(0.2f, false);
  {
    pg::Log::Capture log;
    slider->setValue(std::nanf(""));
    EXPECT_TRUE(log.contains("NaN refused"));
  }
  EXPECT_EQ(told, (std::vector<float>{0.8f, 1.0f}));
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
  EXPECT_FLOAT_EQ(t.get<pg::Sprite>("Foreground")->fillAmount, 0.2f);
  // Reports the current value without changing it, so a silent change can be announced afterwards.
  slider->notifyChange();
  EXPECT_EQ(told.back(), 0.2f);

  // Dragged by a finger: a quarter of the way along the bar.
  told.clear();
  pg::Rect r = t.get<pg::Sprite>("tankSpeedBar")->screenRect();
  // The value follows the pointer's share of the bar's width, 0.25 here. The move then goes 50
  // pixels past the right edge and must be held at 1.
  t.input().touchDown(1, {r.min.x + r.size().x * 0.25f, r.center().y});
  t.game.frames(1);
  t.input().touchMove(1, {r.max.x + 50, r.center().y});
  t.input().touchUp(1);
  t.game.frames(1);
  EXPECT_EQ(told, (std::vector<float>{0.25f, 1.0f}));

  slider->numberOfSteps = 5;
  // Five steps are the stops 0, 0.25, 0.5, 0.75 and 1, so 0.3 goes to the nearest, 0.25.
  slider->setValue(0.3f);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST(UiToggle, TapsFlipAndAGroupKeepsOneOn) {
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    float x = -200;
    for (const char* name : {"easyText", "normalText", "hardText"}) {
      pg::GameObject* o = ui_test::makeSprite(s, &root, name, {x, 0}, {150, 60});
      auto* toggle = o->addComponent<pg::Toggle>();
      // Toggles with the same group number exclude each other. The sound toggle keeps the default
      // group, which is why a second tap can turn it off.
      toggle->group = 1;
      pg::GameObject* tick = s.create("Tick", o);
      toggle->checkmark = tick->addComponent<pg::Sprite>("tick");
      x += 200;
    }
    s.findIncludingInactive("normalText")->getComponent<pg::Toggle>()->setInitialValue(true);
    ui_test::makeSprite(s, &root, "soundToggle", {0, -200}, {100, 100})->addComponent<pg::Toggle>();
  });
  auto* easy = t.get<pg::Toggle>("easyText");
  auto* normal = t.get<pg::Toggle>("normalText");
  std::vector<std::string> told;
  // The toggle pointer is captured by value because the loop variable changes with each pass,
  // while the list is shared by reference.
  for (auto* tg : {easy, normal, t.get<pg::Toggle>("hardText")})
    tg->onChange.push_back([&, tg](bool on) { told.push_back(tg->gameObject().name + (on ? "+" : "-")); });
  EXPECT_FLOAT_EQ(t.find("normalText/Tick")->getComponent<pg::Sprite>()->alpha, 1);
  EXPECT_FLOAT_EQ(t.find("easyText/Tick")->getComponent<pg::Sprite>()->alpha, 0);

  ASSERT_TRUE(t.ui.tap("easyText"));
  EXPECT_TRUE(easy->value());
  EXPECT_FALSE(normal->value());
  // The toggle that goes off reports before the one that comes on, so a handler is not told of two
  // being on.
  EXPECT_EQ(told, (std::vector<std::string>{"normalText-", "easyText+"}));
  EXPECT_FLOAT_EQ(t.find("easyText/Tick")->getComponent<pg::Sprite>()->alpha, 1);
  ASSERT_TRUE(t.ui.tap("easyText"));  // the one that is on stays on
  EXPECT_TRUE(easy->value());
  EXPECT_EQ(told.size(), 2u);

  auto* sound = t.get<pg::Toggle>("soundToggle");
  ASSERT_TRUE(t.ui.tap("soundToggle"));
  ASSERT_TRUE(t.ui.tap("soundToggle"));
  EXPECT_FALSE(sound->value());
  sound->interactable = false;
  // The driver's tap returns false when the control cannot be used, so the result itself is the
  // check.
  EXPECT_FALSE(t.ui.tap("soundToggle"));
}

TEST(UiInputField, TypedTextIsValidAndCutToTheLimitInUtf16Units) {
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    pg::GameObject* o = ui_test::makeSprite(s, &root, "Player1_Username", {0, 0}, {400, 60});
    auto* field = o->addComponent<pg::InputField>();
    field->characterLimit = 16;
    field->label = s.create("Text", o)->addComponent<pg::Label>();
  });
  auto* field = t.get<pg::InputField>("Player1_Username");
  std::vector<std::string> submitted;
  field->onSubmit.push_back([&](const std::string& v) { submitted.push_back(v); });

  // Text typed without focus is dropped, not saved up for the field that gains focus next.
  t.input().typeText("ignored");  // not focused yet
  t.game.frames(1);
  EXPECT_EQ(field->value(), "");
  ASSERT_TRUE(t.ui.tap("Player1_Username"));
  EXPECT_TRUE(field->isFocused());
  // The literal is split before the "e" because a hex escape takes in as many hex digits as
  // follow, and "e" is one of them.
  t.input().typeText("Ay\xC5\x9F" "e\n");  // "Ayşe" and a stray newline
  t.game.frames(1);
  EXPECT_EQ(field->value(), "Ay\xC5\x9F" "e");
  EXPECT_EQ(t.ui.labelText("Player1_Username"), "Ay\xC5\x9F" "e");

  t.input().pressKey(pg::Key::Backspace);
  t.game.frames(1);
  // Released between the presses so that the second counts as a new press. The first removes "e",
  // the second the letter before it.
  t.input().releaseKey(pg::Key::Backspace);
  t.input().pressKey(pg::Key::Backspace);
  t.game.frames(1);
  EXPECT_EQ(field->value(), "Ay");  // the two-byte letter went whole

  // Each emoji is two UTF-16 units: 2 + 6 x 2 = 14, the seventh would make 16, the eighth 18.
  std::string eightEmoji;
  for (int i = 0; i < 8; ++i) eightEmoji += "\xF0\x9F\x98\x80";
  t.input().typeText(eightEmoji);
  t.game.frames(1);
  EXPECT_EQ(pg::text::utf16Length(field->value()), 16);
  // Two one-byte letters and seven four-byte emoji make 30 bytes, so the text was cut between
  // characters and not inside one.
  EXPECT_EQ(field->value().size(), 2u + 7 * 4);

  // Invalid bytes from code become replacement characters, never broken text.
  field->characterLimit = 0;
  // A limit of 0 leaves the text uncut. FF cannot occur in UTF-8 and C3 lacks its second byte, so
  // each becomes one replacement character of three bytes.
  field->setValue("ok\xFF\xC3");
  EXPECT_EQ(field->value(), "ok\xEF\xBF\xBD\xEF\xBF\xBD");

  t.input().pressKey(pg::Key::Return);
  t.game.frames(1);
  // One entry only: the newline typed earlier was removed from the text and did not submit it.
  EXPECT_EQ(submitted, (std::vector<std::string>{field->value()}));

  // A tap elsewhere leaves the field.
  t.input().touchDown(9, {5, 5});
  t.input().touchUp(9, {5, 5});
  t.game.frames(1);
  EXPECT_FALSE(field->isFocused());
}
