#include "scenes/SceneCatalog.h"

#include "app/GameSetup.h"
#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/Scene.h"
#include "scenes/RenderTestScene.h"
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
}

void describeResult(pg::Engine& engine, nlohmann::json& out) {
  // A mini-game's outcome: who won (null while no end was reported) and whether the game is over.
  auto* scene = engine.activeScene();
  auto* gc = scene ? scene->findComponent<game::GameController>() : nullptr;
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
