// The figure games' hats: each seat's hat on its figure's neck bone and on its
// end-panel figure, by the set whose game groups hold the game type.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "arena/KnockOutController.h"
#include "arena/ReflexController.h"
#include "arena/SoccerController.h"
#include "match/GameController.h"
#include "match/Seat.h"
#include "minigames/ChickenController.h"
#include "minigames/CombatController.h"
#include "minigames/MotoCrossController.h"
#include "outfits/FigureHatSet.h"
#include "outfits/HatPlacementTable.h"
#include "outfits/inGameCustomizationHats.h"
#include "outfits/inGameCustomizationHats_2.h"
#include "outfits/inGameCustomizationHats_3.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "scenes/prefabs/FigureRig.h"
#include "scenes/prefabs/HatModels.h"
#include "tests/arena/ArenaFixture.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;

// Checks that checkHats() hangs each seat's hat in the right places. Fixture builds a small scene
// from one or more Rigs, with the preferences set first; a test then picks the set that answers to
// the game type, runs it, and looks under the neck bones found by figureNeck() and panelNeck().
// What it reads back are the hat copies, the keys each set writes under its own prefix, and the
// end panel, which the call hides. The later tests use the arena, the full figure scenes and the
// real executable, where the test does not make the call itself.
constexpr std::array<const char*, 4> kCommittedHat{"sira2_bluepivot", "sira2_blueguard", "sira2_redpivot",
                                                   "sira2_redguard"};

