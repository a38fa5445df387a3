/*
 * Covers the choice of language, the text tables and the labels that show them. The language comes
 * from a setting unless setLanguage() overrides it, and get() looks a key up in that language,
 * then in English, then settles for the default or the key itself. Labels with a localization key
 * copy the text in when they are enabled and when the language changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "tests/platform/ui/UiTestScene.h"

using ui_test::UiScene;

TEST(UiLocalization, TheLanguageComesFromTheSettingInAnyOfItsForms) {
  // Pairs a raw setting with the language it should give. Codes lose their region and encoding,
  // names match whatever their case and surrounding spaces, and a value that is not recognised
  // comes back as it was.
  struct Case {
    const char* setting;
    const char* language;
  };
  const Case cases[] = {
      {"English", "English"},   {"en", "English"},        {"en_US.UTF-8", "English"}, {"tr", "Turkish"},
      {"Turkish", "Turkish"},   {"tr_TR.UTF-8", "Turkish"}, {"de-DE", "German"},      {"nl", "Dutch"},
      {"fr_FR", "French"},      {"es", "Spanish"},        {"pt_BR.UTF-8", "Portuguese"}, {"ru", "Russian"},
      {"it", "Italian"},        {"zh_CN.UTF-8", "Chinese"}, {"ChineseSimplified", "Chinese"}, {"ko_KR", "Korean"},
      {"ar", "Arabic"},         {"id_ID", "Indonesian"},  {"in", "Indonesian"},     {"vi", "Vietnamese"},
      {"ja_JP.UTF-8", "Japanese"}, {" japanese ", "Japanese"}, {"Klingon", "Klingon"}, {"C.UTF-8", "C.UTF-8"},
      {"", ""},
  };
  testing_support::TestGame game(testing_support::bareOptions());
  auto& loc = pg::Localization::of(game.engine());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // The same object serves all the cases, so a changed setting has to be picked up without a
    // reload.
    game.engine().settings().set("language", c.setting);
    EXPECT_EQ(loc.systemLanguage(), c.language);
    EXPECT_EQ(loc.language(), c.language);
  }
  // The override wins in language(), while systemLanguage() goes on reporting the setting as the
  // last case left it. Clearing the override brings the setting back.
  loc.setLanguage("tr");
  EXPECT_EQ(loc.language(), "Turkish");
  EXPECT_EQ(loc.systemLanguage(), "");
  loc.clearLanguage();
  EXPECT_EQ(loc.language(), "");
}

TEST(UiLocalization, LookupsFallBackToEnglishThenToTheDefaultOrTheKey) {
  testing_support::TestGame game(testing_support::bareOptions());
  auto& loc = pg::Localization::of(game.engine());
  // Three rows count. The one without a key and the one with more fields than the header are
  // skipped. Doubled quotes inside a quoted field stand for one, and the two characters \n in a
  // field become a line break.
  int rows = loc.loadCsv(
      "KEY,English,Turkish\n"
      "play,Play,Oyna\n"
      "\"quit_q\",\"Quit, really?\",\"\"\"Çık\"\" mı?\"\n"
      "two_lines,First\\nSecond\n"
      ",orphan\n"
      "too_many,a,b,c\n");
  EXPECT_EQ(rows, 3);
  game.engine().settings().set("language", "tr_TR.UTF-8");
  EXPECT_EQ(loc.get("play"), "Oyna");
  EXPECT_EQ(loc.get("quit_q"), "\"Çık\" mı?");
  EXPECT_EQ(loc.get("two_lines"), "First\nSecond");  // no Turkish entry: English
  EXPECT_EQ(loc.get("missing"), "missing");
  EXPECT_EQ(loc.get("missing", "Default"), "Default");
  EXPECT_FALSE(loc.has("too_many"));

  game.engine().settings().set("language", "Klingon");
  // No table has this language, so the English text is used.
  EXPECT_EQ(loc.get("quit_q"), "Quit, really?");
  EXPECT_EQ(loc.get("Turkish", "play", "?"), "Oyna");
  // Naming the language in the call turns the English fallback off: a miss goes straight to the
  // default.
  EXPECT_EQ(loc.get("Klingon", "play", "?"), "?");

  pg::Log::Capture log;
  EXPECT_EQ(loc.loadCsv("\"unclosed,header\n"), 0);
  EXPECT_TRUE(log.contains("no header row"));
}

TEST(UiLocalization, LabelsFetchTheirTextOnEnableAndWhenTheLanguageChanges) {
  UiScene t([](pg::Scene& s, pg::GameObject& root) {
    // The tables are filled before the labels are made, so their first fetch can find the text.
    auto& loc = pg::Localization::of(s.engine());
    loc.set("English", "settings_title", "Settings");
    loc.set("German", "settings_title", "Einstellungen");
    auto* title = s.create("SettingsTitle", &root)->addComponent<pg::Label>("(scene text)");
    title->localizationKey = "settings_title";
    auto* other = s.create("UnknownKeyLabel", &root)->addComponent<pg::Label>("Kept");
    other->localizationKey = "not_in_any_table";
  });
  EXPECT_EQ(t.ui.labelText("SettingsTitle"), "Settings");
  // Unlike get(), a label with an unknown key keeps its own text and does not show the key.
  EXPECT_EQ(t.ui.labelText("UnknownKeyLabel"), "Kept");

  auto& loc = pg::Localization::of(t.game.engine());
  loc.setLanguage("German");
  // No frame has run since the change: active labels are updated inside setLanguage().
  EXPECT_EQ(t.ui.labelText("SettingsTitle"), "Einstellungen");

  // An inactive label refetches when it is shown again.
  t.find("SettingsTitle")->setActive(false);
  loc.setLanguage("en");
  // Overwritten so that "Settings" can only come from the fetch on enabling.
  t.get<pg::Label>("SettingsTitle")->text = "stale";
  t.find("SettingsTitle")->setActive(true);
  EXPECT_EQ(t.ui.labelText("SettingsTitle"), "Settings");
}
