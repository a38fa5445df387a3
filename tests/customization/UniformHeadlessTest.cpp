// The lock flags across runs of the headless game, as a script sees them in
// the result line's preferences.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"
#include "customization/Customization.h"
#include "tests/support/TestGame.h"

namespace {

// partygame --headless --scene MainMenu --seconds S --prefs FILE --dump-prefs [more]
nlohmann::json playMenu(const std::string& prefs, double seconds, const std::vector<std::string>& more = {}) {
  // The run length travels as text like the other arguments, because the options come from the
  // same parser the command line would feed.
  std::vector<std::string> args = {"--headless", "--scene", "MainMenu", "--seconds", std::to_string(seconds),
                                   "--prefs", prefs, "--dump-prefs"};
  args.insert(args.end(), more.begin(), more.end());
  std::string error;
  auto options = game::parseOptions(args, error);
  EXPECT_TRUE(options) << error;
  if (!options) return {};
  std::ostringstream out, err;
  EXPECT_EQ(game::runHeadless(*options, out, err), 0) << err.str();
  // Parsing runs without exceptions, so bad output gives a discarded value. The caller then gets a
  // null JSON value, on which its key checks fail with a message instead of a throw.
  auto result = nlohmann::json::parse(out.str(), nullptr, false);
  EXPECT_FALSE(result.is_discarded()) << out.str();
  return result.is_discarded() ? nlohmann::json{} : result["prefs"];
}

// Edits the store between two runs. The file must already hold valid JSON from an earlier run,
// since reading an empty stream throws. The reading stream is a temporary that closes at the end
// of its statement, before the write truncates the file.
void addInts(const std::string& file, const nlohmann::json& ints) {
  nlohmann::json stored;
  std::ifstream(file) >> stored;
  for (auto& [key, value] : ints.items()) stored["ints"][key] = value;
  std::ofstream(file) << stored.dump();
}

}  // namespace

TEST(UniformLocksHeadless, AFirstRunSeedsTheKeysAndABoughtUniformStaysOpenInLaterRuns) {
  testing_support::TempDir dir;
  const std::string prefs = dir.file("p.json");
  auto first = playMenu(prefs, 1);
  for (int slot = 0; slot < 4; ++slot)
    for (int i = 0; i < 40; ++i) {
      const std::string key = game::Customization::lockKey(slot, i);
      ASSERT_TRUE(first.contains(key)) << key;
      EXPECT_EQ(first[key], i == 0 ? 0 : 1) << key;
    }
  EXPECT_EQ(first["FirstLogin"], 1);
  EXPECT_EQ(first["sira_customizePanel"], 0);

  // A returning player with gold buys uniform 1 for seat 1 by taps.
  addInts(prefs, {{"inFirstLanguageSelected", 1},
                  {"spcToCustNumExecuteFirstTimeClick_v196", 1},
                  {"currentGold_", 1000},
                  {"sonLevelDegeri", 20}});
  // The taps need their order and gaps: the screen opens at 0.5 s, the arrow moves seat 1 from
  // uniform 0 to 1 at 1.5 s, and the buy follows at 2 s, inside the 3 s run.
  auto second = playMenu(prefs, 3,
                         {"--tap", "customizeButton@0.5", "--tap", "bluepivotRight@1.5", "--tap",
                          "bluepivotBuyButton@2"});
  // Slot 0 paid, yet slot 3's key opens too: a purchase unlocks the uniform for the other seats.
  EXPECT_EQ(second["formalarLockStatusBluePivot1"], 0);
  EXPECT_EQ(second["formalarLockStatusRedGuard1"], 0);
  EXPECT_EQ(second["sira_bluepivot"], 1);
  EXPECT_LT(second["currentGold_"].get<int>(), 1000);

  // No taps here, so these values can come only from the file the second run left.
  auto third = playMenu(prefs, 1);
  EXPECT_EQ(third["formalarLockStatusBluePivot1"], 0);
  EXPECT_EQ(third["formalarLockStatusBluePivot2"], 1);
  EXPECT_EQ(third["sira_bluepivot"], 1);
  EXPECT_EQ(third["FirstLogin"], 1);
}

TEST(HatLocksHeadless, AFirstMenuStartWritesTheEightyHatKeys) {
  testing_support::TempDir dir;
  auto prefs = playMenu(dir.file("p.json"), 1);
  const char* words[] = {"BluePivot", "BlueGuard", "RedPivot", "RedGuard"};
  for (const char* word : words)
    for (int i = 0; i < 20; ++i) {
      // Four slots of twenty hats give the eighty keys; index 20 below must stay unwritten.
      const std::string key = std::string("sapkalarLockStatus") + word + std::to_string(i);
      ASSERT_TRUE(prefs.contains(key)) << key;
      EXPECT_EQ(prefs[key], i == 0 ? 0 : 1) << key;
    }
  EXPECT_FALSE(prefs.contains("sapkalarLockStatusBluePivot20"));
  EXPECT_EQ(prefs["FirstLogin_Hats"], 1);
}