void expectNear(pg::Vec3 a, pg::Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// One game's seat controllers as a scene holds them: objects "<prefix>_n",
// the children down to the neck chain, and the match controller's quartet.
struct Rig {
  // The seat objects are named from this and the seat's number, so Combat gives Combat_1 to
  // Combat_4.
  const char* prefix;
  // Child names from the seat object down to the figure. A rig with one name leaves the second
  // null, and the loops over root skip it.
  std::array<const char*, 2> root;  // '*' stands for the seat's colour
  // Takes a zero-based position in the quartet, so callers pass the seat's index less one.
  pg::Component* (*add)(pg::GameObject&, game::GameController&, size_t);
};

// Quartet is a pointer to one of the match controller's member arrays, fixed at compile time, so
// each instance is a plain function that fits Rig::add. With &GC::Combat_C and i = 0 the new
// controller goes into gc.Combat_C[0].
template <class C, auto Quartet>
pg::Component* addSeat(pg::GameObject& o, game::GameController& gc, size_t i) {
  auto* c = o.addComponent<C>();
  (gc.*Quartet)[i] = c;
  return c;
}

using GC = game::GameController;
const Rig kKnockOut{"KnockOut", {"SumoGuy"}, addSeat<game::KnockOutController, &GC::KnockOut_C>};
const Rig kCombat{"Combat", {"SumoGuy", "SumoGuy"}, addSeat<game::CombatController, &GC::Combat_C>};
const Rig kChicken{"Chicken", {"SumoGuy"}, addSeat<game::ChickenController, &GC::Chicken_C>};
const Rig kMonsterTrucks{"MonsterTrucks", {"SumoGuy"}, addSeat<game::MotoCrossController, &GC::MonsterTrucks_C>};
const Rig kRace{"Race", {"SumoGuy"}, addSeat<game::MotoCrossController, &GC::Race_C>};
// For the seat named Red the path is Moto_Red, then SumoMotoCrossPlayer, then the neck chain.
const Rig kMotoCross{"MotoCross", {"Moto_*", "SumoMotoCrossPlayer"},
                     addSeat<game::MotoCrossController, &GC::MotoCross_C>};
const Rig kSoccer{"Soccer", {"SumoGuy"}, addSeat<game::SoccerController, &GC::Soccer_C>};

std::string forSeat(const char* pattern, const game::Seat& seat) {
  std::string out;
  for (const char* c = pattern; *c; ++c) out += *c == '*' ? std::string(seat.name) : std::string(1, *c);
  return out;
}

// Follows the given names and then the neck chain. A missing link turns the rest of the walk into
// null instead of stopping the test, and an empty path walks the neck chain alone.
pg::Transform* walk(pg::Transform* at, std::initializer_list<std::string> path) {
  for (const auto& name : path) at = at ? at->find(name) : nullptr;
  for (auto name : game::FigureHatSet::kNeckChain) at = at ? at->find(name) : nullptr;
  return at;
}

// A small figure scene: "_Scene" with the match controller and the three sets,
// the hat sources, the end panel's figures and each rig's seats.
struct Fixture {
  TestGame game;
  pg::Scene* s = nullptr;
  game::GameController* gc = nullptr;

  // The preferences go in before the scene is built, so whatever reads them while loading sees
  // this test's game type, player count and hats. hats is in seat order, with 0 for none.
  Fixture(std::initializer_list<const Rig*> rigs, const std::string& gameType, int people, std::array<int, 4> hats) {
    auto& p = game.prefs();
    p.setString("gameType", gameType);
    p.setInt("playerCount", people);
    for (size_t i = 0; i < 4; ++i) p.setInt(kCommittedHat[i], hats[i]);
    // Capturing rigs copies only a view of the caller's array, which lasts until the constructor
    // call is over; the builder has to run inside loadBuilt() and must not be kept.
    s = &game.loadBuilt("FigureHatFixture", [rigs](pg::Scene& sc) {
      auto* holder = sc.create("_Scene");
      auto* g = holder->addComponent<game::GameController>();
      scenes::addFigureHatSets(*holder);
      scenes::buildHatShelf(sc);
      auto* standings = sc.create("championShipEndGame", sc.create("EndGamePanel"));
      for (const auto& seat : game::seats()) {
        auto* guy = sc.create("SumoGuy", sc.create("Player_" + std::to_string(seat.index), standings));
        scenes::buildNeckChain(sc, *guy, {}, 0, 1);  // not the figures' scale: the copy repeats the local placement
      }
      float x = 0;
      for (const Rig* rig : rigs)
        for (const auto& seat : game::seats()) {
          auto* o = sc.create(std::string(rig->prefix) + "_" + std::to_string(seat.index));
          // x keeps growing across the rigs, so no two seats stand at one place: the first rig
          // takes 2 to 8 and the second starts at 10.
          o->transform().setPosition({x += 2, 0, 0});
          rig->add(*o, *g, static_cast<size_t>(seat.index - 1));
          pg::GameObject* at = o;
          for (const char* name : rig->root)
            if (name) at = sc.create(forSeat(name, seat), at);
          scenes::buildNeckChain(sc, *at, {0, 0.3f, 0}, 0.6f, game::kNeckBoneWorldScale);
        }
    });
    gc = s->findComponent<game::GameController>();
  }

  pg::Transform* figureNeck(const Rig& rig, const game::Seat& seat) {
    pg::Transform* at = &s->findIncludingInactive(std::string(rig.prefix) + "_" + std::to_string(seat.index))->transform();
    for (const char* name : rig.root)
      if (name) at = at ? at->find(forSeat(name, seat)) : nullptr;
    return walk(at, {});
  }
  // The search has to include inactive objects, because checkHats() leaves the end panel switched
  // off.
  pg::Transform* panelNeck(const game::Seat& seat) {
    return walk(&s->findIncludingInactive("championShipEndGame")->transform(),
                {"Player_" + std::to_string(seat.index), "SumoGuy"});
  }
  game::FigureHatSet* set(const std::string& type) {
    for (auto* set : s->find("_Scene")->getComponents<game::FigureHatSet>())
      if (set->groupFor(type)) return set;
    return nullptr;
  }
  // Hat copies in view.
  int clones() const {
    int n = 0;
    // The sources carry the same tag as their copies, so the (Clone) in the name tells them apart.
    for (auto* o : s->findAllWithTag("Hats_")) n += o->name.find("(Clone)") != std::string::npos;
    return n;
  }
  bool panelOn() const { return s->findIncludingInactive("EndGamePanel")->activeSelf(); }
};

// The one hat under a bone, or null; more than one is a fault.
pg::Transform* hatOn(pg::Transform* bone) {
  if (!bone) return nullptr;
  EXPECT_LE(bone->children().size(), 1u) << bone->gameObject().name;
  return bone->children().empty() ? nullptr : bone->children().front();
}

TEST(FigureHats, EachSetDressesItsGroupsSeatsAndTheirEndPanelFigures) {
  struct Case {
    const char* gameType;
    const Rig* rig;
    const Rig* decoy;  // another group of the same set, which must stay bare
    const char* keyPrefix;
  };
  // The game type is not always the seat objects' prefix: Trucks dresses the Race objects and
  // Derby the MonsterTrucks ones. The key prefix shows which set did the work.
  const Case cases[] = {
      {"KnockOut", &kKnockOut, &kChicken, "HeadCust_1_Player_"},
      {"ShootingRange", &kCombat, &kKnockOut, "HeadCust_1_Player_"},
      {"Derby", &kMonsterTrucks, &kRace, "HeadCust_2_Player_"},
      {"Trucks", &kRace, &kMonsterTrucks, "HeadCust_2_Player_"},
      {"MotoCross", &kMotoCross, &kRace, "HeadCust_2_Player_"},
      {"Hockey", &kSoccer, nullptr, "HeadCust_3_Player_"},
  };
  // Hats 3, 9 and 18 are each placed in a different way, checked in the switch below, and 0 leaves
  // seat 4 bare.
  const std::array<int, 4> hats{3, 9, 18, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameType);
    // A null decoy must stay out of the list, since the builder dereferences every rig in it.
    Fixture f(c.decoy ? std::initializer_list<const Rig*>{c.rig, c.decoy} : std::initializer_list<const Rig*>{c.rig},
              c.gameType, 2, hats);
    auto* set = f.set(c.gameType);
    ASSERT_NE(set, nullptr);
    set->checkHats();

    EXPECT_FALSE(f.panelOn());
    EXPECT_EQ(f.clones(), 3);  // one per hat worn; the end-panel copies wait under the hidden panel
    for (const auto& seat : game::seats()) {
      SCOPED_TRACE(std::string(seat.name));
      const int hat = hats[static_cast<size_t>(seat.index - 1)];
      // Seat 1 is left out: only the other three seats' keys are checked, so for KnockOut
      // HeadCust_1_Player_sira2_blueguard must hold 9.
      if (seat.index > 1) {
        EXPECT_EQ(f.game.prefs().getInt(c.keyPrefix + std::string(kCommittedHat[static_cast<size_t>(seat.index - 1)])),
                  hat);
      }
      if (c.decoy) {
        EXPECT_EQ(hatOn(f.figureNeck(*c.decoy, seat)), nullptr);
      }
      auto* neck = f.figureNeck(*c.rig, seat);
      ASSERT_NE(neck, nullptr);
      auto* worn = hatOn(neck);
      auto* shown = hatOn(f.panelNeck(seat));
      if (hat == 0) {
        EXPECT_EQ(worn, nullptr);
        EXPECT_EQ(shown, nullptr);
        continue;
      }
      ASSERT_NE(worn, nullptr);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(worn->gameObject().name, "Hat_" + std::to_string(hat) + "(Clone)");
      expectNear(worn->localEulerAngles(), {0, 0, 90}, "rotation");
      switch (hat) {
        case 3:
          expectNear(worn->localPosition(), {-0.758f, -0.117f, 0.004f}, "hat 3");
          // Its source's world size is kept.
          expectNear(worn->lossyScale(), pg::Vec3(scenes::kHatModelScale), "hat 3 world size");
          break;
        case 9:
          expectNear(worn->localPosition(), {-0.037f, 0.011f, 0.007f}, "hat 9");
          expectNear(worn->localScale(), {-0.9799442f, 0.979945f, 0.979945f}, "hat 9 mirrored");
          break;
        case 18:
          expectNear(worn->position(), neck->position(), "hat 18 at the bone");
          break;
      }
      // The rig stands the hat upright on the neck.
      EXPECT_GT(glm::dot(worn->up(), pg::Vec3{0, 1, 0}), 0.99f);
      // The end-panel copy repeats the local placement, whatever its bone's scale.
      expectNear(shown->localPosition(), worn->localPosition(), "figure copy position");
      expectNear(shown->localScale(), worn->localScale(), "figure copy scale");
      expectNear(shown->localEulerAngles(), worn->localEulerAngles(), "figure copy rotation");
    }
    // The sources stay as they were.
    EXPECT_EQ(set->hatsSource.size(), 20u);
    for (auto& src : set->hatsSource) EXPECT_TRUE(src->activeSelf());
  }
}

