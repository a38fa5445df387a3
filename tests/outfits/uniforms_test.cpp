// The uniforms on the championship figures and the rescue people.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "match/MatchMaps.h"
#include "outfits/inGameCustomization.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestGame.h"

namespace {

using game::inGameCustomization;
using testing_support::TestGame;
using Texture = inGameCustomization::Texture;

// Seat order again: the second entry is the key of seat 2, the red seat, whatever colour its name
// carries.
constexpr const char* kUniformKey[] = {"sira_bluepivot", "sira_blueguard", "sira_redpivot", "sira_redguard"};

struct Figures {
  std::array<pg::GameObject*, 4> body{};
  Texture worn(int seat) const {
    return body[static_cast<size_t>(seat - 1)]->getComponent<pg::SkinnedMeshRenderer>()->material().mainTexture;
  }
};

Figures figuresOf(pg::Scene& s) {
  Figures f;
  for (int i = 1; i <= 4; ++i) {
    auto* guy = s.findIncludingInactive("Player_" + std::to_string(i))->transform().find("SumoGuy");
    f.body[static_cast<size_t>(i - 1)] = &guy->find("SC_Character_WeightLifter")->gameObject();
  }
  return f;
}

struct UniformCase {
  const char* what;
  int people;
  int multiplayer;
  std::array<int, 4> stored;
};

TEST(Uniforms, TheChampionshipFiguresWearTheirSeatsUniforms) {
  // Seats 2 and 4 of the second case store 55 and -3. Both lie outside 0 to 39 and fall back to
  // uniform 0, so those seats wear slot 0 of the red and the yellow list.
  const UniformCase cases[] = {
      {"two people", 2, 0, {7, 0, 5, 39}},
      {"four people, a stored uniform past the list", 4, 0, {12, 55, 5, -3}},
      {"one person: bots draw", 1, 0, {7, 0, 5, 39}},
      {"online match", 2, 1, {7, 0, 5, 39}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame g;
    g.prefs().setInt("playerCount", c.people);
    g.prefs().setInt("isMultiplayer_", c.multiplayer);
    for (int i = 0; i < 4; ++i) g.prefs().setInt(kUniformKey[i], c.stored[static_cast<size_t>(i)]);
    auto& s = g.load(std::string(game::maps::KnockOut));
    g.frames(1);
    auto* outfits = s.findComponent<inGameCustomization>();
    ASSERT_EQ(outfits->Blue_formalar.size(), 40u);
    // Spoil the colour lists so the call has to rebuild them.
    outfits->Red_formalar[0] = outfits->Blue_formalar[0];
    outfits->Green_formalar[3] = nullptr;
    const auto f = figuresOf(s);

    for (int call = 0; call < 2; ++call) {
      // A copy of the stream taken just before the call yields the same numbers the call will
      // draw. It is renewed for the second call, since by then the bots' draws have moved the real
      // stream on.
      pg::Random draws = g.engine().lookRandom();
      outfits->checkForms(f.body[0], f.body[1], f.body[2], f.body[3]);
      // Slot 0 is the seat's own texture, while slot 3 is shared with the blue list. The lists are
      // rebuilt in an online match too, although nobody is dressed there.
      EXPECT_EQ(outfits->Red_formalar[0], outfits->Red_forma1);
      EXPECT_EQ(outfits->Green_formalar[3], outfits->Blue_formalar[3]);
      if (c.multiplayer) {
        for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(f.worn(seat), nullptr) << seat;
        continue;
      }
      const std::array<const inGameCustomization::TextureList*, 4> lists{
          &outfits->Blue_formalar, &outfits->Red_formalar, &outfits->Green_formalar, &outfits->Yellow_formalar};
      for (int seat = 1; seat <= 4; ++seat) {
        // The draw sits inside the condition so that a number is taken for bots alone, one per
        // seat in seat order. Drawing for seat 1 as well would put seats 2 to 4 out of step with
        // the call.
        int uniform = seat > 1 && c.people == 1 ? draws.range(0, 40) : c.stored[static_cast<size_t>(seat - 1)];
        if (uniform < 0 || uniform >= 40) uniform = 0;
        EXPECT_EQ(f.worn(seat), (*lists[static_cast<size_t>(seat - 1)])[static_cast<size_t>(uniform)])
            << "seat " << seat << " call " << call;
      }
    }
  }
}

TEST(Uniforms, UniformZeroIsTheSeatsOwnAndTheRestAreShared) {
  TestGame g;
  g.prefs().setInt("playerCount", 2);
  g.prefs().setInt("sira_bluepivot", 5);
  g.prefs().setInt("sira_blueguard", 0);
  auto& s = g.load(std::string(game::maps::KnockOut));
  auto* outfits = s.findComponent<inGameCustomization>();
  const auto f = figuresOf(s);
  outfits->checkForms(f.body[0], f.body[1], f.body[2], f.body[3]);
  EXPECT_EQ(f.worn(2), outfits->Red_forma1);
  EXPECT_NE(f.worn(2), outfits->Blue_formalar[0]);
  // Slot 5 is the same texture in the red and blue lists, so the two figures now match. With slot
  // 0 they differed.
  g.prefs().setInt("sira_blueguard", 5);
  outfits->checkForms(f.body[0], f.body[1], f.body[2], f.body[3]);
  EXPECT_EQ(f.worn(2), f.worn(1));
  EXPECT_EQ(f.worn(1), outfits->Blue_formalar[5]);
}

TEST(Uniforms, MultiDressesEverySeatFromItsKeyAndRescuePeopleDrawABlueUniform) {
  TestGame g;
  g.prefs().setInt("playerCount", 1);
  const std::array<int, 4> stored{1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) g.prefs().setInt(kUniformKey[i], stored[static_cast<size_t>(i)]);
  auto& s = g.load(std::string(game::maps::KnockOut));
  auto* outfits = s.findComponent<inGameCustomization>();
  const auto f = figuresOf(s);
  // With one person checkForms would draw for seats 2 to 4. This call reads all four keys whatever
  // the player count. The stored numbers are all above 0, where the slots are shared, so the blue
  // list can serve as the expected answer for all four seats.
  outfits->checkFormsMulti(f.body[0], f.body[1], f.body[2], f.body[3]);
  for (int seat = 1; seat <= 4; ++seat)
    EXPECT_EQ(f.worn(seat), outfits->Blue_formalar[static_cast<size_t>(stored[static_cast<size_t>(seat - 1)])]);

  auto* rescue = s.create("RescueGuy");
  rescue->tag = "RescueGuys_";
  auto* skin = s.create("SC_Character_WeightLifter", rescue)->addComponent<pg::SkinnedMeshRenderer>();
  for (int i = 0; i < 5; ++i) {
    // Peeks at the next number of the outfit stream, so the expected uniform can be worked out
    // after the call has taken it.
    pg::Random draws = g.engine().lookRandom();
    outfits->rescueFormChanger(rescue);
    EXPECT_EQ(skin->material().mainTexture, outfits->Blue_formalar[static_cast<size_t>(draws.range(0, 40))]);
  }
  // Someone without a body to dress is left as is.
  outfits->rescueFormChanger(s.create("Bystander"));
  outfits->rescueFormChanger(nullptr);
}

}  // namespace
