#include "scenes/SceneCatalog.h"

#include "app/GameSetup.h"
#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/Scene.h"
#include "platform/physics/Joint.h"
#include "ragdoll/APRController.h"
#include "scenes/RenderTestScene.h"
#include "scenes/arena/FigureArena.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/minigames/MiniGameScenes.h"

namespace scenes {

void registerAllScenes(pg::Engine& engine) {
  const auto& names = game::buildSlotNames();
  // The build table's slots and names first; the builders fill them.
  for (int slot = 0; slot < static_cast<int>(names.size()); ++slot)
    engine.scenes().registerScene(slot, names[slot], [](pg::Scene&) {});
  engine.scenes().registerScene(0, names[0], buildMenuScene);
  registerMiniGameScenes(engine);
  registerRenderTestScenes(engine);
  arena::registerArenaScenes(engine);
}

namespace {

// Each ragdoll's seat, where its root is, and the widest any of its joints
// opened (the root's own joint holds it to the world by its rotation only).
nlohmann::json describeRagdolls(const pg::Scene& scene) {
  nlohmann::json list = nlohmann::json::array();
  for (const game::APRController* apr : scene.findComponents<game::APRController>(true)) {
    float widest = 0;
    for (int part = 1; part < game::apr::PartCount; ++part) {
      const pg::GameObject* o = apr->APR_Parts[part].get();
      if (const auto* j = o ? o->getComponent<pg::ConfigurableJoint>() : nullptr)
        widest = std::max(widest, j->widestAnchorGap());
    }
    const pg::GameObject* root = apr->APR_Parts[game::apr::Root].get();
    const pg::Vec3 p = root ? root->transform().position() : apr->transform().position();
    list.push_back({{"seat", apr->thisPlayerColor}, {"root", {p.x, p.y, p.z}}, {"widestJointGap", widest}});
  }
  return list;
}

}  // namespace

void describeResult(pg::Engine& engine, nlohmann::json& out) {
  auto* scene = engine.activeScene();
  if (!scene) return;
  if (auto ragdolls = describeRagdolls(*scene); !ragdolls.empty()) out["ragdolls"] = std::move(ragdolls);
  // A mini-game's outcome: who won (null while no end was reported) and whether the game is over.
  auto* gc = scene->findComponent<game::GameController>();
  if (!gc) return;
  nlohmann::json match;
  match["gameType"] = gc->gameType;
  match["playerCount"] = gc->playerCount;
  match["started"] = gc->GAMESTARTED_;
  match["gameOver"] = gc->gameController_GameOver;
  match["winner"] = gc->endReported() ? nlohmann::json(gc->winner()) : nlohmann::json(nullptr);
  match["scores"] = {gc->_1Player_P1_Score, gc->_1Player_P2_Score, gc->_1Player_P3_Score, gc->_1Player_P4_Score};
  match["gameTime"] = gc->gameTime;

  // A figure game reports its own over flag and scores.
  if (const auto* figure = gc->figureGame()) {
    match["figureGame"] = figure->type;
    match["gameOver"] = gc->gameController_GameOver || gc->gameOverFlag(figure->flag);
    nlohmann::json scores = nlohmann::json::array();
    for (const auto& seat : game::seats()) scores.push_back(gc->figureScore(figure->scores, seat));
    match["scores"] = scores;
  }
  out["match"] = match;
}

}  // namespace scenes
