// Every object the match controller and its companions look up by name, and
// the scene-set lists they index, exist in each of the 22 game scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/StealController.h"
#include "match/ColliderDisplayText.h"
#include "match/GameController.h"
#include "menu/AdManager_RewardedVideo.h"
#include "menu/GoldAnimation.h"
#include "menu/Level.h"
#include "modes/ChampionshipInGameHandler.h"
#include "outfits/inGameCustomization.h"
#include "outfits/inGameCustomizationHats_4.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingText.h"
#include "scenes/minigames/MiniGameScenes.h"
#include "tests/support/TestGame.h"

namespace {

const std::vector<std::string> kNamedEverywhere{
    "_Scene", "UI Root", "HUD Root", "clickRematchVideoPanel", "areYouSureExit_TounamentPanel", "xpPrefab1",
    "levelbar_Top", "gameTimer", "infoGameTrick", "InGamePanel", "resumeButton", "rematchButton", "menuButton",
    "playerControlButtons", "EndGamePanel", "BlueWins", "RedWins", "GreenWins", "YellowWins", "DrawWins",
    "menuButtonEndGame", "rematchButtonEndGame", "goldEndGame", "goldEndGame2", "golTextEndGame", "BlueWinsText_",
    "RedWinsText_", "GreenWinsText_", "YellowWinsText_", "BlueWinsTextShad_", "RedWinsTextShad_",
    "GreenWinsTextShad_", "YellowWinsTextShad_", "HUDText", "bluePlayer_Pos_Ref", "redPlayer_Pos_Ref",
    "greenPlayer_Pos_Ref", "yellowPlayer_Pos_Ref", "goldLabel", "APR_Player_Blue", "APR_Player_Red",
    "APR_Player_Green", "APR_Player_Yellow", "Joystick_Blue", "Joystick_Red", "Joystick_Green", "Joystick_Yellow",
    "Steal_1", "Steal_2", "Steal_3", "Steal_4"};

const std::vector<std::string> kGameScenes{
    "_1Player_Map_1", "_1Player_Map_2", "_1Player_Map_3", "_1Player_Map_4", "_1Player_Map_5", "_1Player_Map_6",
    "_1Player_Map_7", "_1Player_Map_8", "_1Player_Map_9", "_234Players_Map_1_Soccer", "_234Players_Map_2_Combat",
    "_234Players_Map_3_Tanks", "_234Players_Map_4_Chicken", "_234Players_Map_5_PushCars",
    "_234Players_Map_6_RunAway", "_234Players_Map_7_Racing", "_234Players_Map_8_MotoCross",
    "_234Players_Map_9_Street", "_234Players_Map_10_KnockOut", "_234Players_Map_11_Steal",
    "_234Players_Map_12_MonsterTrucks", "_234Players_Map_99_Party"};

template <class T>
bool has(pg::GameObject* o) {
  return o && o->getComponent<T>() != nullptr;
}

}  // namespace

TEST(MatchScenes, EveryLookedUpNameAndListIsInEveryGameScene) {
  testing_support::TestGame game;
  for (const auto& name : kGameScenes) {
    SCOPED_TRACE(name);
    ASSERT_NE(scenes::miniGameSceneSpec(name), nullptr);
    game.prefs().setString("gameType", name);
    game.prefs().setInt("playerCount", 4);
    auto& s = game.load(name);
    for (const auto& n : kNamedEverywhere) EXPECT_NE(s.findIncludingInactive(n), nullptr) << n;

    auto* controller = s.findIncludingInactive("_Scene");
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(has<game::GameController>(controller));
    EXPECT_TRUE(has<game::ChampionshipInGameHandler>(controller));
    EXPECT_TRUE(has<game::inGameCustomization>(controller));
    EXPECT_TRUE(has<game::inGameCustomizationHats_4>(controller));
    EXPECT_TRUE(has<game::Level>(controller));
    EXPECT_TRUE(has<game::AdManager_RewardedVideo>(controller));

    auto* gc = controller->getComponent<game::GameController>();
    auto* clock = s.findIncludingInactive("gameTimer");
    EXPECT_NE(clock->transform().find("Sprite"), nullptr);
    EXPECT_NE(s.findIncludingInactive("scoredInfoLabel")->transform().find("scoredInfoLabelScoredText"), nullptr);
    for (const char* button : {"rematchButton", "rematchButtonEndGame", "menuButtonEndGame"})
      EXPECT_TRUE(has<pg::Button>(s.findIncludingInactive(button))) << button;
    for (const char* stick : {"Joystick_Blue", "Joystick_Yellow"})
      for (const char* part : {"Visual", "Handle"})
        EXPECT_NE(s.findIncludingInactive(stick)->transform().find(part), nullptr) << stick << "/" << part;

    EXPECT_EQ(gc->SumoObjects.size(), 24u);
    for (auto& o : gc->SumoObjects) EXPECT_TRUE(o);
    EXPECT_EQ(gc->failIndicators.size(), 8u);
    EXPECT_EQ(gc->startIndicators.size(), 4u);
    EXPECT_EQ(gc->tutorialArrowIcons.size(), 4u);
    EXPECT_EQ(gc->tutorialTickIcons.size(), 4u);
    EXPECT_EQ(gc->sumoScoreUIObects.size(), 4u);
    for (auto& l : gc->sumoScoreUIObects) EXPECT_NE(l->parent(), nullptr);
    EXPECT_GE(gc->controlButtons.size(), 2u);
    ASSERT_FALSE(gc->goldTextObjects.empty());
    EXPECT_TRUE(has<game::GoldAnimation>(gc->goldTextObjects[0].get()));
    EXPECT_NE(gc->goldTextObjects[0]->parent(), nullptr);
    EXPECT_TRUE(gc->MainCam && gc->endgamePanel && gc->ingamePanel && gc->scoredInfoLabel && gc->s);
    EXPECT_TRUE(gc->areYouSureWatchAdsPanel_3x && gc->areYouSureWatchAdsPanel_Rematch);
    EXPECT_TRUE(gc->Blue_ && gc->Red_ && gc->Green_ && gc->Yellow_);

    for (int i = 0; i < 4; ++i) {
      auto* steal = gc->Steal_C[i].get();
      ASSERT_NE(steal, nullptr);
      auto* hud = steal->gameObject().transform().find("HudText");
      ASSERT_NE(hud, nullptr);
      auto* text = hud->gameObject().getComponent<game::ColliderDisplayText>();
      ASSERT_NE(text, nullptr);
      EXPECT_TRUE(text->mText) << "seat " << i + 1 << " has its floating-text copy";
    }
    const bool soccer = name == "_234Players_Map_1_Soccer";
    EXPECT_EQ(has<pg::Rigidbody>(s.findIncludingInactive("soccerBall_")), soccer);
  }
}
