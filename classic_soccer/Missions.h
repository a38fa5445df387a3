#pragma once
// The classic game's missions, on "PluginDeposu": 17 pages of three, one
// current mission to play or skip, and the two watchers that judge a mission
// match once per frame.
#include <array>
#include <string>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
}

namespace game {

class MainScript;
class goalScript;
class ballStart;
class powerUps_;

// One slot of the missions page (Left, Middle, Right).
struct MissionSlot {
  pg::Ref<pg::GameObject> color;  // the tinted button
  pg::Ref<pg::GameObject> body;   // the slot body: collider and pulse
  pg::Ref<pg::GameObject> lock, lockText, name, name2, explanation, playButton, skipButton, completed, goldText,
      xpText, tick;
};

class Missions : public pg::Behaviour {
 public:
  PG_COMPONENT(Missions)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<MainScript> ms;
  pg::Ref<goalScript> gs;
  pg::Ref<ballStart> bs;
  pg::Ref<powerUps_> u;
  int missionRange = 17;
  pg::Color redColor{1, 0, 0, 1}, blueColor{0, 0, 1, 1}, greenColor{0, 1, 0, 1};
  std::vector<std::string> missionDescriptions;
  std::vector<int> missionGold;
  std::vector<float> missionXp;
  std::vector<int> missionSkipGold;
  pg::Ref<pg::GameObject> missionsConter, leftArrow, rightArrow;
  std::array<MissionSlot, 3> slots;  // Left, Middle, Right
  pg::Ref<pg::GameObject> missionSkipPanel, EndMissionPanelSuccessful, EndMissionPanelUnsuccessful;
  pg::Ref<pg::GameObject> endMissionSucMenuButton, endMissionSucMissionButton, goldXpTabSuc, misDescBGSuc,
      missionGoldTextSuc, missionXpTextSuc, missionDescTextSuc;
  pg::Ref<pg::GameObject> endMissionUnsucMenuButton, endMissionUnsucRematchButton, goldXpTabUnsuc, misDescBGUnsuc,
      missionGoldTextUnsuc, missionXpTextUnsuc, missionDescTextUnsuc;
  pg::RoutineId missionNumSuccess = 0, missionNumFail = 0;
  pg::AnimationCurve easeCurveIn;

  void start() override;

  void startInit();
  void MissionScreenUpdate();
  void kilitGetir();
  void MissionRightArrow();
  void MissionLeftArrow();
  void MissionStart();
  void missionStartScreenStart();
  pg::Routine missionStartScreenStartNum();
  void missionSkip();
  void missionSkipSkip();
  void missionCancel();
  void GorevBaslat(int gorevId);
  void goreviYenidenBaslat();
  void gorevBitmedenCikildi();
  void gorevbasarili();
  void gorevbasarisiz();
  pg::Routine missionSuccessWatcher(int gorevId);
  pg::Routine missionFailWatcher(int gorevId);
  pg::Routine missionSuccessRoutine();
  pg::Routine missionFailRoutine();
  void endmissionSucPanelDownMove();
  void endmissionUnsucPanelDownMove();
  void endmissionSucPanelUpMove();
  void endmissionUnsucPanelUpMove();
  void missionAnimation();

  // Whether mission gorevId has succeeded or failed in the match state now.
  bool missionSucceeded(int gorevId) const;
  bool missionFailed(int gorevId) const;

 private:
  void showSlot(MissionSlot& slot, int n);
  template <class T>
  T entryOf(const std::vector<T>& list, int index) const;
  void slideEndPanel(bool success, bool down);
  void showEndLabels(bool success, int index);
  void stopWatchers();
};

}  // namespace game
