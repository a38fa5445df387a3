// Every object the match controller, its companions and the ragdoll players
// look up by name, and the scene-set lists they index, exist in each of the 22
// game scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/StealController.h"
#include "minigames/CombatController.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "ragdoll/HandContact.h"
#include "match/ColliderDisplayText.h"
#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "menu/AdManager_RewardedVideo.h"
#include "menu/GoldAnimation.h"
#include "menu/Level.h"
#include "modes/ChampionshipInGameHandler.h"
#include "outfits/inGameCustomization.h"
#include "outfits/inGameCustomizationHats_4.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingText.h"
#include "ragdoll/APRController.h"
#include "scenes/minigames/MiniGameScenes.h"
#include "tests/support/TestGame.h"

namespace {

// Lookups compare whole strings, so each spelling here, odd ones included, has to match the scene
// object exactly. Renaming an object in a scene builder means changing its entry here and the code
// that looks it up.
const std::vector<std::string> kNamedEverywhere{
    "_Scene", "UI Root", "HUD Root", "clickRematchVideoPanel", "areYouSureExit_TounamentPanel", "xpPrefab1",
    "levelbar_Top", "gameTimer", "infoGameTrick", "InGamePanel", "resumeButton", "rematchButton", "menuButton",
    "playerControlButtons", "EndGamePanel", "BlueWins", "RedWins", "GreenWins", "YellowWins", "DrawWins",
    "menuButtonEndGame", "rematchButtonEndGame", "goldEndGame", "goldEndGame2", "golTextEndGame", "BlueWinsText_",
    "RedWinsText_", "GreenWinsText_", "YellowWinsText_", "BlueWinsTextShad_", "RedWinsTextShad_",
    "GreenWinsTextShad_", "YellowWinsTextShad_", "HUDText", "bluePlayer_Pos_Ref", "redPlayer_Pos_Ref",
    "greenPlayer_Pos_Ref", "yellowPlayer_Pos_Ref", "goldLabel", "APR_Player_Blue", "APR_Player_Red",
    "APR_Player_Green", "APR_Player_Yellow", "Joystick_Blue", "Joystick_Red", "Joystick_Green", "Joystick_Yellow",
    "Steal_1", "Steal_2", "Steal_3", "Steal_4",
    // The championship standings on the end panel.
    "championShipEndGame", "champonshipText", "nextGameStartingText", "lastChampWinner", "cs_Player1_Name",
    "cs_Player2_Name", "cs_Player3_Name", "cs_Player4_Name", "cs_Player1_Score", "cs_Player2_Score",
    "cs_Player3_Score", "cs_Player4_Score", "Player_1", "Player_2", "Player_3", "Player_4"};

// A null object counts as not having the component, so a lookup can be passed straight in and a
// missing object fails the check instead of crashing it.
template <class T>
bool has(pg::GameObject* o) {
  return o && o->getComponent<T>() != nullptr;
}

}  // namespace

