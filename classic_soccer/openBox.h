#pragma once
// The classic menu's gift bag, on "PluginDeposu": a stored count of unopened
// bags ("kackutunvar"), one given at the first start; opening one draws a
// prize text (rare band up to 0.2) and shows it in a 9.4 s animation. A prize
// is a text only.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
}

namespace game {

class MainScript;

class openBox : public pg::Behaviour {
 public:
  PG_COMPONENT(openBox)
  const pg::RoutineTable* routineTable() const override;

  // The rare prizes are indices 0..10, the common ones 11..29.
  static constexpr int kRareLast = 10, kPrizeLast = 29;

  float yuzde = 0;
  int s = 0;
  std::vector<std::string> bags;
  pg::Ref<pg::GameObject> outofbagpicture, backpicturelabel, backpicturelabel1, bagsayac, bagbutton, Bag;
  pg::Ref<pg::GameObject> bagOpenButton, buyButton, bagEffect, duman, animLabel, odul;
  pg::Ref<MainScript> ms;

  void start() override;
  void update() override;

  void BagScreenUpdate();
  void kutuVer(int k);
  void buyKutu() { kutuVer(1); }
  void bagOpeningFonk();
  // The opening with the band already drawn.
  void openWithDraw(float band);
  pg::Routine bagNum(int index);
  pg::Routine bagEffectAnimationNum();

 private:
  void wobble(pg::GameObject* o, bool on);
  void stopWobble(pg::GameObject* o);
};

}  // namespace game
