/*
 * Finds a figure's seat from its own object name and gives it the shared means to swap its model
 * and play its clips. The swap takes the old copy away before the new one appears, and hands both
 * references back to the caller.
 */
#include "arena/FigureSeat.h"

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"

namespace game {

const Seat* FigureSeat::seat() const {
  const std::string& name = gameObject().name;
  const auto cut = name.rfind('_');
  // Exactly one character may follow the last underscore: "Sumo_3" has size 6 and cut 4, so it
  // passes, while "Sumo_12" has size 7 and gives no seat.
  if (cut == std::string::npos || cut + 2 != name.size()) return nullptr;
  return seatByIndex(name.back() - '0');
}

GameController* FigureSeat::controller() const { return scene().findComponent<GameController>(); }

void FigureSeat::remakeSumoGuy(pg::GameObject* dummy, pg::Vec3 scale, pg::Ref<pg::GameObject>& last,
                               pg::Ref<pg::Animator>& anim) {
  if (!dummy) return;
  if (auto* previous = last.get()) {
    // The old copy goes at the end of the frame; its name must not be found meanwhile.
    previous->name = "SumoGuy_old";
    previous->setActive(false);
    scene().destroy(previous);
  }
  // The template is on only while it is copied, so it does not stay visible beside the copy.
  dummy->setActive(true);
  auto* copy = scene().instantiate(*dummy, dummy->transform().localPosition(), pg::identityQuat());
  copy->name = "SumoGuy";
  copy->transform().setParent(&transform(), false);
  copy->transform().setLocalScale(scale);
  copy->transform().setLocalRotation(pg::identityQuat());
  copy->transform().setLocalPosition({0, 0, 0});
  dummy->setActive(false);
  if (auto* a = copy->getComponent<pg::Animator>()) anim = a;
  last = copy;
}

void FigureSeat::playEffect(std::string_view clip, float volume, pg::GameObject* source) const {
  // A stored 0 means effects are on, so a missing source is looked up only when the clip will be
  // played.
  if (prefs().getInt("effectToggleStatus") != 0) return;
  if (!source) source = st ? st.get() : &gameObject();
  fx::playOneShot(source, clip, volume);
}

}  // namespace game
