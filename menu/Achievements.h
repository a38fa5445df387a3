#pragma once
// The thirty cups: their stored state ("Cups_<n>isCompleted",
// "Cups_<n>isReclaimed"), the watchers that earn them from the stored
// progress, the claim that pays a cup's reward once, and the cups screen
// (ten pages of three, inspection of one cup). On the menu's "Scene" object;
// the menu controller opens and closes the screen. The cups are drawn on the
// menu's canvas, so a tap finds its cup by the canvas hit test: the cup object
// or any part below it.
//
// Cup n's place on page p: n = 3(p - 1) + k for k = 1..3.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pg {
class Texture2D;
}

namespace game {

class MenuController;

class Achievements : public pg::Behaviour {
 public:
  PG_COMPONENT(Achievements)
  const pg::RoutineTable* routineTable() const override;
  static constexpr int kCupCount = 30;
  static constexpr int kPerPage = 3;

  // --- rewards (scene data): entry n - 1 is cup n; experience in hundredths of a level ---
  std::array<int, kCupCount> cupsGold{};
  std::array<int, kCupCount> cupsXp{};
  // Read by cups 12, 18, 24 and 30; nothing clears it.
  bool cupsWork = true;
  pg::Ref<MenuController> menuController;
  // A menu other than the party menu (the classic game's) hosts the screen
  // through these: whether its cups screen is open, and what a cup's detail
  // view opening raises there. Read only while menuController is empty.
  std::function<bool()> hostScreenOpen;
  std::function<void()> hostDetailOpened;

  // --- the screen (scene data) ---------------------------------------------------------
  std::vector<pg::Ref<pg::GameObject>> kupalarDizisi;  // the 30 cup objects
  // Entry n - 1 is cup n's own look, entry 30 the look of a cup not yet earned.
  std::vector<std::shared_ptr<pg::Texture2D>> textures;
  std::vector<pg::Vec3> cupsStartPositions, cupsStartRotations, cupsScale;  // recorded at start
  std::vector<pg::Vec3> cupsEndPositions, cupsEndScale;                     // the front pose
  pg::Ref<pg::GameObject> Podium_Big, nextbutton, prevbutton, cupsConter;
  int cupRange = 10;
  pg::Ref<pg::GameObject> locked_1, locked_2, locked_3, unlocked_1, unlocked_2, unlocked_3;
  pg::Ref<pg::GameObject> cupsInformationUpdated, cupsExplanationHeaderText, cupsExplanationText;
  std::vector<std::string> cupsExplanationHeader, cupsExplanation;
  pg::Ref<pg::GameObject> cupsGoldd, cupsXpp, cupsGoldText, cupsXpText, claimReward, claimReward2, openClosedBgObj;
  pg::Color openBGColor{0.73333335f, 1, 0, 1};
  pg::Color closedBGColor{1, 0.20392157f, 0, 1};

  // Object names of cups 1 to 30, as the tap handler knows them.
  static const std::array<const char*, kCupCount>& cupNames();
  // The cup number (1..30) of a cup object's name, 0 for any other name.
  static int cupNumber(std::string_view name);

  // --- handlers ----------------------------------------------------------------------------
  void start() override;
  void update() override;
  void remapReferences(const pg::CloneMap& map) override;

  // --- state ----------------------------------------------------------------------------------
  void cupSucceed(int id);
  void claimRewardClick();
  void Cups1Baslat();
  void Cups2Baslat();
  void Cups3Baslat();
  void Cups4Baslat();
  void Cups5Baslat();
  void Cups6Baslat();
  void Cups7Baslat();
  void Cups8Baslat();
  void Cups9Baslat();
  void Cups10Baslat();
  // One watcher routine serves every cup; the table lists it under each cup's name.
  pg::Routine watchCup(int cup);

  // --- screen ---------------------------------------------------------------------------------
  void cupsScreenUpdate();
  void sayfayaGoreAktifPasif();
  void nextPageMode();
  void prevPageMode();
  void updateArrows();
  void cupsOneGel(int i);
  void cupsGeriGit(int i);

 private:
  // Starts the watchers of the three cups of one group (group 1: cups 1-3).
  void startGroup(int group);
  void startWatcher(int cup);
  bool conditionHolds(int cup);
  void turnPage(int by);
  void tapCup(int cup);
  void setCupMotion(int i, bool earned);
  void setPulse(int i, bool on);
  void recordRestPoses();
  pg::GameObject* cup(int i) const;
};

}  // namespace game
