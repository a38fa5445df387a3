#include "scenes/prefabs/EndPanel.h"

#include <string>

#include "match/GameController.h"
#include "match/Seat.h"
#include "menu/AdManager_RewardedVideo.h"
#include "outfits/HatPlacementTable.h"
#include "outfits/RagdollHatPlacementTable.h"
#include "outfits/inGameCustomizationHats_4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Widget.h"
#include "scenes/prefabs/FigureRig.h"
#include "scenes/prefabs/HatModels.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

using hud::button;
using hud::label;
using hud::panel;
using hud::sprite;

namespace {

// The seat's ragdoll-shaped figure; its head bone wears the seat's hat at the
// ragdoll hat point's world scale, so the copied placement gives the same hat.
void buildFigureDummy(pg::Scene& s, const game::Seat& seat, pg::GameObject& figure) {
  pg::GameObject* bone = s.create(std::string(seat.name) + "_NGui_Dummy", &figure);
  for (auto name : game::inGameCustomizationHats_4::kDummyHeadPath) bone = s.create(std::string(name), bone);
  setWorldScale(bone->transform(), game::kHatPointWorldScale);
}

// The championship standings on the end panel: names, points and a figure
// per seat. It waits above the screen until a series game ends.
void buildChampionshipStandings(pg::Scene& s, pg::GameObject& endPanel) {
  static const auto figureStates = [] {
    auto c = std::make_shared<pg::AnimatorController>();
    c->addBool("Victory").addBool("Defeated").addState({.name = "Idle"});
    return c;
  }();
  auto* standings = panel(s, "championShipEndGame", &endPanel, {0, 1200, 0});
  label(s, "champonshipText", standings, {0, 250, 0}, "CHAMPIONSHIP", 48)->getComponent<pg::Widget>()->setSize(800, 64);
  for (const auto& seat : game::seats()) {
    const std::string n = std::to_string(seat.index);
    const float x = -390.0f + 260.0f * static_cast<float>(seat.index - 1);
    label(s, "cs_Player" + n + "_Name", standings, {x, 120, 0}, "", 30, seat.rgb)->getComponent<pg::Widget>()->setSize(250, 44);
    label(s, "cs_Player" + n + "_Score", standings, {x, 60, 0}, "0", 40)->getComponent<pg::Widget>()->setSize(250, 56);
    auto* figure = s.create("Player_" + n, standings);
    figure->transform().setLocalPosition({x, -60, 0});
    auto* guy = s.create("SumoGuy", figure);
    guy->addComponent<pg::Animator>()->controller = figureStates;
    // Its neck bone wears the figure games' hat copies at the figures' own neck scale.
    buildNeckChain(s, *guy, {}, 0, game::kNeckBoneWorldScale);
    // The skin's own material takes the seat's uniform at a series game's end.
    auto* skin = s.create("SC_Character_WeightLifter", guy)->addComponent<pg::SkinnedMeshRenderer>();
    skin->setSharedMaterial(pg::makeMaterial(pg::Color::white()));
    buildFigureDummy(s, seat, *figure);
  }
  auto* next = label(s, "nextGameStartingText", standings, {0, -180, 0}, "NEXT GAME STARTING...", 32);
  next->getComponent<pg::Widget>()->setSize(800, 48);
  next->setActive(false);
  auto* champ = label(s, "lastChampWinner", standings, {0, -180, 0}, "", 40, hud::kGold);
  champ->getComponent<pg::Widget>()->setSize(800, 56);
  champ->setActive(false);
}

}  // namespace

pg::GameObject* buildEndPanel(pg::Scene& s, pg::GameObject& uiRoot, game::GameController& gc) {
  auto* endPanel = panel(s, "EndGamePanel", &uiRoot, {}, 0);
  endPanel->getComponent<pg::Widget>()->depth = hud::kPanelDepth;
  sprite(s, "Background", endPanel, {}, "blackShadow", {1280, 720}, {0, 0, 0, 0.7f});
  // Banners wait above the screen until the winner's slides in.
  for (const auto& seat : game::seats()) {
    const std::string c(seat.name);
    auto* banner = sprite(s, c + "Wins", endPanel, {0, 900, 0}, "winBanner", {520, 140}, seat.rgb);
    // The shadow first, so the name draws over it.
    label(s, c + "WinsTextShad_", banner, {3, -13, 0}, "", 44, {0, 0, 0, 0.5f})->getComponent<pg::Widget>()->setSize(500, 60);
    label(s, c + "WinsText_", banner, {0, -10, 0}, "", 44)->getComponent<pg::Widget>()->setSize(500, 60);
  }
  auto* draw = sprite(s, "DrawWins", endPanel, {0, 900, 0}, "drawBanner", {520, 140}, hud::kCard);
  label(s, "DrawWinsText_", draw, {}, "DRAW", 44)->getComponent<pg::Widget>()->setSize(500, 60);

  hud::caption(s, hud::tinted(button(s, "menuButtonEndGame", endPanel, {0, -900, 0}, "menuButton", &gc, "ReturnMenuFunction"),
                              hud::kGrey),
               "hud.menu", "MENU");
  hud::caption(s, hud::tinted(button(s, "rematchButtonEndGame", endPanel, {0, -1000, 0}, "rematchButton", &gc, "RestartRound"),
                              hud::kBlue),
               "hud.rematch", "REMATCH");
  auto* gold = panel(s, "goldEndGame", endPanel, {60, -1100, 0});
  sprite(s, "coin", gold, {-60, 0, 0}, "coin", {48, 48}, hud::kGold);
  // The amount and its shadow; the controller writes what the game pays into both.
  label(s, "goldEndGame2", gold, {22, -2, 0}, "+25", 36, {0, 0, 0, 0.5f})->getComponent<pg::Widget>()->setSize(120, 50);
  label(s, "golTextEndGame", gold, {20, 0, 0}, "+25", 36, hud::kGold)->getComponent<pg::Widget>()->setSize(120, 50);
  auto* triple = button(s, "_3xButton", endPanel, {260, -232, 0}, "tripleGold", &gc, "areYouSureWatchVideoOpen_3x",
                        {120, 70});
  hud::caption(s, hud::tinted(triple, hud::kGold), "hud.tripleGold", "3X GOLD", 22);
  if (auto* ads = gc.gameObject().getComponent<game::AdManager_RewardedVideo>()) ads->_3xButton = triple;

  buildChampionshipStandings(s, *endPanel);

  gc.thisMap_EndSparkles.clear();
  for (int i = 0; i < 3; ++i) {
    // Beside and above the banner, never on its text.
    static constexpr pg::Vec3 kAt[] = {{-330, 230, 0}, {0, 336, 0}, {330, 230, 0}};
    auto* sp = sprite(s, "endSparkle_" + std::to_string(i + 1), endPanel, kAt[i], "sparkle", {64, 64}, hud::kGold);
    sp->setActive(false);
    gc.thisMap_EndSparkles.push_back(sp);
  }
  // Left on: the hat dressing finds it by name and hides it after the first frame.
  gc.endgamePanel = endPanel;
  return endPanel;
}

}  // namespace scenes