TEST(FigureHats, TheTableHoldsEachRowAsPrinted) {
  struct Row {
    int hat;
    pg::Vec3 position;
  };
  for (const Row& r : {Row{1, {-0.845f, 0, 0}}, Row{5, {1.697f, -0.049f, -0.066f}}, Row{10, {-0.3f, 0.004f, 0.626f}},
                       Row{17, {-1.538f, 0, 0}}, Row{19, {-0.746f, 0, 0.359f}}}) {
    SCOPED_TRACE(r.hat);
    Fixture f({&kKnockOut}, "KnockOut", 2, {r.hat, 0, 0, 0});
    f.set("KnockOut")->checkHats();
    auto* worn = hatOn(f.figureNeck(kKnockOut, game::seat(game::SeatColor::Blue)));
    ASSERT_NE(worn, nullptr);
    expectNear(worn->localPosition(), r.position, "row");
    EXPECT_FALSE(game::hatPlacement(r.hat)->setsScale);
  }
  // Hats 1 and 19 have rows above; the numbers just outside them, and a negative one, have none
  // and give null instead of a stray row.
  EXPECT_EQ(game::hatPlacement(0), nullptr);
  EXPECT_EQ(game::hatPlacement(20), nullptr);
  EXPECT_EQ(game::hatPlacement(-1), nullptr);
}

