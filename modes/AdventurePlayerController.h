#pragma once
// Links one seat of the party board to its ragdoll player.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
class MeshRenderer;
}  // namespace pg

namespace game {

class APRController;

class AdventurePlayerController : public pg::Behaviour {
 public:
  PG_COMPONENT(AdventurePlayerController)

  int playerNumber = 1;  // seat 1 to 4
  int moveCount = 0;
  pg::Ref<APRController> _controller;
  pg::Ref<pg::MeshRenderer> playerMesh;
  pg::Ref<pg::GameObject> triggerCollider;  // tagged "Trigger"; on only while the seat moves

  // Seat 1 played by the board itself: its stick keys steer it to its follow point.
  bool autoSteer = false;

  void update() override;
  void activatePlayer();
  void activateBot();
  void deactivePlayer();
  void deactivateBot();
  void setColor(pg::Color color);
  int getPlayerIndex() const { return playerNumber - 1; }
  bool reduceMoveCount() { return moveCount-- > 1; }
  void resetPlayer();
  void setMove() {}

  void remapReferences(const pg::CloneMap& map) override;

 private:
  void setTrigger(bool on);
  void writeStick(float x, float y, bool pressed);
};

}  // namespace game
