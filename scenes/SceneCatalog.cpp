#include "scenes/SceneCatalog.h"

#include "app/GameSetup.h"
#include "scenes/RenderTestScene.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/minigames/MiniGameScenes.h"

namespace scenes {

namespace {
// Every scene has a camera and a light; the subsystems' builders add the rest.
void buildBaseScene(pg::Scene& scene) {
  auto* camera = scene.create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().setPosition({0, 12, -14});
  camera->transform().setEulerAngles({40, 0, 0});
  auto* light = scene.create("Directional Light");
  light->transform().setEulerAngles({50, -30, 0});
}
}  // namespace

void registerAllScenes(pg::Engine& engine) {
  const auto& names = game::buildSlotNames();
  for (int slot = 0; slot < static_cast<int>(names.size()); ++slot)
    engine.scenes().registerScene(slot, names[slot], buildBaseScene);
  registerRenderTestScenes(engine);
  registerMiniGameScenes(engine);
  engine.scenes().registerScene(0, names[0], buildMenuScene);
}

void describeResult(pg::Engine&, nlohmann::json&) {}

}  // namespace scenes
