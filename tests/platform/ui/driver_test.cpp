/*
 * Checks the test driver itself: the text dump of the UI tree that other tests can compare
 * against, and the failures it raises when a label cannot be read. The dump is compared as one
 * whole string, so indentation, sibling order and number format are all part of what is fixed
 * here.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiTestScene.h"

using ui_test::UiScene;

TEST(UiDriverDump, ListsTheVisibleTreeInSiblingOrder) {
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    pg::GameObject* menu = s.create("HomeMenu", &root);
    // Only the panel is given this alpha, yet its children are listed with 0.50 too, so the dump
    // shows the inherited value.
    menu->addComponent<pg::Panel>()->alpha = 0.5f;
    ui_test::makeButton(s, menu, "StartButton", {0, 0}, {200, 80}, nullptr);
    s.create("Title", menu)->addComponent<pg::Label>("[ffcc00]Party[-]");
    pg::GameObject* settings = s.create("SettingsPanel", &root);
    settings->addComponent<pg::Panel>();
    s.create("HiddenChild", settings)->addComponent<pg::Label>("never listed");
    // An inactive object keeps its own line, but its children are left out, which is why
    // HiddenChild does not appear.
    settings->setActive(false);
    ui_test::makeSprite(s, &root, "soundToggle", {0, 0}, {50, 50})->addComponent<pg::Toggle>()->interactable = false;
    s.create("World object, not UI");
  });
  EXPECT_EQ(t.ui.dumpUi(),
            "UI Root [UIRoot]\n"
            "  HomeMenu [Panel] alpha=0.50\n"
            "    StartButton [Sprite Button] alpha=0.50 interactable\n"
            "    Title [Label] alpha=0.50 text=\"[ffcc00]Party[-]\"\n"
            "  SettingsPanel (inactive) [Panel] alpha=1.00\n"
            "  soundToggle [Sprite Toggle] alpha=1.00 not-interactable\n");
}

TEST(UiDriverDump, LabelReadsOfMissingObjectsFailTheTest) {
  UiScene t;
  // The macro expects the read to record a test failure with this text, and passes only then. A
  // misspelled name thus fails a test instead of reading as an empty label.
  EXPECT_NONFATAL_FAILURE(t.ui.labelText("NoSuchLabel"), "no object named 'NoSuchLabel'");
  EXPECT_NONFATAL_FAILURE(t.ui.labelText("UI Root"), "'UI Root' has no label");
}