TEST(FigureHats, AnUnmatchedGameTypePlacesNothingYetWritesTheKeysAndHidesThePanel) {
  // The match is on the whole name with its case: hockey is not Hockey, and merely containing
  // Chicken is not enough.
  for (const char* type : {"hockey", "_234Players_Map_4_Chicken"}) {
    SCOPED_TRACE(type);
    Fixture f({&kSoccer, &kChicken}, type, 3, {4, 7, 12, 19});
    for (auto* set : f.s->find("_Scene")->getComponents<game::FigureHatSet>()) {
      EXPECT_EQ(set->groupFor(type), nullptr);
      // Switched on before every call, since the set before has just hidden it and the check after
      // would otherwise prove nothing.
      f.s->findIncludingInactive("EndGamePanel")->setActive(true);
      set->checkHats();
      EXPECT_FALSE(f.panelOn()) << set->typeName();
    }
    EXPECT_EQ(f.clones(), 0);
    for (const char* prefix : {"HeadCust_1_Player_", "HeadCust_2_Player_", "HeadCust_3_Player_"}) {
      // With three people seat 4 still gets its committed 19, not a draw; all three sets ran, so
      // each prefix holds the same numbers.
      EXPECT_EQ(f.game.prefs().getInt(prefix + std::string("sira2_blueguard")), 7) << prefix;
      EXPECT_EQ(f.game.prefs().getInt(prefix + std::string("sira2_redpivot")), 12) << prefix;
      EXPECT_EQ(f.game.prefs().getInt(prefix + std::string("sira2_redguard")), 19) << prefix;
    }
  }
}

TEST(FigureHats, OnePersonsBotsTakeThreeDrawsInSeatOrder) {
  testing_support::TestGameOptions options;
  Fixture f({&kSoccer}, "Soccer", 1, {6, 1, 1, 1});
  // The outfit stream as it stands before the call.
  pg::Random stream = f.game.engine().lookRandom();
  std::array<int, 3> drawn{};
  // The stream is a copy, so these draws foretell what checkHats() will draw without moving the
  // engine's own stream.
  for (int& d : drawn) d = stream.range(0, 20);
  f.set("Soccer")->checkHats();
  const char* keys[] = {"HeadCust_3_Player_sira2_blueguard", "HeadCust_3_Player_sira2_redpivot",
                        "HeadCust_3_Player_sira2_redguard"};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(f.game.prefs().getInt(keys[i]), drawn[i]) << keys[i];
  // Seat 1 wears its committed hat; a bot's drawn hat is on its figure unless it drew 0.
  EXPECT_EQ(hatOn(f.figureNeck(kSoccer, game::seat(game::SeatColor::Blue)))->gameObject().name, "Hat_6(Clone)");
  for (size_t i = 0; i < 3; ++i) {
    auto* worn = hatOn(f.figureNeck(kSoccer, *game::seatByIndex(static_cast<int>(i) + 2)));
    if (drawn[i] == 0)
      EXPECT_EQ(worn, nullptr);
    else
      ASSERT_NE(worn, nullptr);
  }
  // A second call draws afresh from where the first left the stream.
  std::array<int, 3> again{};
  // The copy carries on with its fourth to sixth numbers. They line up only if the first call took
  // three draws and no more, so one more draw from this stream in checkHats() would shift them.
  for (int& d : again) d = stream.range(0, 20);
  f.set("Soccer")->checkHats();
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(f.game.prefs().getInt(keys[i]), again[i]) << keys[i];
}

