/*
 * Keeps experience, level and gift count in the preferences and draws them on labels and bars.
 * Both handlers start a routine by name, and both routines lead to the same grant, which stores
 * its values first and animates afterwards. A total under 1.0 just slides the bars; one that
 * reaches 1.0 pays gold through the scene's controller, raises the level and runs the bars to
 * full, back to empty and up to the remainder. Labels are drawn from the stored values, not from
 * the grant's amount.
 */
#include "menu/Level.h"

#include <cmath>
#include <string>

#include "match/GameController.h"
#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

const pg::RoutineTable* Level::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("xpHandlerNum", &Level::xpHandlerNum),
      pg::entry("xpHandlerNumInGame", &Level::xpHandlerNumInGame),
      pg::entry("LevelScreenUpdateCheck", &Level::LevelScreenUpdateCheck),
      pg::entry("LevelScreenUpdate", &Level::LevelScreenUpdate),
  };
  return &table;
}

std::string Level::progressText(float progress) {
  // Rounds to the nearest whole, so 0.256 reads "26/100", and 0.996 already reads "100/100"
  // although the level is not yet complete.
  return std::to_string(static_cast<long>(std::lround(progress * 100.0f))) + "/100";
}

void Level::awake() {
  // Seeded here, before any start runs: a grant made by another component's
  // start in the same first frame (the rematch reward) must land on the
  // seeded values, not be overwritten by them.
  seedFirstRun();
  // Build index 0 is the menu, where gameController stays empty and grants go through
  // menuController.
  if (scene().buildIndex() == 0) return;
  if (auto* host = scene().find("_Scene")) gameController = host->getComponent<GameController>();
}

void Level::seedFirstRun() {
  auto& p = prefs();
  if (p.getInt(kLevelSeededKey) != 0) return;
  p.setInt(kLevelKey, 1);
  p.setInt(kGiftKey, 1);
  p.setFloat(kXpKey, 0.25f);
  p.setInt(kLevelSeededKey, 1);
}

void Level::start() {
  if (prefs().getInt(kLevelSeededKey) == 1) LevelScreenUpdateCheck();
}

// The result bounds the loops over displays, so it must not exceed that array's six entries.
int Level::displaySetCount() const { return scene().buildIndex() == 0 ? 6 : 1; }

void Level::refresh(bool withBars) {
  const std::string level = std::to_string(prefs().getInt(kLevelKey));
  const float xp = prefs().getFloat(kXpKey);
  const std::string progress = progressText(xp);
  for (int i = 0; i < displaySetCount(); ++i) {
    const auto& d = displays[i];
    ui::setText(d.levelText.get(), level);
    ui::setText(d.levelTextShad.get(), level);
    ui::setText(d.levelXpAmounth.get(), progress);
    ui::setText(d.levelXpAmounthShad.get(), progress);
    if (withBars) setBar(d, xp);
  }
}

void Level::LevelScreenUpdateCheck() { refresh(true); }
void Level::LevelScreenUpdate() { refresh(false); }

void Level::setBar(const DisplaySet& d, float value) { ui::setSliderValue(d.levelXpSlideObj.get(), value); }
void Level::moveBar(const DisplaySet& d, float to, float seconds) {
  ui::moveSliderValue(d.levelXpSlideObj.get(), to, seconds);
}
void Level::punchBarParent(const DisplaySet& d) {
  auto* bar = d.levelXpSlideObj.get();
  if (auto* parent = bar ? bar->parent() : nullptr) ui::punchScale(parent, {0.75f, 0.75f, 0.75f}, 0.5f);
}

// The routine is found by its name in routineTable, so a renamed entry must be changed here too.
void Level::xpHandler(float amount) {
  startCoroutine("xpHandlerNum", amount);
  if (auto* menu = menuController.get()) menu->levelBonusSoundInstant();
}

void Level::xpHandlerInGame(float amount) {
  startCoroutine("xpHandlerNumInGame", amount);
  if (auto* gc = gameController.get()) gc->callByName("levelBonusSoundInstant");
}

pg::Routine Level::xpHandlerNum(float amount) { return grant(amount, true); }
pg::Routine Level::xpHandlerNumInGame(float amount) { return grant(amount, false); }

// Example: at level 3 with 0.75 stored, a grant of 0.5 gives 1.25, pays 300 gold, moves to level 4
// with one more gift and leaves 0.25 on the bar.
pg::Routine Level::grant(float amount, bool inMenu) {
  // A grant that reaches a Level not yet awake (on an inactive object) still
  // lands on the seeded values.
  seedFirstRun();
  auto& p = prefs();
  // Floats stay 32-bit end to end, as the store keeps them.
  float xp = p.getFloat(kXpKey) + amount;
  p.setFloat(kXpKey, xp);
  const int bars = displaySetCount();
  if (p.getFloat(kXpKey) >= 1.0f) {
    // Read before the level is raised below; read afterwards, level 3 would pay 400 instead of
    // 300.
    const int gold = p.getInt(kLevelKey) * 100;
    if (inMenu) {
      if (auto* menu = menuController.get()) {
        menu->goldVerExternal(gold);
        menu->levelUpSoundInstant();
      } else {
        pg::logLine("Level: no menu controller; the level-up gold of ", gold, " is paid without a fly-in");
        p.setInt("currentGold_", p.getInt("currentGold_") + gold);
      }
    } else {
      auto* gc = dynamic_cast<GameController*>(gameController.get());
      if (gc) {
        gc->GoldVerExternal(gold);
        gc->callByName("levelUpSoundInstant");
      } else {
        pg::logLine("Level: no match controller on \"_Scene\"; the level-up gold of ", gold,
                    " is paid without a fly-in");
        p.setInt("currentGold_", p.getInt("currentGold_") + gold);
      }
    }
    // Gift, level and experience are all stored before the first wait, so a scene that closes
    // during the animation cuts off only the display.
    p.setInt(kGiftKey, p.getInt(kGiftKey) + 1);
    p.setInt(kLevelKey, p.getInt(kLevelKey) + 1);
    p.setFloat(kXpKey, p.getFloat(kXpKey) - 1.0f);
    for (int i = 0; i < bars; ++i) {
      moveBar(displays[i], 1.0f, 0.5f);
      punchBarParent(displays[i]);
    }
    co_await pg::wait(0.5f);
    // Read again after the wait, because another grant may have changed the stored value in that
    // half second.
    const float now = p.getFloat(kXpKey);
    for (int i = 0; i < bars; ++i) {
      // The jump to empty makes the full bar start over, so the second slide shows only the
      // remainder inside the new level.
      setBar(displays[i], 0.0f);
      moveBar(displays[i], now, 0.5f);
    }
    // The labels change only now, together with the bar's restart, and keep the old level while it
    // fills.
    LevelScreenUpdate();
    co_await pg::nextFrame();
  } else {
    for (int i = 0; i < bars; ++i) moveBar(displays[i], xp, 1.0f);
    LevelScreenUpdate();
    co_await pg::nextFrame();
  }
}

}  // namespace game
