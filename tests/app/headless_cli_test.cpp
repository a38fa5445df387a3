#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/Run.h"
#include "tests/support/TestGame.h"

namespace {

struct Result {
  int exitCode;
  std::string out;
};

Result runGame(const std::string& args) {
  std::string cmd = std::string(PG_PARTYGAME_EXE) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  Result r{-1, {}};
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string lastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  auto nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

}  // namespace

TEST(AppHeadless, PlaysASceneByNameOrSlotAndPrintsOneJsonLine) {
  testing_support::TempDir dir;
  std::string prefs = dir.file("p.json");
  for (std::string scene : {"_234Players_Map_2_Combat", "11"}) {
    auto r = runGame("--headless --scene " + scene + " --players 3 --seconds 2 --dump-prefs --prefs " + prefs);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto j = nlohmann::json::parse(lastLine(r.out), nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out;
    EXPECT_EQ(j["scene"], "_234Players_Map_2_Combat");
    EXPECT_GE(j["scaledSeconds"].get<double>(), 2.0);
    EXPECT_GT(j["frames"].get<int>(), 0);
    EXPECT_EQ(j["prefs"]["gameType"], "_234Players_Map_2_Combat");
    EXPECT_EQ(j["prefs"]["playerCount"], 3);
  }
}

TEST(AppHeadless, UnknownSceneOrBadOptionIsAClearErrorNotACrash) {
  auto r = runGame("--headless --scene NoSuchMap --seconds 1 --prefs /dev/null/x");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("unknown scene: NoSuchMap"), std::string::npos) << r.out;
  r = runGame("--headless --scene 99");
  EXPECT_EQ(r.exitCode, 2);
  r = runGame("--players 9");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("--players takes 1 to 4"), std::string::npos);
  r = runGame("--bogus");
  EXPECT_EQ(r.exitCode, 2);
}

TEST(AppOptions, SettingsComeFromFileAndCommandLine) {
  testing_support::TempDir dir;
  std::string file = dir.file("settings.txt");
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fputs("# backend\nbackendRoot = https://example.invalid/a#b\ntestMode=1\n", f);
    std::fclose(f);
  }
  std::string error;
  auto o = game::parseOptions({"--headless", "--settings", file, "--set", "testMode=0", "--prefs", dir.file("p.json")},
                              error);
  ASSERT_TRUE(o) << error;
  auto engine = game::makeEngine(*o, true);
  EXPECT_EQ(engine->settings().get("backendRoot"), "https://example.invalid/a#b");
  // The command line wins over the file; test switches stay off unless set.
  EXPECT_FALSE(engine->settings().getBool("testMode"));
  EXPECT_FALSE(engine->settings().getBool("testMarketMode"));
}