TEST(FigureHats, ABrokenSeatGoesBareWhileTheOthersAreDressedAndThePanelHides) {
  Fixture f({&kSoccer}, "Soccer", 2, {3, 9, 19, 18});
  // No neck bone on seat 2's path, and only nineteen sources: hat 19 has none.
  f.figureNeck(kSoccer, game::seat(game::SeatColor::Red))->gameObject().name = "Neck_jnt_broken";
  // Switching the source off before the call keeps it out of hatsSource, which then holds 19
  // instead of 20. The renamed bone above also hides seat 2 from figureNeck(), so from here on
  // only the panel figure can be asked about that seat.
  f.s->findIncludingInactive("Hat_19")->setActive(false);
  pg::Log::Capture log;
  f.set("Soccer")->checkHats();

  EXPECT_TRUE(log.contains("Chest_jnt of seat Red has no \"Neck_jnt\""));
  EXPECT_TRUE(log.contains("no source for hat 19; seat Green goes bare"));
  EXPECT_EQ(f.set("Soccer")->hatsSource.size(), 19u);
  EXPECT_NE(hatOn(f.figureNeck(kSoccer, game::seat(game::SeatColor::Blue))), nullptr);
  // The panel figure's own neck is whole, yet it stays bare too: a seat that fails on its figure
  // gets no copy on the panel.
  EXPECT_EQ(hatOn(f.panelNeck(game::seat(game::SeatColor::Red))), nullptr);
  EXPECT_EQ(hatOn(f.figureNeck(kSoccer, game::seat(game::SeatColor::Green))), nullptr);
  EXPECT_EQ(hatOn(f.panelNeck(game::seat(game::SeatColor::Green))), nullptr);
  // Seat 4 comes after both failing seats and is still dressed, so a failure ends the work for its
  // own seat only.
  EXPECT_NE(hatOn(f.figureNeck(kSoccer, game::seat(game::SeatColor::Yellow))), nullptr);
  EXPECT_NE(hatOn(f.panelNeck(game::seat(game::SeatColor::Yellow))), nullptr);
  EXPECT_FALSE(f.panelOn());
}

// A neck hat lives on the figure it was hung on: a figure rebuilt for a new
// round is bare, and the seat's drawn hat number stays.
TEST(FigureHats, AKnockOutFigureRebuiltForANewRoundGoesBare) {
  // The hats are stored through the callback, since the scene's own call in its first frame reads
  // them.
  arena_test::Arena a("KnockOut", 2, [](pg::Preferences& p) {
    for (size_t i = 0; i < 4; ++i) p.setInt(kCommittedHat[i], std::array<int, 4>{3, 9, 18, 0}[i]);
  });
  // Looks the figure up anew at each call, so after a rebuild it gives the new figure's bone, not
  // the old one.
  auto neck = [&](int seat) {
    return a.figure(seat)->lastCreatedDummySumo->transform().find("Hips_jnt/Spine_jnt/Spine_jnt 1/Chest_jnt/Neck_jnt");
  };
  // The panel is still there to be found before the first frame, so its being off afterwards is
  // that frame's doing.
  ASSERT_NE(a.scene().find("EndGamePanel"), nullptr);
  a.game.frames(1);
  // The scene's own call at the end of its first frame.
  EXPECT_FALSE(a.scene().findIncludingInactive("EndGamePanel")->activeSelf());
  EXPECT_EQ(a.prefs().getInt("HeadCust_1_Player_sira2_blueguard"), 9);
  auto* first = hatOn(neck(1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name, "Hat_3(Clone)");
  // The hat stands on the figure's head.
  EXPECT_GT(first->position().y, neck(1)->position().y + 0.3f);

  // Online play keeps the figure, so the hat stays on it.
  a.prefs().setInt("isMultiplayer_", 1);
  // The address alone shows whether the reset rebuilt the figure; with isMultiplayer_ at 1 it must
  // be the same one.
  auto* kept = a.figure(1)->lastCreatedDummySumo.get();
  a.figure(1)->resetSumoPlayer();
  a.game.frames(1);
  EXPECT_EQ(a.figure(1)->lastCreatedDummySumo.get(), kept);
  EXPECT_EQ(hatOn(neck(1)), first);
  a.prefs().setInt("isMultiplayer_", 0);

  auto* oldModel = a.figure(1)->lastCreatedDummySumo.get();
  a.figure(1)->resetSumoPlayer();
  a.figure(2)->resetSumoPlayer();
  a.game.frames(1);
  ASSERT_NE(a.figure(1)->lastCreatedDummySumo.get(), oldModel);
  for (int seat : {1, 2}) EXPECT_EQ(hatOn(neck(seat)), nullptr) << seat;
  EXPECT_EQ(a.prefs().getInt("HeadCust_1_Player_sira2_blueguard"), 9);
  // The end-panel figure is not rebuilt and keeps its one hat.
  auto* shown = a.scene().findIncludingInactive("championShipEndGame")->transform().find(
      "Player_1/SumoGuy/Hips_jnt/Spine_jnt/Spine_jnt 1/Chest_jnt/Neck_jnt");
  // One child means the reset neither took the hat away nor hung a second one.
  EXPECT_EQ(shown->children().size(), 1u);
}

// The names the sets look up are in the figure scenes, and the scene's own
// call dresses every seat of four people there.
TEST(FigureHats, TheFigureScenesHoldWhatTheirSetFindsAndDressEverySeat) {
  struct Case {
    const char* scene;
    const Rig* rig;
  };
  for (const Case& c : {Case{"KnockOut", &kKnockOut}, Case{"MotoCross", &kMotoCross}}) {
    SCOPED_TRACE(c.scene);
    TestGame g;
    g.prefs().setString("gameType", c.scene);
    g.prefs().setInt("playerCount", 4);
    for (size_t i = 0; i < 4; ++i) g.prefs().setInt(kCommittedHat[i], static_cast<int>(i) + 1);
    auto& s = g.load(c.scene);
    EXPECT_EQ(s.findAllWithTag("Hats_").size(), 20u);
    // The capture has to be running before the first frame, in which the sets look up their names
    // and log a missing link.
    pg::Log::Capture log;
    g.frames(1);
    EXPECT_FALSE(log.contains("has no")) << "a link is missing";
    EXPECT_FALSE(s.findIncludingInactive("EndGamePanel")->activeSelf());
    for (const auto& seat : game::seats()) {
      SCOPED_TRACE(std::string(seat.name));
      pg::Transform* at = &s.findIncludingInactive(std::string(c.rig->prefix) + "_" + std::to_string(seat.index))->transform();
      for (const char* name : c.rig->root)
        if (name) at = at ? at->find(forSeat(name, seat)) : nullptr;
      auto* worn = hatOn(walk(at, {}));
      ASSERT_NE(worn, nullptr);
      EXPECT_EQ(worn->gameObject().name, "Hat_" + std::to_string(seat.index) + "(Clone)");
      EXPECT_GT(glm::dot(worn->up(), pg::Vec3{0, 1, 0}), 0.99f);
      EXPECT_NE(hatOn(walk(&s.findIncludingInactive("championShipEndGame")->transform(),
                           {"Player_" + std::to_string(seat.index), "SumoGuy"})),
                nullptr);
    }
  }
}

}  // namespace

