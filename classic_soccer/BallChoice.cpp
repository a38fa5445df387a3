/*
 * Keeps two stored numbers, the ball being browsed and the ball taken, and turns them into what
 * the ball screen and the match ball show. Browsing moves the first number and redraws the screen;
 * selecting copies it over the second, dresses the match ball and returns to the menu. The covers
 * are painted once at start, in the order of the ball list, so one index serves both lists. Stored
 * numbers pass through ballOf before they index anything.
 */
#include "classic_soccer/BallChoice.h"

#include <string>

#include "classic_soccer/MainMenuScript.h"
#include "menu/MenuWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

constexpr const char* kTakenKey = "sira_selectBall";
constexpr const char* kBrowsedKey = "sira_selectBall2";
constexpr float kScreenFade = 0.1f;

// A ball's cover, wrapped round the sphere: rows of patches, each row set off
// by half a patch from the one above, on the body colour.
std::shared_ptr<pg::Texture2D> ballCover(const BallChoice::Ball& b) {
  // The width holds 32 / 4 = 8 patches, an even number, so the alternation carries on unbroken
  // where the cover meets itself.
  constexpr int kWidth = 32, kHeight = 16, kPatch = 4;
  auto t = std::make_shared<pg::Texture2D>(kWidth, kHeight, b.body);
  t->filterMode = pg::TextureFilter::Point;
  t->wrapMode = pg::TextureWrap::Repeat;  // the cover closes round the ball
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int row = y / kPatch;
      // Odd rows shift by one patch width, which swaps patch and gap. At x = 5, y = 5 the row is 1
      // and the column (5 + 4) / 4 = 2, even and off the seam, so the pixel is painted.
      const int column = (x + (row % 2) * kPatch) / kPatch;
      const bool inner = x % kPatch != 0 && y % kPatch != 0;  // a seam of body colour round each patch
      if (column % 2 == 0 && inner) t->setPixel(x, y, b.patches);
    }
  t->apply();
  return t;
}

}  // namespace

// Coroutines are started by name, as closeBallScreen does with "hideScreenLater", so an entry's
// text must match the string passed to startCoroutine.
const pg::RoutineTable* BallChoice::routineTable() const {
  using B = BallChoice;
  static const pg::RoutineTable table{
      pg::entry("nextBall", &B::nextBall),
      pg::entry("prevBall", &B::prevBall),
      pg::entry("selectBall", &B::selectBall),
      pg::entry("ballBack", &B::ballBack),
      pg::entry("closeBallScreen", &B::closeBallScreen),
      pg::entry("showBrowsedBall", &B::showBrowsedBall),
      pg::entry("hideScreenLater", &B::hideScreenLater),
  };
  return &table;
}

// An empty list also gives 0, which is no valid index then, so callers that index the list check
// for empty first.
int BallChoice::ballOf(int stored) const {
  return stored >= 0 && stored < static_cast<int>(balls.size()) ? stored : 0;
}

void BallChoice::start() {
  // The covers must exist before dressMatchBall runs, since it picks one by index.
  for (const Ball& b : balls) looks_.push_back(ballCover(b));
  dressMatchBall();
}

void BallChoice::dressMatchBall() {
  if (balls.empty()) return;
  auto* renderer = soccerBall ? soccerBall->getComponent<pg::MeshRenderer>() : nullptr;
  if (!renderer) return;
  const auto ball = static_cast<size_t>(ballOf(prefs().getInt(kTakenKey)));
  auto& material = renderer->material();
  // White leaves the cover's own colours untinted.
  material.color = pg::Color::white();
  if (ball < looks_.size()) material.mainTexture = looks_[ball];
}

void BallChoice::showBrowsedBall() {
  if (balls.empty()) return;
  const int ball = ballOf(prefs().getInt(kBrowsedKey));
  const Ball& b = balls[static_cast<size_t>(ball)];
  ui::setColor(ballPreview.get(), b.body);
  ui::setColor(ballPreviewPatches.get(), b.patches);
  ui::setText(ballNameLabel.get(), b.name);
  ui::setText(ballCounterLabel.get(), std::to_string(ball + 1) + " / " + std::to_string(balls.size()));
}

// The arrows go round: past the last ball comes the first.
void BallChoice::browse(int by) {
  if (balls.empty()) return;
  const int count = static_cast<int>(balls.size());
  // Adding count keeps the sum from going negative, as the remainder in C++ takes the sign of its
  // left side: with 5 balls, ball 0 and a step of -1 give (0 - 1 + 5) % 5 = 4.
  const int ball = (ballOf(prefs().getInt(kBrowsedKey)) + by + count) % count;
  prefs().setInt(kBrowsedKey, ball);
  showBrowsedBall();
}

void BallChoice::nextBall() { browse(1); }
void BallChoice::prevBall() { browse(-1); }

void BallChoice::selectBall() {
  // The number is stored first because dressMatchBall reads it back from the preferences.
  prefs().setInt(kTakenKey, ballOf(prefs().getInt(kBrowsedKey)));
  dressMatchBall();
  ballBack();
}

void BallChoice::ballBack() {
  closeBallScreen();
  if (menu) menu->custSelectUniform();
}

void BallChoice::closeBallScreen() {
  if (!ballScreen) return;
  pg::AlphaTransition::begin(*ballScreen, kScreenFade, 0);
  startCoroutine("hideScreenLater");
}

pg::Routine BallChoice::hideScreenLater() {
  // The wait is as long as the fade, so the screen is switched off once it is transparent. The
  // reference is tested again because the object may have gone in the meantime.
  co_await pg::wait(kScreenFade);
  if (ballScreen) ballScreen->setActive(false);
}

}  // namespace game
