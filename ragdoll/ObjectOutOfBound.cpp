#include "ragdoll/ObjectOutOfBound.h"

#include "match/Seat.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void ObjectOutOfBound::onTriggerEnter(pg::Collider& other) {
  pg::GameObject& prop = other.gameObject();
  if (prop.layer() == pg::Layers::nameToLayer("Player_1")) return;
  // A ragdoll's parts are put back whole by the players' own volume; moving
  // one part alone would tear its body apart.
  for (const Seat& seat : seats())
    if (prop.layer() == seat.layer) return;
  if (!prop.getComponent<pg::Rigidbody>()) return;
  if (!objResetPoint) {
    pg::logLine("ObjectOutOfBound: no reset point; ", prop.name, " keeps falling");
    return;
  }
  prop.transform().setPosition(objResetPoint->transform().position());
}

}  // namespace game
