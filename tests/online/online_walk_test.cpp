// A ladder match of the classic game played from its menu to the end and
// back by taps and typing alone, against the local ladder server run as its
// own process (only its HTTP interface is used): connect, register, enter
// room 1, play the match out, leave from the end panel.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/input/Input.h"
#include "tests/online/OnlineFixture.h"
#include "tests/support/UiDriver.h"

namespace {

using online_test::OnlineScene;
using testing_support::UiDriver;

// A port nothing listens on now.
int freePort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  if (s >= 0) ::close(s);
  return port;
}

// `partygame --ladder-server` on its own port, stopped with the test.
struct LadderProcess {
  pid_t pid = -1;
  int port = 0;
  testing_support::TempDir dir;
  bool start() {
    port = freePort();
    if (port <= 0) return false;
    int out[2];
    if (::pipe(out) != 0) return false;
    const std::string portText = std::to_string(port), data = dir.file("ladder.db");
    pid = ::fork();
    if (pid == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::execl(PG_PARTYGAME_EXE, PG_PARTYGAME_EXE, "--ladder-server", "--port", portText.c_str(), "--data",
              data.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // Ready once it says where it listens.
    FILE* f = ::fdopen(out[0], "r");
    char line[512];
    const bool ready = f && std::fgets(line, sizeof line, f) && std::string(line).find("ladder server on") == 0;
    if (f) std::fclose(f);
    return ready;
  }
  ~LadderProcess() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

struct ClassicOnlineLongRun : OnlineScene {
  LadderProcess ladder;
  bool matchRunning() { return main()._1player && game.prefs().getInt("isMultiplayer_") == 1; }
};

}  // namespace

TEST_F(ClassicOnlineLongRun, FromTheMenuThroughRegistrationAndARoomOneMatchToTheEndAndBack) {
  ASSERT_TRUE(ladder.start());
  useRoot("http://127.0.0.1:" + std::to_string(ladder.port) + "/", false);
  auto& p = game.prefs();
  p.setInt("currentGold_", 500);
  load();
  UiDriver ui(game);
  ASSERT_NO_FATAL_FAILURE(openOnline());
  ASSERT_TRUE(until([&] { return main().firstRegistertoMultiplayer; })) << "the registration screen opens";
  game.realSeconds(1.0);
  // With the daily reward closed early, the promotion may come up first; a person closes it.
  if (game.scene().find("AdsUnitInGamePanel")) {
    ASSERT_TRUE(ui.tap("AdsUnitInGameCloseButton"));
    game.realSeconds(0.5);
  }
  ASSERT_TRUE(ui.tap("nicknameField"));
  pg::Input::of(game.engine()).typeText("Walker");
  game.frames(2);
  ASSERT_TRUE(ui.tap("okButtonGreen"));
  ASSERT_TRUE(until([&] { return main().multiplayerOpenFlag && settled(); }, 20)) << "registered: the online menu";
  const std::string me = p.getString("myUserID");
  ASSERT_FALSE(me.empty());
  EXPECT_EQ(p.getString("myUserNickName"), "Walker");
  ASSERT_TRUE(until([&] { return settled() && text(api().myWinCount) == "WIN: [ffcc00]0[-]"; }, 30))
      << "a new player's record: " << text(api().myWinCount);

  game.realSeconds(0.5);
  ASSERT_TRUE(ui.tap("findMatchButton"));
  ASSERT_TRUE(until([&] { return settled(); }));
  game.realSeconds(0.5);
  ASSERT_TRUE(ui.tap("mpRoom1Button"));
  ASSERT_TRUE(until([&] { return matchRunning(); }, 30)) << "an opponent drawn and the match started";
  EXPECT_EQ(p.getInt("currentGold_"), 400) << "room 1 costs 100";
  EXPECT_EQ(p.getString("lastJoinedRoomId"), "1");

  // The person kicks now and then, as one at the window does, with the key of
  // either side (the ladder draws theirs): an idle side can leave the ball at
  // rest in its own box, where nothing pushes it on, and that match never ends.
  auto& input = pg::Input::of(game.engine());
  int frame = 0;
  const bool ended = until([&] {
    const int beat = frame++ % 120;
    for (pg::Key key : {pg::Key::LeftShift, pg::Key::RightShift}) {
      if (beat == 0) input.pressKey(key);
      if (beat == 18) input.releaseKey(key);
    }
    return main().MultiEndGamePanel && main().MultiEndGamePanel->activeSelf();
  }, 60 * 15);
  input.releaseAll();
  ASSERT_TRUE(ended) << "the match never ended";
  ASSERT_TRUE(until([&] { return settled(); }));
  game.realSeconds(1.0);
  ASSERT_TRUE(ui.tap("MultiEndsOutButton"));
  ASSERT_TRUE(until([&] { return !main().MultiEndGamePanel->activeSelf(); }, 20));
  EXPECT_EQ(p.getInt("isMultiplayer_"), 0);
  // Leaving connects again and opens the online menu.
  EXPECT_TRUE(until([&] { return main().multiplayerOpenFlag && settled(); }, 20)) << "not back in the online menu";
  // The ladder took the result: one game on the person's record (a new player's score of 0 stays 0 after a loss).
  auto record = [&] { return text(api().myWinCount) + " " + text(api().myLossCount); };
  EXPECT_TRUE(until([&] {
    return settled() && (record() == "WIN: [ffcc00]1[-] LOSS: [ffcc00]0[-]" || record() == "WIN: [ffcc00]0[-] LOSS: [ffcc00]1[-]");
  }, 30)) << record();
}