// Loads each slot's scene in turn and checks first the shared names, then the controller's links
// and lists, then each seat's ragdoll. EXPECT lets the remaining checks go on, while a failing
// ASSERT leaves the whole test, so the slots after it are not looked at in that run.
TEST(GameScenes, EveryLookedUpNameAndListIsInEveryGameScene) {
  const auto slots = game::buildSlotScenes();
  // Starts at 1, so slot 0 is not held to any of these rules.
  for (int slot = 1; slot < static_cast<int>(slots.size()); ++slot) {
    const std::string name(slots[slot]);
    SCOPED_TRACE(name);
    // The party board has a builder of its own; the rest share the mini-game one.
    if (slot != game::kPartyEntry.slot) {
      ASSERT_NE(scenes::miniGameSceneSpec(name), nullptr);
    }
    // A new game for each slot, so that no scene is checked with objects left over from the one
    // before.
    testing_support::TestGame game;
    // One person: the bot seats lose their local indicator.
    game.prefs().setString("gameType", name);
    // Both settings are written before the load, so the scene starts up with them already in
    // place.
    game.prefs().setInt("playerCount", 1);
    auto& s = game.load(name);
    // Some checks below look at what start-up has done, such as the bots' icons going off and the
    // floating-text copies being made, so two frames run first.
    game.frames(2);
    // Inactive objects are included because parts of the interface, such as the in-game panel, are
    // switched off until they are needed.
    for (const auto& n : kNamedEverywhere) EXPECT_NE(s.findIncludingInactive(n), nullptr) << n;
    // Each standings figure carries the animated body the outfits dress.
    for (int i = 1; i <= 4; ++i) {
      auto* figure = s.findIncludingInactive("Player_" + std::to_string(i));
      // A missing figure also gives a null body here, so the one assertion below covers both
      // cases.
      auto* guy = figure ? figure->transform().find("SumoGuy") : nullptr;
      ASSERT_NE(guy, nullptr) << i;
      EXPECT_NE(guy->gameObject().getComponent<pg::Animator>(), nullptr) << i;
      EXPECT_NE(guy->find("SC_Character_WeightLifter"), nullptr) << i;
    }

    // One object carries the match controller and its companions, so they are all looked for on
    // it.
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

    EXPECT_EQ(gc->SumoObjects.size(), 24u);
    // The size alone would also be right for a list with empty places, so each entry is checked as
    // well.
    for (auto& o : gc->SumoObjects) EXPECT_TRUE(o);
    EXPECT_EQ(gc->failIndicators.size(), 8u);
    EXPECT_EQ(gc->startIndicators.size(), 4u);
    EXPECT_EQ(gc->tutorialArrowIcons.size(), 4u);
    EXPECT_EQ(gc->tutorialTickIcons.size(), 4u);
    EXPECT_EQ(gc->sumoScoreUIObects.size(), 4u);
    for (auto& l : gc->sumoScoreUIObects) EXPECT_NE(l->parent(), nullptr);
    EXPECT_GE(gc->controlButtons.size(), 2u);
    // Has to stop the test when the list is empty, because the next lines read its first element.
    ASSERT_FALSE(gc->goldTextObjects.empty());
    EXPECT_TRUE(has<game::GoldAnimation>(gc->goldTextObjects[0].get()));
    EXPECT_NE(gc->goldTextObjects[0]->parent(), nullptr);
    EXPECT_TRUE(gc->MainCam && gc->endgamePanel && gc->ingamePanel && gc->scoredInfoLabel && gc->s);
    EXPECT_TRUE(gc->areYouSureWatchAdsPanel_3x && gc->areYouSureWatchAdsPanel_Rematch);
    if (name == game::maps::Racing) {
      // Uses the plain lookup, unlike most checks here, so the sound source has to be found
      // without asking for inactive objects.
      auto* source = s.find("Racing_SoundSource");
      ASSERT_NE(source, nullptr);
      EXPECT_NE(source->getComponent<pg::AudioSource>(), nullptr);
    }
    // The object names are built from the seat's own data, so this loop also checks that the seat
    // table and the scene agree.
    for (auto& seat : game::seats()) {
      SCOPED_TRACE(seat.name);
      auto* player = s.findIncludingInactive(seat.playerObjectName());
      ASSERT_NE(player, nullptr);
      auto* apr = player->getComponent<game::APRController>();
      ASSERT_NE(apr, nullptr);
      // The ragdoll the controller holds for a seat must be the very component found by name, or
      // scores and wins would go to the wrong player.
      EXPECT_EQ(gc->ragdoll(seat), apr);
      EXPECT_EQ(apr->thisPlayerColor, seat.name);
      EXPECT_FALSE(apr->forwardIsCameraDirection);
      // Every body part needs its link, since other code reads the parts by index.
      for (int i = 0; i < game::apr::PartCount; ++i) EXPECT_TRUE(apr->APR_Parts[i]) << "part " << i;
      EXPECT_TRUE(apr->GC);
      EXPECT_TRUE(apr->SoundSource);
      EXPECT_TRUE(apr->COMP);
      EXPECT_TRUE(apr->GrabLeft && apr->GrabRight);
      // The lower-case seat name starts these object names: "blue" gives "bluePlayerShadow" and
      // "bluePlayer_Pos_Ref".
      EXPECT_NE(s.findIncludingInactive(std::string(seat.lower) + "PlayerShadow"), nullptr);
      EXPECT_NE(s.findIncludingInactive(std::string(seat.lower) + "Player_Pos_Ref"), nullptr);
      auto* stick = s.findIncludingInactive(seat.joystickObjectName());
      ASSERT_NE(stick, nullptr);
      EXPECT_NE(stick->transform().find("Visual"), nullptr);
      EXPECT_NE(stick->transform().find("Handle"), nullptr);
      // Fights: the dizzy marker template, the hands' match controller, the riders' kit.
      ASSERT_TRUE(apr->thisSunnedParticle);
      // The template itself stays switched off; if it were on, the dizzy marker would show from
      // the start.
      EXPECT_FALSE(apr->thisSunnedParticle->activeSelf());
      EXPECT_TRUE(apr->GrabLeft->GC && apr->GrabRight->GC);
      // Only these two maps are required to have a rider on each seat, with its three life bars,
      // laser and particles.
      if (name == game::maps::Combat || name == game::maps::Tanks) {
        ASSERT_TRUE(apr->thisTankPlayerObject);
        auto* rider = apr->thisTankPlayerObject->getComponent<game::CombatController>();
        ASSERT_NE(rider, nullptr);
        EXPECT_EQ(rider->lifeBars.size(), 3u);
        for (auto& bar : rider->lifeBars) EXPECT_TRUE(bar && bar->getComponent<pg::MeshRenderer>());
        EXPECT_TRUE(rider->lifeBarRed);
        EXPECT_TRUE(rider->laserParent && rider->destroyedParticle_1 && rider->destroyedParticle_2 &&
                    rider->deathParticleFX);
      }
      // PushCars binds the Steal object under the seat's car, which arrives
      // with the push-car game; every other multi-seat map binds it under the root.
      if (slot > game::kLastOnePersonSlot && name != game::maps::PushCars) {
        ASSERT_TRUE(apr->thisStealPlayerObj);
        auto* steal = apr->thisStealPlayerObj->getComponent<game::StealController>();
        ASSERT_NE(steal, nullptr);
        EXPECT_TRUE(steal->deathParticleFX);
        // Hanging directly under the ragdoll's root part makes the object move with the body. The
        // path is followed from the player object down.
        EXPECT_EQ(apr->thisStealPlayerObj->transform().parent(), player->transform().find("Onesie/Armature/APR_Root"));
        auto* icon = apr->thisStealPlayerObj->transform().find("SI_ArrowIcon");
        ASSERT_NE(icon, nullptr);
        // Bots' icons go off; a seat out of play takes its icon with its character.
        EXPECT_EQ(icon->gameObject().activeInHierarchy(), seat.index == 1);
      }
    }

    for (int i = 0; i < 4; ++i) {
      // Entry i belongs to seat i + 1. Unlike the seat's own link above, this list is checked in
      // every scene, the push-car and one-person maps included.
      auto* steal = gc->Steal_C[i].get();
      ASSERT_NE(steal, nullptr);
      auto* hud = steal->gameObject().transform().find("HudText");
      ASSERT_NE(hud, nullptr);
      // The floating text is found as a child named HudText on each steal object, and its text
      // link must be filled by the time the two start-up frames have run.
      auto* text = hud->gameObject().getComponent<game::ColliderDisplayText>();
      ASSERT_NE(text, nullptr);
      EXPECT_TRUE(text->mText) << "seat " << i + 1 << " has its floating-text copy";
    }
    const bool soccer = name == game::maps::Soccer;
    // Comparing the two values checks both directions: the soccer scene must have a ball with a
    // rigid body, and the others must not. A scene with no ball at all passes, since has() is
    // false for null.
    EXPECT_EQ(has<pg::Rigidbody>(s.findIncludingInactive("soccerBall_")), soccer);
  }
}
