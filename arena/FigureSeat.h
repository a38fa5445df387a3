#pragma once
// What every figure seat controller ("Sumo_1", "Reflex_3", "Chicken_2", ...)
// shares as far as the match controller uses it: its seat from the object's
// name suffix and its audio source. The one-button and stick figures build on
// it through the figure controller template.
#include <string>
#include <string_view>

#include "match/Seat.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class GameController;

class FigureSeat : public pg::Behaviour {
 public:
  // The object carrying the seat's audio source; its own object when empty.
  pg::Ref<pg::GameObject> st;

  // "Sumo_1" … "Sumo_4" give Blue … Yellow; any other name gives no seat.
  const Seat* seat() const;
  GameController* controller() const;

 protected:
  // The seat's visible model: switches the template on, copies it as "SumoGuy"
  // under this object (no offset or turn, the given scale) and switches it off
  // again. The model in `last` goes first, with whatever hangs on it; `last`
  // and `anim` then hold the new one. Without a template nothing changes.
  void remakeSumoGuy(pg::GameObject* dummy, pg::Vec3 scale, pg::Ref<pg::GameObject>& last,
                     pg::Ref<pg::Animator>& anim);
  // One clip once on the seat's source, silent while effects are off.
  void playEffect(std::string_view clip, float volume, pg::GameObject* source = nullptr) const;
};

}  // namespace game
