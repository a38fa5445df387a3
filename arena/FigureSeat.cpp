#include "arena/FigureSeat.h"

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void FigureSeat::awake() {
  startPosition_ = transform().position();
  startRotation_ = transform().rotation();
}

const Seat* FigureSeat::seat() const {
  const std::string& name = gameObject().name;
  const auto cut = name.rfind('_');
  if (cut == std::string::npos || cut + 2 != name.size()) return nullptr;
  return seatByIndex(name.back() - '0');
}

GameController* FigureSeat::controller() const { return scene().findComponent<GameController>(); }

void FigureSeat::playEffect(std::string_view clip, float volume, pg::GameObject* source) const {
  if (prefs().getInt("effectToggleStatus") != 0) return;
  if (!source) source = st ? st.get() : &gameObject();
  fx::playOneShot(source, clip, volume);
}

void FigureSeat::returnToStart() {
  if (auto* rb = gameObject().getComponent<pg::Rigidbody>()) rb->setKinematic(false);
  transform().setPosition(startPosition_);
  transform().setRotation(startRotation_);
  fx::placeBodyAtRest(&gameObject(), startPosition_);
}

}  // namespace game
