// Every object the ragdoll players look up by name exists in the maps that use them.
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "match/Seat.h"
#include "arena/StealController.h"
#include "match/MatchMaps.h"
#include "minigames/CombatController.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "ragdoll/APRController.h"
#include "ragdoll/HandContact.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;

// Each of the 22 map slots is loaded as a one-person game, and the references that the players
// resolve by object name are checked once the scene has run two frames. The checks go from the map
// to each seat, then from the seat's player to its controller, hands, shadow and joystick. Combat
// and Tanks add the rider's kit, and the later slots add the steal object. Pointers that later
// lines go through use ASSERT, which ends the test at the first missing one, while the others use
// EXPECT so that one run lists several gaps.
TEST(RagdollScenes, MapsHoldWhatThePlayersFindByName) {
  const auto& names = game::buildSlotNames();
  for (int slot = 1; slot <= 22; ++slot) {
    // A fresh game for each slot keeps the preferences and objects of one map from hiding a gap in
    // the next.
    TestGame game;
    const std::string& map = names[slot];
    SCOPED_TRACE(map);
    // One person: the bot seats lose their local indicator.
    game.prefs().setInt("playerCount", 1);
    game.prefs().setString("gameType", map);
    game.load(map);
    // The frames give start code time to fill the references before they are read.
    game.frames(2);
    if (map == game::maps::Racing) {
      auto* source = game.scene().find("Racing_SoundSource");
      ASSERT_NE(source, nullptr);
      EXPECT_NE(source->getComponent<pg::AudioSource>(), nullptr);
    }
    for (auto& seat : game::seats()) {
      // Inactive objects count as present here, because a plain search could miss a seat that the
      // map has switched off.
      auto* player = game.scene().findIncludingInactive(seat.playerObjectName());
      ASSERT_NE(player, nullptr) << seat.playerObjectName();
      auto* apr = player->getComponent<game::APRController>();
      ASSERT_NE(apr, nullptr);
      EXPECT_EQ(apr->thisPlayerColor, seat.name);
      EXPECT_FALSE(apr->forwardIsCameraDirection);
      for (int i = 0; i < game::apr::PartCount; ++i) EXPECT_TRUE(apr->APR_Parts[i]) << "part " << i;
      EXPECT_TRUE(apr->GC);
      EXPECT_TRUE(apr->SoundSource);
      EXPECT_TRUE(apr->COMP);
      EXPECT_TRUE(apr->GrabLeft && apr->GrabRight);
      EXPECT_NE(game.scene().findIncludingInactive(std::string(seat.lower) + "PlayerShadow"), nullptr);
      EXPECT_NE(game.scene().findIncludingInactive(std::string(seat.lower) + "Player_Pos_Ref"), nullptr);
      auto* stick = game.scene().findIncludingInactive(seat.joystickObjectName());
      ASSERT_NE(stick, nullptr) << seat.joystickObjectName();
      EXPECT_NE(stick->transform().find("Visual"), nullptr);
      EXPECT_NE(stick->transform().find("Handle"), nullptr);
      // PushCars (slot 14) binds the Steal object under the seat's car, which
      // arrives with the push-car game; every other multi-seat map binds it under the root.
      // Fights: the dizzy marker template, the hands' match controller, the riders' kit.
      ASSERT_TRUE(apr->thisSunnedParticle);
      // This is the template that stuns copy, so it must stay switched off itself; the copies are
      // what players see.
      EXPECT_FALSE(apr->thisSunnedParticle->activeSelf());
      EXPECT_TRUE(apr->GrabLeft->GC && apr->GrabRight->GC);
      if (map == game::maps::Combat || map == game::maps::Tanks) {
        ASSERT_TRUE(apr->thisTankPlayerObject);
        auto* rider = apr->thisTankPlayerObject->getComponent<game::CombatController>();
        ASSERT_NE(rider, nullptr);
        // One bar for each of the rider's three lives, indexed from 0.
        EXPECT_EQ(rider->lifeBars.size(), 3u);
        for (auto& bar : rider->lifeBars) EXPECT_TRUE(bar && bar->getComponent<pg::MeshRenderer>());
        EXPECT_TRUE(rider->lifeBarRed);
        EXPECT_TRUE(rider->laserParent && rider->destroyedParticle_1 && rider->destroyedParticle_2 &&
                    rider->deathParticleFX);
      }
      // This takes slots 10 to 13 and 15 to 22.
      if (slot > 9 && slot != 14) {
        ASSERT_TRUE(apr->thisStealPlayerObj) << seat.name;
        auto* steal = apr->thisStealPlayerObj->getComponent<game::StealController>();
        ASSERT_NE(steal, nullptr);
        EXPECT_TRUE(steal->deathParticleFX);
        EXPECT_EQ(apr->thisStealPlayerObj->transform().parent(), player->transform().find("Onesie/Armature/APR_Root"));
        auto* icon = apr->thisStealPlayerObj->transform().find("SI_ArrowIcon");
        ASSERT_NE(icon, nullptr);
        // With one person playing, just the first seat shows the arrow; the bots' arrows must be
        // off.
        EXPECT_EQ(icon->gameObject().activeSelf(), seat.index == 1);
      }
    }
  }
}

}  // namespace
