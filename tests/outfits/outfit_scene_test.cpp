// What the hat and uniform dressing look up, in every mini-game scene and the board.
#include <gtest/gtest.h>

#include <string>

#include "match/GameController.h"
#include "menu/GameTable.h"
#include "match/Seat.h"
#include "outfits/RagdollHatPlacementTable.h"
#include "outfits/inGameCustomization.h"
#include "outfits/inGameCustomizationHats_4.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "ragdoll/APRController.h"
#include "tests/support/TestGame.h"

namespace {

// Each scene gets a fresh TestGame, so no preference or object carries over from the one before.
// Entry 0 of the slot list is skipped. No frame is stepped after the load, because the checks are
// about the scene as the dressing will find it: a frame later the panel and the hat sources are
// hidden.
TEST(OutfitScenes, EveryGameSceneHoldsTheHatPointsFiguresAndSources) {
  const auto slots = game::buildSlotScenes();
  for (int slot = 1; slot < static_cast<int>(slots.size()); ++slot) {
    const std::string name(slots[slot]);
    SCOPED_TRACE(name);
    testing_support::TestGame g;
    g.prefs().setString("gameType", name);
    g.prefs().setInt("playerCount", 2);
    auto& s = g.load(name);
    // Both are found by name, so both are on when the scene starts.
    ASSERT_NE(s.find("EndGamePanel"), nullptr);
    auto* standings = s.find("championShipEndGame");
    ASSERT_NE(standings, nullptr);

    auto* gc = s.findComponent<game::GameController>();
    for (const auto& seat : game::seats()) {
      SCOPED_TRACE(std::string(seat.name));
      auto* head = gc->ragdollRef(seat)->Head.get();
      ASSERT_NE(head, nullptr);
      auto* point = head->transform().find("Head");
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(point->gameObject().getComponents<pg::Component>().size(), 0u) << "a visual point only";
      // World scale is compared, not local scale, because the dressing repeats a hat's local
      // placement on the figure. The two points must therefore share one world scale, or the same
      // hat would come out in two sizes.
      EXPECT_NEAR(point->lossyScale().y, game::kHatPointWorldScale, 1e-3f);

      auto* figure = standings->transform().find("Player_" + std::to_string(seat.index));
      ASSERT_NE(figure, nullptr);
      pg::Transform* bone = figure->find(std::string(seat.name) + "_NGui_Dummy");
      // A missing link turns bone into null and the remaining steps keep it null, so a broken path
      // ends in the assertion below, not in a null dereference.
      for (auto link : game::inGameCustomizationHats_4::kDummyHeadPath) bone = bone ? bone->find(link) : nullptr;
      ASSERT_NE(bone, nullptr);
      EXPECT_NEAR(bone->lossyScale().y, game::kHatPointWorldScale, 1e-3f);
      pg::Transform* neck = figure->find("SumoGuy");
      ASSERT_NE(neck, nullptr);
      EXPECT_NE(neck->find("SC_Character_WeightLifter")->gameObject().getComponent<pg::SkinnedMeshRenderer>(),
                nullptr);
      for (const char* link : {"Hips_jnt", "Spine_jnt", "Spine_jnt 1", "Chest_jnt", "Neck_jnt"})
        neck = neck ? neck->find(link) : nullptr;
      EXPECT_NE(neck, nullptr);
    }

    // Twenty sources, tagged in hat order, all on until the dressing.
    const auto tagged = s.findAllWithTag("Hats_");
    auto* hats = s.findComponent<game::inGameCustomizationHats_4>();
    ASSERT_EQ(tagged.size(), 20u);
    ASSERT_EQ(hats->hatsSource.size(), 20u);
    // The list index is the hat number, so a source out of order would put the wrong hat on a
    // seat.
    for (size_t k = 0; k < tagged.size(); ++k) EXPECT_EQ(hats->hatsSource[k].get(), tagged[k]) << k;
    EXPECT_EQ(s.findComponent<game::inGameCustomization>()->Blue_formalar.size(), 40u);
  }
}

}  // namespace
