// World values read through a chain of transforms follow every write above
// them, however often they were read before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Scene.h"
#include "tests/support/TestGame.h"

using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

// The world pose composed from the local values alone.
pg::Mat4 composedMatrix(const pg::Transform& t) {
  // Scale is applied first, then rotation, then translation, and the parent's matrix goes on the
  // left. The results are compared exactly, so another order of the same operations could differ
  // in the last bits.
  pg::Mat4 local = glm::translate(pg::Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                   glm::scale(pg::Mat4(1.0f), t.localScale());
  return t.parent() ? composedMatrix(*t.parent()) * local : local;
}
// Rotations are multiplied along the chain and not taken from the matrix, because uneven scale
// above a turned child skews its axes. Each product is normalised so that rounding doesn't build
// up; a root's rotation is returned untouched.
pg::Quat composedRotation(const pg::Transform& t) {
  return t.parent() ? glm::normalize(composedRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}

// Asks for the matrix, position, rotation and a transformed point, so a stale value behind one
// getter shows even if the others are fresh. The matrix's fourth column is the position, and the
// point has w = 1 so that translation applies to it.
void expectWorldFollowsLocals(const pg::Transform& t) {
  const pg::Mat4 m = composedMatrix(t);
  EXPECT_EQ(t.localToWorldMatrix(), m);
  EXPECT_EQ(t.position(), pg::Vec3(m[3]));
  EXPECT_EQ(t.rotation(), composedRotation(t));
  EXPECT_EQ(t.transformPoint({0, 1, 0}), pg::Vec3(m * pg::Vec4(0, 1, 0, 1)));
}

// A write to one object and the name of another, at the end of the chain below it, whose values
// could have gone stale.
struct WriteCase {
  const char* what;
  std::function<void(pg::Scene&)> write;
  const char* watched;  // the object whose world values are checked afterwards
};

TEST(CoreTransforms, WorldValuesFollowWritesAboveThemAfterBeingRead) {
  const WriteCase cases[] = {
      {"root moved", [](pg::Scene& s) { s.find("A")->transform().setLocalPosition({5, 0, -2}); }, "C"},
      {"root turned", [](pg::Scene& s) { s.find("A")->transform().setLocalRotation(pg::angleAxis(70, {0, 1, 0})); },
       "C"},
      {"root scaled", [](pg::Scene& s) { s.find("A")->transform().setLocalScale({2, 1, 3}); }, "C"},
      {"middle placed in the world", [](pg::Scene& s) { s.find("B")->transform().setPosition({0, 4, 0}); }, "C"},
      {"leaf moved to the root", [](pg::Scene& s) { s.find("C")->transform().setParent(&s.find("A")->transform()); },
       "C"},
      {"middle detached, then the old root moved",
       [](pg::Scene& s) {
         s.find("B")->transform().setParent(nullptr);
         // B no longer hangs under A, so this move must not reach C; the expected pose is composed
         // from whatever parents exist by then.
         s.find("A")->transform().setLocalPosition({-9, 0, 0});
       },
       "C"},
      {"copy of the middle, then its root turned",
       [](pg::Scene& s) {
         pg::GameObject* copy = s.instantiate(*s.find("B"), pg::Vec3(1, 1, 1), pg::angleAxis(30, {1, 0, 0}));
         // The copy and its child get names of their own, so later lookups by name can tell them
         // from the originals, which are checked as well.
         copy->name = "Copy";
         copy->transform().find("C")->gameObject().name = "CopiedC";
         // The result is thrown away on purpose: the copy is new, and its values must have been
         // read once before the next line turns its root.
         s.find("CopiedC")->transform().position();
         copy->transform().setLocalRotation(pg::angleAxis(-45, {0, 0, 1}));
       },
       "CopiedC"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh chain, so one write can't hide or cause the failure of
    // another.
    TestGame game(bareOptions());
    game.loadBuilt("Chain", [](pg::Scene& s) {
      auto* a = s.create("A");
      a->transform().setLocalPosition({1, 2, 3});
      a->transform().setLocalRotation(pg::angleAxis(20, {0, 0, 1}));
      auto* b = s.create("B", a);
      b->transform().setLocalPosition({0, 1, 0});
      // The uneven scale sits between two turned objects, so mistakes in the order of composition
      // change C's values.
      b->transform().setLocalScale({1, 2, 1});
      auto* cObj = s.create("C", b);
      cObj->transform().setLocalPosition({0.5f, 0, 0});
      cObj->transform().setLocalRotation(pg::angleAxis(-35, {1, 0, 0}));
    });
    // Read everything once, so any value kept from before the write would show.
    for (const char* name : {"A", "B", "C"}) expectWorldFollowsLocals(game.find(name)->transform());
    c.write(game.scene());
    // The copy's child exists only if the write made and renamed it; stopping here avoids
    // following a null pointer.
    ASSERT_NE(game.find(c.watched), nullptr);
    expectWorldFollowsLocals(game.find(c.watched)->transform());
    // The original three are checked again too, so a write that reached the wrong branch is
    // caught.
    for (const char* name : {"A", "B", "C"}) expectWorldFollowsLocals(game.find(name)->transform());
  }
}

}  // namespace

// A subtree's revision moves on with every change that alters what a walk
// below it finds, and stands still for changes elsewhere or to poses alone.
TEST(CoreTransforms, ASubtreesRevisionMovesOnOnlyForChangesBelowIt) {
  // One change to the tree and whether A's number should differ afterwards. The later cases change
  // another branch or only a pose and expect the same number.
  struct Case {
    const char* what;
    std::function<void(pg::Scene&)> change;
    bool moves;  // A's subtree revision
  };
  const Case cases[] = {
      {"component added to a leaf", [](pg::Scene& s) { s.find("C")->addComponent<pg::Behaviour>(); }, true},
      {"child created below", [](pg::Scene& s) { s.create("New", s.find("B")); }, true},
      {"object brought in from elsewhere",
       [](pg::Scene& s) { s.find("Other")->transform().setParent(&s.find("C")->transform()); }, true},
      {"leaf taken out", [](pg::Scene& s) { s.find("C")->transform().setParent(nullptr); }, true},
      {"children reordered", [](pg::Scene& s) { s.find("C2")->transform().setSiblingIndex(0); }, true},
      {"leaf destroyed", [](pg::Scene& s) { s.destroyImmediate(s.find("C")); }, true},
      {"component added elsewhere", [](pg::Scene& s) { s.find("Other")->addComponent<pg::Behaviour>(); }, false},
      {"child created elsewhere", [](pg::Scene& s) { s.create("New", s.find("Other")); }, false},
      {"leaf moved and turned",
       [](pg::Scene& s) {
         // C lies below A, so this is a change inside the subtree, but it alters no object,
         // component or parent that a walk would find.
         s.find("C")->transform().setPosition({4, 0, 0});
         s.find("C")->transform().setLocalRotation(pg::angleAxis(30, {0, 1, 0}));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame game(bareOptions());
    game.loadBuilt("Tree", [](pg::Scene& s) {
      // The inner call makes A first, and B is put under it. C and C2 are siblings so that they
      // can be reordered, and Other is a separate root.
      auto* b = s.create("B", s.create("A"));
      s.create("C", b);
      s.create("C2", b);
      s.create("Other");
    });
    // Taken after the tree is built, because building it also counts as changes below A.
    const uint64_t before = game.find("A")->transform().subtreeRevision();
    c.change(game.scene());
    // Only equal or different is checked. How far the number moves is left open, since one change
    // may touch it more than once.
    EXPECT_EQ(game.find("A")->transform().subtreeRevision() != before, c.moves);
  }
}
