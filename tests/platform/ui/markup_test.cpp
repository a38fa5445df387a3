/*
 * Tests the colour markup in label text, first in the parser and then through labels.
 * parseMarkup() turns text into runs of one colour each and says whether the tags balance,
 * stripMarkup() gives the text a reader sees, and escapeMarkup() protects text that must not be
 * read as tags. If the tags don't balance, none of them is applied.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {

// The colour of untagged text. The raw label below expects it too, since white is a label's colour
// until one is set.
const pg::Color kBase = pg::Color::white();
const pg::Color kGold = pg::Color::rgb255(0xff, 0xcc, 0x00);
const pg::Color kRed = pg::Color::rgb255(0xff, 0, 0);
const pg::Color kGreen = pg::Color::rgb255(0, 0xff, 0);

// One input with its expected outcome: runs and valid are for parseMarkup(), and shown is for
// stripMarkup().
struct MarkupCase {
  const char* text;
  std::vector<pg::TextRun> runs;
  bool valid;
  const char* shown;
};

}  // namespace

TEST(UiMarkup, ColourTagsBecomeRunsAndUnbalancedTextShowsAsTyped) {
  // Tags nest, and [-] returns to the enclosing colour, so in the third case c is red again after
  // the green b. Neighbouring runs of equal colour are joined, which makes A and B one run. Eight
  // digits add alpha: 80 in hex is 128.
  const std::vector<MarkupCase> cases = {
      {"[ffcc00]250[-] gold", {{"250", kGold}, {" gold", kBase}}, true, "250 gold"},
      {"[FFcc00]A[-][ffCC00]B[-]", {{"AB", kGold}}, true, "AB"},
      {"[ff0000]a[00ff00]b[-]c[-]d", {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", kBase}}, true, "abcd"},
      {"[ff000080]half[-]", {{"half", pg::Color::rgb255(255, 0, 0, 128)}}, true, "half"},
      {"no tags", {{"no tags", kBase}}, true, "no tags"},
      {"", {}, true, ""},
      // Brackets that are no colour tag are text.
      {"[12] points [ff00zz]x [fff] [", {{"[12] points [ff00zz]x [fff] [", kBase}}, true, "[12] points [ff00zz]x [fff] ["},
      {"[ff0000][12][-]", {{"[12]", kRed}}, true, "[12]"},
      // Unbalanced: shown as typed in the base colour.
      {"[ff0000]never closed", {{"[ff0000]never closed", kBase}}, false, "[ff0000]never closed"},
      {"stray [-] close", {{"stray [-] close", kBase}}, false, "stray [-] close"},
      {"[ff0000]a[-][-]", {{"[ff0000]a[-][-]", kBase}}, false, "[ff0000]a[-][-]"},
      {"[ff0000]a[00ff00]b[-]", {{"[ff0000]a[00ff00]b[-]", kBase}}, false, "[ff0000]a[00ff00]b[-]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    pg::MarkupResult r = pg::parseMarkup(c.text, kBase);
    EXPECT_EQ(r.valid, c.valid);
    EXPECT_EQ(r.runs, c.runs);
    // Stripping has to agree with parsing: unbalanced text keeps its tags here as well.
    EXPECT_EQ(pg::stripMarkup(c.text), c.shown);
  }
}

TEST(UiMarkup, LabelsDrawRunsInTheirColourAndCanTurnMarkupOff) {
  ui_test::UiScene t([](pg::Scene& s, pg::GameObject& root) {
    auto* l = s.create("GoldLabel", &root)->addComponent<pg::Label>("You won [ffcc00]25[-]!");
    // Black instead of the default, to show that untagged runs take the label's colour.
    l->color = pg::Color::black();
    auto* raw = s.create("RawLabel", &root)->addComponent<pg::Label>("[ffcc00]25[-]");
    raw->markup = false;
  });
  auto* label = t.get<pg::Label>("GoldLabel");
  std::vector<pg::TextRun> expected = {{"You won ", pg::Color::black()}, {"25", kGold}, {"!", pg::Color::black()}};
  EXPECT_EQ(label->runs(), expected);
  EXPECT_EQ(label->plainText(), "You won 25!");
  // labelText() returns the text as it was set, tags included, and labelPlainText() what is left
  // on screen.
  EXPECT_EQ(t.ui.labelText("GoldLabel"), "You won [ffcc00]25[-]!");
  EXPECT_EQ(t.ui.labelPlainText("GoldLabel"), "You won 25!");

  auto* raw = t.get<pg::Label>("RawLabel");
  // With markup off, the text stays one run, even though its tags balance.
  EXPECT_EQ(raw->runs(), (std::vector<pg::TextRun>{{"[ffcc00]25[-]", kBase}}));
  EXPECT_EQ(raw->plainText(), "[ffcc00]25[-]");
}

TEST(Markup, EscapedTextShowsAsTypedInsideColouredText) {
  // Holds tags of its own, one of them left open. Unescaped inside the green pair there would be
  // three openings and two closings, and the whole text would be invalid.
  const std::string remote = "[ff0000]x[-] [00ff00]y";
  const std::string shown = "[00ff00]" + pg::escapeMarkup(remote) + "[-]";
  auto r = pg::parseMarkup(shown);
  // Both assertions guard the index into runs below.
  ASSERT_TRUE(r.valid);
  ASSERT_EQ(r.runs.size(), 1u) << "one green run: the escaped tags are text";
  EXPECT_EQ(r.runs[0].text, remote);
  // Escaping leaves no trace once stripped, even around a bracket that opens no tag.
  EXPECT_EQ(pg::stripMarkup(pg::escapeMarkup("a[b")), "a[b");
}
