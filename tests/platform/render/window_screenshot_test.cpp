/*
 * Runs the built game as a separate process and judges it by its exit code, its printed text and
 * the picture it saves. The picture test then loads the same scene headless inside the test and
 * uses its camera and label to find which pixels to look at, so both must use the same screen
 * size. Tests that open a window need xvfb-run and are skipped without it, while the test for a
 * missing display runs anywhere.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "platform/web/Image.h"
#include "scenes/RenderTestScene.h"
#include "tests/support/TestGame.h"

namespace {

// An exit code of -1 means that the command did not start or did not end by itself. Death by a
// signal is marked separately.
struct Result {
  int exitCode = -1;
  bool crashed = false;
  std::string out;
};

Result run(const std::string& command) {
  Result r;
  // The shell joins the error stream to the output, so messages from both end up in one text.
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  // pclose waits for the child and returns a wait status, not an exit code. The W macros take it
  // apart.
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.crashed = WIFSIGNALED(status);
  return r;
}

// Two tests starting virtual servers at once may pick the same display
// number; the loser's server fails to start, and a second try gets another.
Result runUnderXvfb(const std::string& command) {
  Result r;
  // Only the two messages about a failed server start lead to another try. Any other failure is
  // returned at once, so a fault in the game is not hidden by repetition.
  for (int attempt = 0; attempt < 3; ++attempt) {
    r = run(command);
    if (r.out.find("Xvfb failed to start") == std::string::npos &&
        r.out.find("Server is already active for display") == std::string::npos)
      break;
  }
  return r;
}

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// The partygame window under a virtual X server with Mesa's software renderer.
std::string underXvfb(const std::string& args) {
  // The -a option looks for a free display number, and the virtual screen is large enough for the
  // 1280 by 720 window. The variables after env reach the game but not this test process.
  return "xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy " +
         std::string(PG_PARTYGAME_EXE) + " " + args;
}

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(pg::Image img) : img_(std::move(img)) {}
  int width() const { return img_.width; }
  int height() const { return img_.height; }
  // At a screen point (pixels from the bottom-left, as cameras and widgets use).
  Rgb atScreen(float x, float y) const {
    // Image rows run from the top while screen y runs from the bottom. In a picture 720 high, y =
    // 0 is row 719.
    int px = static_cast<int>(x), py = img_.height - 1 - static_cast<int>(y);
    // A point outside the picture reads the nearest edge pixel instead of memory outside the
    // buffer.
    px = std::clamp(px, 0, img_.width - 1);
    py = std::clamp(py, 0, img_.height - 1);
    // Pixels take four bytes, row after row. The fourth, alpha, is left out of the result.
    const uint8_t* p = &img_.rgba[(static_cast<size_t>(py) * img_.width + px) * 4];
    return {p[0], p[1], p[2]};
  }
  // Counts matching pixels by sampling at their centres. The upper edges are excluded, so a range
  // from 10 to 20 covers ten columns.
  template <class Pred>
  int countIn(const pg::Rect& r, Pred pred) const {
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) n += pred(atScreen(x + 0.5f, y + 0.5f));
    return n;
  }

 private:
  pg::Image img_;
};

// The limits are loose because lighting and smoothed letter edges shift the colours. Yellow needs
// blue below 110 and white needs it above 215, so no pixel counts as both.
bool red(Rgb c) { return c.r > 120 && c.g < 60 && c.b < 60; }
bool yellow(Rgb c) { return c.r > 200 && c.g > 160 && c.b < 110; }
bool white(Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }

TEST(RenderWindow, ScreenshotShowsTheRedBoxWhereItProjectsAndTheButtonsLabel) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  testing_support::TempDir dir;
  std::string png = dir.file("shot.png");
  // Saved preferences go to the temporary folder, which keeps the run apart from the settings of
  // whoever runs the tests.
  auto r = runUnderXvfb(underXvfb("--screenshot " + png + " --after 0.5 --scene " + scenes::render_test::kTestScene +
                         " --prefs " + dir.file("prefs.json")));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::ifstream f(png, std::ios::binary);
  ASSERT_TRUE(f.good()) << "no picture at " << png << "\n" << r.out;
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string error;
  auto img = pg::decodeImage(bytes, &error);
  ASSERT_TRUE(img.has_value()) << error;
  Picture pic(std::move(*img));
  ASSERT_EQ(pic.width(), 1280);
  ASSERT_EQ(pic.height(), 720);

  // Where things are, from the same scene headless at the same screen size.
  testing_support::TestGame game;
  game.load(scenes::render_test::kTestScene);
  game.frames(1);
  pg::Camera* cam = pg::Camera::main(game.scene());
  ASSERT_NE(cam, nullptr);
  pg::GameObject* box = game.find(scenes::render_test::kBox);
  ASSERT_NE(box, nullptr);
  pg::Vec3 centre = cam->worldToScreenPoint(box->transform().position());
  // Offsets of -6, -3, 0, 3 and 6 in both directions give 25 samples, and one wrong pixel among
  // them fails the test.
  int redAround = 0;
  for (int dy = -6; dy <= 6; dy += 3)
    for (int dx = -6; dx <= 6; dx += 3) redAround += red(pic.atScreen(centre.x + dx, centre.y + dy));
  EXPECT_EQ(redAround, 25) << "the box's middle is not red";
  // Beside the box, on the floor, there is no red.
  pg::Vec3 floor = cam->worldToScreenPoint({-4, 0, -2});
  Rgb f0 = pic.atScreen(floor.x, floor.y);
  EXPECT_FALSE(red(f0));
  // Grey has nearly equal red and blue, whatever its brightness.
  EXPECT_LT(std::abs(f0.r - f0.b), 40) << "the floor is grey";

  pg::GameObject* labelObject = game.find(scenes::render_test::kButtonLabel);
  ASSERT_NE(labelObject, nullptr);
  auto* label = labelObject->getComponent<pg::Label>();
  ASSERT_NE(label, nullptr);
  pg::Rect area = label->screenRect();
  // An empty area would count no pixels and look like missing colours, so it is ruled out first.
  ASSERT_FALSE(area.empty());
  // "[ffcc00]PLAY[-] NOW": yellow letters and white letters on the blue button.
  EXPECT_GT(pic.countIn(area, yellow), 150) << "the yellow run of the label is missing";
  EXPECT_GT(pic.countIn(area, white), 150) << "the white run of the label is missing";
}

TEST(RenderWindow, AScreenshotThatCannotBeWrittenIsAnErrorNotACrash) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  testing_support::TempDir dir;
  auto r = runUnderXvfb(underXvfb("--screenshot " + dir.file("no/such/folder/shot.png") + " --after 0 --scene " +
                         scenes::render_test::kTestScene + " --prefs " + dir.file("prefs.json")));
  EXPECT_FALSE(r.crashed) << r.out;
  // The code is also nonzero after a signal, so this check means a reported error only together
  // with the one above.
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("no screenshot written"), std::string::npos) << r.out;
}

// No display variable, or one that names no running display (where SDL would
// quietly draw off screen and nobody would see the game).
TEST(RenderNoDisplay, SaysSoAndPointsToHeadlessInsteadOfCrashing) {
  testing_support::TempDir dir;
  for (const std::string& env : std::vector<std::string>{"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                          "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4711 XDG_RUNTIME_DIR=" + dir.path()}) {
    // SDL_VIDEODRIVER is cleared in both cases so that a value from the outside cannot choose a
    // driver. The second case also moves the runtime folder, where a Wayland socket would be
    // looked up, to the temporary one.
    auto r = run(env + " SDL_AUDIODRIVER=dummy " + std::string(PG_PARTYGAME_EXE) + " --prefs " + dir.file("prefs.json"));
    EXPECT_FALSE(r.crashed) << env << "\n" << r.out;
    EXPECT_EQ(r.exitCode, 1) << env << "\n" << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << env << "\n" << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
  }
}

}  // namespace
