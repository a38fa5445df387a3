#include "scenes/SceneCatalog.h"

#include "app/GameSetup.h"
#include "classic_soccer/MainScript.h"
#include "classic_soccer/Player_AI.h"
#include "classic_soccer/powerUps_.h"
#include "match/FigureGames.h"
#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "menu/GameTable.h"
#include "modes/AdventureGameController.h"
#include "modes/AdventureGameData.h"
#include "menu/MenuController.h"
#include "modes/TournamentMode.h"
#include "platform/core/Scene.h"
#include "platform/core/Preferences.h"
#include "platform/physics/Joint.h"
#include "platform/ui/Label.h"
#include "ragdoll/APRController.h"
#include "scenes/RenderTestScene.h"
#include "scenes/board/BoardScene.h"
#include "scenes/classic_prototypes/ClassicPrototypesScene.h"
#include "scenes/classic_soccer/ClassicSoccerScene.h"
#include "scenes/menu/LoadingScene.h"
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
  engine.scenes().registerScene(kLoadingSceneName, buildLoadingScene);
  registerMiniGameScenes(engine);
  registerBoardScene(engine);
  registerRenderTestScenes(engine);
  registerClassicSoccerScene(engine);
  registerClassicPrototypesScene(engine);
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

// The classic soccer match: its kind, score, threshold and where the ball is.
nlohmann::json describeClassicMatch(const game::MainScript& m) {
  nlohmann::json match;
  match["gameType"] = m.scene().name();
  const bool online = m.prefs().getInt("isMultiplayer_") == 1;
  match["mode"] = online ? "online" : m._cpuvscpumode ? "cpu" : m._1player ? "one" : m._2players ? "two"
                : m._penaltymode ? "penalty" : "menu";
  match["started"] = m.blueAttacking || m.redttacking;
  match["gameOver"] = m.gameEndFlag;
  const std::string winner = m.gameEndFlag ? m.winner() : std::string();
  match["winner"] = winner.empty() ? nlohmann::json(nullptr) : nlohmann::json(winner);
  match["scores"] = {m.blueTeamScore, m.redTeamScore};
  match["goalThreshold"] = m.goalThreshold;
  nlohmann::json names = nlohmann::json::array();
  for (const char* side : {"playerinfo_Blue", "playerinfo_Red"}) {
    const auto* o = m.scene().findIncludingInactive(side);
    const auto* label = o ? o->getComponent<pg::Label>() : nullptr;
    names.push_back(label ? label->text : std::string());
  }
  match["names"] = names;
  if (const auto* plugins = m.scene().find("PluginDeposu"))
    if (const auto* ai = plugins->getComponent<game::Player_AI>())
      match["cpuPresses"] = {ai->pressesSent[0], ai->pressesSent[1]};
  if (const pg::GameObject* ball = m.scene().find("SoccerBall")) {
    const pg::Vec3 b = ball->transform().position();
    match["ball"] = {b.x, b.y, b.z};
    if (const auto* u = ball->getComponent<game::powerUps_>()) match["powerUpsSpawned"] = u->spawnedCount;
  }
  return match;
}

// The party board game: the visit, the turn order, each seat's keys and
// trophies, and the seat that bought a trophy (null while none has).
nlohmann::json describeBoard(const pg::Scene& scene) {
  using Data = game::AdventureGameData;
  const auto* board = scene.findComponent<game::AdventureGameController>();
  const game::Seat* winner =
      board && board->winnerIndex >= 0 ? game::seatByIndex(board->winnerIndex + 1) : nullptr;
  return {{"visit", game::AdventureGameController::visitCount},
          {"order", Data::playerOrder},
          {"keys", Data::playerKeys},
          {"trophies", Data::playerTropies},
          {"winner", winner ? nlohmann::json(std::string(winner->name)) : nlohmann::json(nullptr)}};
}

}  // namespace

void handOver(pg::Engine& engine, const std::string& scene, int players) {
  auto& p = engine.prefs();
  p.setString("gameType", scene);
  p.setInt("playerCount", players);
  if (scene != game::kPartyScene) return;
  p.setInt("partyMode", 1);
  p.setString("partyMode_Type", players == 1 ? "1" : "234");
  game::AdventureGameData::initialize(players);
}

bool runDecided(pg::Engine& engine, pg::Ref<pg::Component>& found) {
  // Asked every frame: only the board scene holds a board, so no other scene is searched for
  // one, and the board found is kept while it lives and stays active.
  const auto* scene = engine.activeScene();
  if (!scene || scene->name() != game::kPartyScene) return false;
  if (!found || !found->gameObject().activeInHierarchy())
    found = scene->findComponent<game::AdventureGameController>();
  const auto* board = static_cast<const game::AdventureGameController*>(found.get());
  return board && board->winnerIndex >= 0;
}

void describeResult(pg::Engine& engine, nlohmann::json& out) {
  auto* scene = engine.activeScene();
  if (!scene) return;
  if (auto ragdolls = describeRagdolls(*scene); !ragdolls.empty()) out["ragdolls"] = std::move(ragdolls);
  if (const auto* classic = scene->findComponent<game::MainScript>()) {
    out["match"] = describeClassicMatch(*classic);
    return;
  }
  // The menu's tournament: whether the bracket is open, what it offers and the prize it computed.
  if (const auto* t = scene->findComponent<game::TournamentMode>()) {
    static constexpr const char* kOffers[] = {nullptr, "match1", "match2", "reward"};
    const char* offer = kOffers[static_cast<int>(t->offer())];
    const auto* menu = scene->findComponent<game::MenuController>();
    out["tournament"] = {{"bracketOpen", menu && menu->inFixtureOpenFlag},
                         {"offer", offer ? nlohmann::json(offer) : nlohmann::json(nullptr)},
                         {"prize", t->offeredPrize() ? nlohmann::json(*t->offeredPrize()) : nlohmann::json(nullptr)}};
  }
  // A mini-game's outcome: who won (null while no end was reported) and whether the game is over.
  if (engine.prefs().getInt("partyMode") == 1 && game::AdventureGameData::hasArrays())
    out["board"] = describeBoard(*scene);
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

  // A figure game reports its own over flag and scores; the range map ends by
  // the range's own end handler, so it reports as that game does.
  const auto* figure = gc->figureGame();
  if (!figure && gc->gameType == game::maps::ShootingRange) figure = &game::figures::row("shootingRangeGameEnd");
  if (figure) {
    match["figureGame"] = figure->type;
    match["gameOver"] = gc->gameController_GameOver || gc->gameOverFlag(figure->flag);
    nlohmann::json scores = nlohmann::json::array();
    for (const auto& seat : game::seats()) scores.push_back(gc->figureScore(figure->scores, seat));
    match["scores"] = scores;
  }
  out["match"] = match;

  // A running series: games still to finish, the seats' points, and the
  // champion line once the last game has named one.
  auto& prefs = engine.prefs();
  if (const int mode = prefs.getInt("championshipMode"); mode == 1 || mode == 2) {
    nlohmann::json points = nlohmann::json::array();
    for (const auto& seat : game::seats())
      points.push_back(prefs.getInt("championShip_Player" + std::to_string(seat.index) + "_CurrentScore"));
    const auto* line = scene->find("lastChampWinner");
    const auto* label = line ? line->getComponent<pg::Label>() : nullptr;
    out["championship"] = {{"remaining", prefs.getInt("championshipMode_GameCount")},
                           {"points", points},
                           {"championLine", label ? nlohmann::json(label->text) : nlohmann::json(nullptr)}};
  }
}

}  // namespace scenes
