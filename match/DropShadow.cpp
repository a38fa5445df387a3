/*
 * Resets the local offset before each world-space drop, so the 0.1 never accumulates.
 */
#include "match/DropShadow.h"

#include "platform/core/GameObject.h"

namespace game {

void DropShadow::update() {
  transform().setLocalPosition(zeropos);
  transform().setPosition(transform().position() - pg::Vec3{0, 0.1f, 0});
}

}  // namespace game
