#pragma once
// The loader: loads build slot 1 in the background with its activation held,
// shows the progress after "% " as the raw fraction, and lets the loaded
// scene take over once the progress stands at the held mark (0.9).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pg {
class AsyncSceneLoad;
}

namespace game {

class loadingScene : public pg::Behaviour {
 public:
  PG_COMPONENT(loadingScene)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<pg::GameObject> loadingText;
  std::shared_ptr<pg::AsyncSceneLoad> async;  // set when the load starts
  bool asyncflag = false;

  void start() override;
  void remapReferences(const pg::CloneMap& map) override { map.remap(loadingText); }

  pg::Routine sahneyukle();
  pg::Routine aww();
  void yukleamkq();
  void yuklendimiamkq();
};

}  // namespace game
