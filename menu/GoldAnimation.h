#pragma once
// The gold bar icon: keeps the sibling label "goldLabel" showing
// "currentGold_", and pops it (scale 4 back to 1 over 0.15 s) whenever the
// shown value changes, whether by a credit or a spend.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
}

namespace game {

class GoldAnimation : public pg::Behaviour {
 public:
  PG_COMPONENT(GoldAnimation)

  pg::Ref<pg::GameObject> goldLabel;  // found at run time among the parent's children
  bool onlyAnim = false;              // the plain refresh leaves the label alone

  void start() override { GoldTextUpdate(); }
  void onEnable() override { GoldTextUpdate(); }

  void GoldTextUpdate();
  void GoldTextRegularUpdate();

 private:
  pg::GameObject* findLabel();
};

}  // namespace game
