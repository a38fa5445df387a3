/*
 * Puts the engine's Device service through its public calls and checks both what it accepts and
 * what it turns down. A headless game keeps opened links and vibration lengths in lists that the
 * tests read back, while an engine with headless off starts a real opener program or calls a
 * rumble hook. Refusals are seen through return values, through those lists and through a log
 * capture that must exist before the call it watches. Settings for the opener, platform and
 * language are changed on a running engine, and the next call has to follow them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "tests/support/TestGame.h"

using testing_support::bareOptions;
using testing_support::TempDir;
using testing_support::TestGame;

namespace {

TEST(Device, OpenUrlTakesOnlyWebLinks) {
  TestGame game(bareOptions());
  auto& device = game.engine().service<pg::Device>();
  const char* refused[] = {
      "file:///etc/passwd",
      "javascript:alert(document.cookie)",
      "JavaScript://%0aalert(1)",
      "data:text/html,<script>alert(1)</script>",
      "ftp://example.com/file",
      "mailto:someone@example.com",
      "intent://scan/#Intent;scheme=zxing;end",
      "example.com",
      "",
      "http://",
      "https:///path-without-host",
      "https://example.com/a b",
      "https://example.com/\n--new-window",
      "-https://example.com",
      " https://example.com",
  };
  for (const char* url : refused) {
    // A new capture for each link makes every refusal log its own message; one capture around the
    // loop would let the first message pass for all the rest.
    pg::Log::Capture log;
    EXPECT_FALSE(device.openUrl(url)) << url;
    EXPECT_TRUE(log.contains("refused")) << url;
  }
  EXPECT_TRUE(device.openedUrls().empty());

  // Accepted links are kept character for character: the %20 is not decoded, and an upper-case
  // scheme passes without being rewritten.
  EXPECT_TRUE(device.openUrl("https://example.com/privacy?lang=en&x=%20"));
  EXPECT_TRUE(device.openUrl("HTTP://Example.com/store"));
  EXPECT_EQ(device.openedUrls(),
            (std::vector<std::string>{"https://example.com/privacy?lang=en&x=%20", "HTTP://Example.com/store"}));
}

TEST(Device, TheWindowBuildStartsTheOpenerWithTheLinkAsOneArgument) {
  TempDir dir;
  const std::string script = dir.file("opener.sh");
  const std::string out = dir.file("seen.txt");
  const std::string marker = dir.file("injected");
  {
    std::ofstream f(script);
    // The script writes to a .tmp file and then renames it, so the awaited file appears only once
    // it is complete. printf '%s' adds no newline, which lets the text be compared exactly with
    // the link.
    f << "#!/bin/sh\nprintf '%s' \"$1\" > '" << out << ".tmp' && mv '" << out << ".tmp' '" << out << "'\n";
  }
  ::chmod(script.c_str(), 0755);

  pg::EngineConfig config;
  config.headless = false;
  pg::Engine engine(config);
  engine.settings().set("device.opener", script);
  auto& device = engine.service<pg::Device>();
  // Characters a shell would act on; they must arrive as text.
  const std::string link = "https://example.com/a?b=1&c=$(touch${IFS}" + marker + ");touch${IFS}" + marker + "|'\"`x`";
  ASSERT_TRUE(device.openUrl(link));
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The opener runs as its own process, so its output arrives some time after openUrl returns. The
  // loop keeps stepping the engine and gives up after five seconds.
  while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < end) {
    engine.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(std::filesystem::exists(out));
  std::ifstream in(out);
  std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, link);
  // Had a shell expanded the link, one of its touch commands would have created this file.
  EXPECT_FALSE(std::filesystem::exists(marker));

  pg::Log::Capture log;
  engine.settings().set("device.opener", dir.file("no-such-program"));
  EXPECT_FALSE(device.openUrl("https://example.com/"));
  EXPECT_TRUE(log.contains("could not start"));
}

TEST(Device, VibrationIsRecordedHeadlessAndBadLengthsAreRefused) {
  TestGame game(bareOptions());
  auto& device = game.engine().service<pg::Device>();
  pg::Log::Capture log;
  device.vibrate(10);
  device.vibrate(0);  // no pulse, nothing to say
  // Neither a valid length nor zero may log, and this has to be checked before the bad lengths
  // below add their lines.
  EXPECT_TRUE(log.lines().empty());
  device.vibrate(-5);
  device.vibrate(60000);
  device.vibrate(50);
  // Zero is left out of the list along with the refused lengths, and the order of calls is kept.
  EXPECT_EQ(device.vibrations(), (std::vector<int>{10, 50}));
  EXPECT_TRUE(log.contains("-5"));
  EXPECT_TRUE(log.contains("60000"));
}

TEST(Device, TheWindowBuildRumblesThroughItsHook) {
  pg::EngineConfig config;
  config.headless = false;
  pg::Engine engine(config);
  auto& device = engine.service<pg::Device>();
  std::vector<int> rumbled;
  device.vibrate(20);  // no hook yet: nothing to do, nothing breaks
  device.setRumbleHook([&](int ms) { rumbled.push_back(ms); });
  device.vibrate(30);
  // The 20 sent before the hook was set is dropped, not saved up and replayed.
  EXPECT_EQ(rumbled, std::vector<int>{30});
}

TEST(Device, IdentityLanguageAwakeAndQuit) {
  TestGame game(bareOptions());
  auto& e = game.engine();
  auto& device = e.service<pg::Device>();
  EXPECT_EQ(device.platform(), pg::Platform::Desktop);
  const std::pair<const char*, pg::Platform> forced[] = {
      {"Android", pg::Platform::Android}, {"iOS", pg::Platform::IOS}, {"Desktop", pg::Platform::Desktop}};
  for (auto [name, p] : forced) {
    e.settings().set("device.platform", name);
    EXPECT_EQ(device.platform(), p);
    EXPECT_EQ(pg::platformName(p), name);
  }
  pg::Log::Capture log;
  e.settings().set("device.platform", "Windows Phone");
  // An unknown name reads as Desktop, and the log quotes the name so that a mistyped setting can
  // be found.
  EXPECT_EQ(device.platform(), pg::Platform::Desktop);
  EXPECT_TRUE(log.contains("Windows Phone"));

  EXPECT_EQ(device.language(), "English");  // the test game's setting
  e.settings().set("language", "Turkish");
  EXPECT_EQ(device.language(), "Turkish");

  EXPECT_FALSE(device.keepScreenAwake());
  device.setKeepScreenAwake(true);
  EXPECT_TRUE(device.keepScreenAwake());

  EXPECT_FALSE(e.quitRequested());
  // Quitting only raises a request on the engine; the call returns and the test goes on to read
  // it.
  device.quit();
  EXPECT_TRUE(e.quitRequested());
}

}  // namespace