namespace {

// Through the real executable: the game runs to its end (the developer key Z
// runs the clock out) and the set's keys equal the committed hats.
TEST(FigureHatsLongRun, TheHeadlessRunnerPlaysAFigureGameWithItsSetsKeys) {
  testing_support::TempDir dir;
  for (const auto& [scene, prefix] : {std::pair{"KnockOut", "HeadCust_1_Player_"}, std::pair{"MotoCross", "HeadCust_2_Player_"}}) {
    SCOPED_TRACE(scene);
    const std::string prefs = dir.file(std::string(scene) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the runner opens it.
    std::ofstream(prefs) << R"({"ints":{"inFirstLanguageSelected":1,"sira2_bluepivot":3,"sira2_blueguard":9,)"
                            R"("sira2_redpivot":18,"sira2_redguard":0}})";
    // Standard error is dropped, because what comes through the pipe has to parse as one JSON
    // document. timeout stops a runner that hangs and then exits with a status other than 0, which
    // the pclose() check below catches.
    const std::string cmd = "timeout 120 " + std::string(PG_PARTYGAME_EXE) + " --headless --dev-keys --key Z@4 --scene " +
                            scene + " --players 2 --seconds 10 --dump-prefs --prefs " + prefs + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    // Reads to the end before pclose(), so the runner never stays blocked on a full pipe and its
    // whole output is kept.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ASSERT_EQ(pclose(p), 0);
    const auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["games"].back()["match"]["figureGame"], scene);
    EXPECT_EQ(j["games"].back()["match"]["gameOver"], true);
    EXPECT_EQ(j["prefs"][std::string(prefix) + "sira2_blueguard"], 9);
    EXPECT_EQ(j["prefs"][std::string(prefix) + "sira2_redpivot"], 18);
    EXPECT_EQ(j["prefs"][std::string(prefix) + "sira2_redguard"], 0);
  }
}

}  // namespace
