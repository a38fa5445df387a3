/*
 * Pins down the order in which the engine calls components, and what happens to objects when they
 * are created, disabled, copied, destroyed or carried into another scene. Recording components
 * append "label.call" entries to one shared list, and a test compares the list after each step of
 * the game. The list is emptied on each read, so a comparison covers what happened since the one
 * before. Much of the expected timing comes from frames of 1/60 s and from loads and ordinary
 * destruction waiting for the end of a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/TestGame.h"

using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

// Set while a `CallLog` exists and null otherwise; tests that use `Recorder` without a log rely on
// the null check in `note()`.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public pg::Behaviour {
 public:
  PG_COMPONENT(Recorder)
  std::string label;
  explicit Recorder(std::string l = "") : label(std::move(l)) {}
  void note(const char* what) {
    if (g_calls) g_calls->push_back(label + "." + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
};

// Adds an object from inside an update pass. The flag limits it to one, so later frames show the
// life of that one object.
class Spawner : public pg::Behaviour {
 public:
  PG_COMPONENT(Spawner)
  bool spawned = false;
  void update() override {
    if (spawned) return;
    spawned = true;
    gameObject().scene().create("Late")->addComponent<Recorder>("late");
  }
};

// Destroys the victim in the middle of the update pass instead of at the end of the frame. Once it
// is gone the search returns null and later updates do nothing.
class Remover : public pg::Behaviour {
 public:
  PG_COMPONENT(Remover)
  void update() override {
    if (auto* victim = gameObject().scene().find("Victim")) gameObject().scene().destroyImmediate(victim);
  }
};

// Frame handlers along a class chain: one class per way a handler reaches a component.
class Idle : public pg::Behaviour {
 public:
  PG_COMPONENT(Idle)
};
// Writes to the list without a null check, so its handlers may run only while a `CallLog` is
// alive; the same goes for the two classes below.
class Updates : public pg::Behaviour {
 public:
  PG_COMPONENT(Updates)
  void update() override { g_calls->push_back("updates.update"); }
};
class InheritsUpdate : public Updates {  // update from its parent, lateUpdate of its own
 public:
  PG_COMPONENT(InheritsUpdate)
  void lateUpdate() override { g_calls->push_back("inherits.lateUpdate"); }
};
// Inherits its parent's component declaration, which says nothing of the `fixedUpdate` added here.
// The engine has to treat it as having every frame handler, or this one would be passed over.
class Unsaid : public Idle {  // no PG_COMPONENT of its own
 public:
  void fixedUpdate() override { g_calls->push_back("unsaid.fixedUpdate"); }
};

// Must be declared before the game in a test. Locals are destroyed in reverse order, so the game's
// teardown then still writes to a living list, and the pointer is cleared after it. Only one may
// exist at a time, as the constructor overwrites the pointer.
struct CallLog {
  std::vector<std::string> calls;
  CallLog() { g_calls = &calls; }
  ~CallLog() { g_calls = nullptr; }
  // Hands over the calls so far and leaves an empty list, so the next comparison starts fresh.
  std::vector<std::string> take() { return std::exchange(calls, {}); }
};

}  // namespace

TEST(CoreLifecycle, EntryPointsRunInEngineOrderAcrossObjectsAndLoads) {
  CallLog log;
  TestGame game(bareOptions());
  game.engine().scenes().registerScene("Next", [](pg::Scene& s) { s.create("C")->addComponent<Recorder>("c"); });
  game.loadBuilt("First", [](pg::Scene& s) {
    s.create("A")->addComponent<Recorder>("a");
    s.create("B")->addComponent<Recorder>("b");
  });
  // Creation and enable per object in creation order as the scene goes live.
  EXPECT_EQ(log.take(), (std::vector<std::string>{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));

  // Time scale 1 and a 1/60 s frame: no fixed step in the first frame (0.0167 < 0.02).
  game.frames(1);
  // Each kind of call runs over all objects before the next kind begins: both starts, then both
  // updates, then both late updates.
  EXPECT_EQ(log.take(), (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.lateUpdate",
                                                  "b.lateUpdate"}));
  game.frames(1);  // 0.0333 s: one fixed step, before update
  EXPECT_EQ(log.take(), (std::vector<std::string>{"a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update",
                                                  "a.lateUpdate", "b.lateUpdate"}));

  // A load requested during a frame is carried out at its end: the old
  // scene still finishes the frame, then is torn down before the new one wakes.
  game.engine().scenes().loadScene("Next");
  game.frames(1);
  auto calls = log.take();
  // 0.05 s: the second fixed step (0.04) comes first.
  std::vector<std::string> expected{"a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update", "a.lateUpdate", "b.lateUpdate",
                                    "a.onDisable", "a.onDestroy", "b.onDisable", "b.onDestroy",
                                    "c.awake", "c.onEnable"};
  EXPECT_EQ(calls, expected);
  game.frames(1);
  calls = log.take();
  ASSERT_FALSE(calls.empty());
  // The new scene woke at the end of the previous frame but had no frame calls in it, so `start`
  // is due first now.
  EXPECT_EQ(calls.front(), "c.start");
}

TEST(CoreLifecycle, ComponentAddedDuringFrameStartsBeforeItsFirstFrameCall) {
  CallLog log;
  TestGame game(bareOptions());
  game.loadBuilt("S", [](pg::Scene& s) { s.create("Spawner")->addComponent<Spawner>(); });
  game.frames(1);  // the spawner creates "Late" during update
  auto first = log.take();
  // The new object wakes and is enabled at once inside the spawner's update, yet it gets neither
  // `update` nor `lateUpdate` in that same frame.
  EXPECT_EQ(first, (std::vector<std::string>{"late.awake", "late.onEnable"}));
  game.frames(3);
  auto rest = log.take();
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest.front(), "late.start");
}

// Objects whose components have no handler of a kind are passed over for it; every handler
// that exists still runs, also one inherited, one of a class that does not declare its
// handlers, and one added to an object that had none.
TEST(CoreLifecycle, FrameHandlersRunWhereverAClassHasThem) {
  using C = pg::Component;
  // Read from components that belong to no object: the set of hooks depends on the class alone. A
  // class with its own declaration reports its handlers together with inherited ones, while one
  // without reports them all.
  EXPECT_EQ(Idle().frameHooks(), 0);
  EXPECT_EQ(Updates().frameHooks(), C::kUpdateHook);
  EXPECT_EQ(InheritsUpdate().frameHooks(), C::kUpdateHook | C::kLateUpdateHook);
  EXPECT_EQ(Unsaid().frameHooks(), C::kAllFrameHooks);

  CallLog log;
  TestGame game(bareOptions());
  pg::GameObject* quiet = nullptr;
  game.loadBuilt("S", [&](pg::Scene& s) {
    quiet = s.create("Quiet");
    quiet->addComponent<Idle>();
    s.create("Inherits")->addComponent<InheritsUpdate>();
    s.create("Unsaid")->addComponent<Unsaid>();
  });
  // Three frames make 0.05 s, enough for two fixed steps of 0.02 s, so the lower bound of 2 holds
  // for `fixedUpdate` as well as for the calls made once a frame.
  game.frames(3);
  auto calls = log.take();
  auto count = [&](const std::string& what) { return std::count(calls.begin(), calls.end(), what); };
  EXPECT_GE(count("updates.update"), 2);
  EXPECT_GE(count("inherits.lateUpdate"), 2);
  EXPECT_GE(count("unsaid.fixedUpdate"), 2);

  // The object has been running with no handlers at all, so the engine must notice that it now has
  // one.
  quiet->addComponent<Updates>();
  game.frames(3);
  calls = log.take();
  // One component gives at most 3 updates in three frames, so 4 or more proves that both are
  // running.
  EXPECT_GE(count("updates.update"), 4);  // the inherited one and the new one
}

// An object destroyed at once inside a pass gets no more calls; the objects
// after it still get theirs in that same pass.
TEST(CoreLifecycle, AnObjectDestroyedAtOnceDuringUpdateIsPassedOverAndTheRestRun) {
  CallLog log;
  TestGame game(bareOptions());
  game.loadBuilt("S", [](pg::Scene& s) {
    s.create("Remover")->addComponent<Remover>();
    s.create("Victim")->addComponent<Recorder>("victim");
    s.create("After")->addComponent<Recorder>("after");
  });
  // Throws away the wake and enable calls from loading.
  log.take();
  game.frames(1);
  // The remover was created first, so it updates first and the victim never gets an update. The
  // victim's `start` is still there because all starts run before the update pass.
  EXPECT_EQ(log.take(), (std::vector<std::string>{"victim.start", "after.start", "victim.onDisable",
                                                  "victim.onDestroy", "after.update", "after.lateUpdate"}));
  game.frames(2);
  const auto calls = log.take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "after.update"), 2);
  EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("victim"); }));
}

TEST(CoreLifecycle, DeactivationCallsDisableAndReactivationEnable) {
  CallLog log;
  TestGame game(bareOptions());
  game.loadBuilt("S", [](pg::Scene& s) {
    auto* parent = s.create("Parent");
    s.create("Child", parent)->addComponent<Recorder>("child");
  });
  game.frames(1);
  log.take();
  // The lookup that includes inactive objects is used throughout, since the ordinary one could not
  // find the parent again to switch it back on.
  game.scene().findIncludingInactive("Parent")->setActive(false);
  EXPECT_FALSE(game.scene().findIncludingInactive("Child")->activeInHierarchy());
  EXPECT_EQ(log.take(), (std::vector<std::string>{"child.onDisable"}));
  game.frames(2);
  EXPECT_TRUE(log.take().empty()) << "an inactive object gets no frame calls";
  game.scene().findIncludingInactive("Parent")->setActive(true);
  // Switching back on repeats neither `awake` nor `start`; those happen once in a component's
  // life.
  EXPECT_EQ(log.take(), (std::vector<std::string>{"child.onEnable"}));
}

TEST(CoreObjects, DestroyedReferencesReadEmptyAfterTheFrame) {
  TestGame game(bareOptions());
  game.loadBuilt("S", [](pg::Scene& s) {
    auto* a = s.create("A");
    a->addComponent<Recorder>("a");
    s.create("Child", a);
  });
  game.frames(1);
  pg::GameObject* a = game.find("A");
  // These references turn empty when their object is destroyed, while the raw pointer `a` keeps
  // its old value and must not be used after the frame below.
  pg::Ref<pg::GameObject> objRef(a);
  pg::Ref<Recorder> compRef(a->getComponent<Recorder>());
  pg::Ref<pg::GameObject> childRef(game.scene().find("A/Child"));
  ASSERT_TRUE(childRef);
  game.scene().destroy(a);
  EXPECT_TRUE(objRef) << "destruction waits for the end of the frame";
  game.frames(1);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_EQ(game.find("A"), nullptr);
}

TEST(CoreObjects, DelayedDestructionWaitsScaledSeconds) {
  TestGame game(bareOptions());
  game.loadBuilt("S", [](pg::Scene& s) { s.create("A"); });
  pg::Ref<pg::GameObject> ref(game.find("A"));
  game.scene().destroy(ref.get(), 1.0f);
  // The delay is 1 s: 0.9 s leaves the object alive, and 0.2 s more makes 1.1 s and ends it.
  game.scaledSeconds(0.9);
  EXPECT_TRUE(ref);
  game.scaledSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST(CoreObjects, AComponentDestroyedOnItsOwnLeavesItsObject) {
  CallLog log;
  TestGame game(bareOptions());
  game.loadBuilt("S", [](pg::Scene& s) {
    auto* a = s.create("A");
    a->addComponent<Recorder>("first");
    a->addComponent<Recorder>("second");
  });
  game.frames(1);
  pg::GameObject* a = game.find("A");
  // With two components of the same type the lookup returns the one added first.
  pg::Ref<Recorder> first(a->getComponent<Recorder>());
  game.scene().destroy(first.get());
  log.take();
  game.frames(1);
  EXPECT_FALSE(first);
  // The object itself must be the same one as before, now with a single component.
  ASSERT_EQ(game.find("A"), a);
  ASSERT_EQ(a->components().size(), 1u);
  EXPECT_EQ(a->getComponent<Recorder>()->label, "second");
  auto calls = log.take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "first.onDestroy"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "second.onDestroy"), 0);
}

TEST(CoreObjects, DelayedDestructionOfASurvivorHappensInTheNextScene) {
  TestGame game(bareOptions());
  game.engine().scenes().registerScene("Two", [](pg::Scene&) {});
  game.loadBuilt("One", [](pg::Scene& s) { s.create("Keeper")->surviveLoads = true; });
  pg::Ref<pg::GameObject> ref(game.find("Keeper"));
  game.scene().destroy(ref.get(), 1.0f);
  game.engine().scenes().loadScene("Two");
  // The load is carried out at the end of the first of these frames, so the rest of the half
  // second passes in the new scene with the destruction still pending.
  game.scaledSeconds(0.5);
  ASSERT_TRUE(ref) << "it went along into the next scene";
  EXPECT_EQ(game.scene().name(), "Two");
  // Brings the total to 1.1 s, past the delay of 1 s that was asked for in the old scene.
  game.scaledSeconds(0.6);
  EXPECT_FALSE(ref);
}

TEST(CoreObjects, FindsSkipInactiveObjectsAndFollowCreationOrder) {
  TestGame game(bareOptions());
  game.loadBuilt("S", [](pg::Scene& s) {
    auto* first = s.create("Twin");
    first->tag = "T";
    first->setActive(false);
    auto* second = s.create("Twin");
    second->tag = "T";
    // The layer tells the two twins apart, as they share both name and tag.
    second->setLayer(9);
    auto* third = s.create("Other");
    third->tag = "T";
    auto* hiddenParent = s.create("HiddenParent");
    hiddenParent->setActive(false);
    s.create("Inside", hiddenParent);
  });
  pg::GameObject* twin = game.find("Twin");
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->layer(), 9) << "the inactive first twin is skipped";
  auto tagged = game.scene().findAllWithTag("T");
  // Three objects carry the tag, but the inactive first twin is left out. The other two come back
  // in the order they were created.
  ASSERT_EQ(tagged.size(), 2u);
  EXPECT_EQ(tagged[0], twin);
  EXPECT_EQ(tagged[1]->name, "Other");
  EXPECT_EQ(game.find("Inside"), nullptr) << "an active child of an inactive parent is not found";
  EXPECT_NE(game.scene().findIncludingInactive("Inside"), nullptr);
  EXPECT_EQ(game.find("Nobody"), nullptr);
}

TEST(CoreObjects, CopiesCloneComponentsAndRemapInnerReferences) {
  struct Pointer : pg::Behaviour {
    PG_COMPONENT(Pointer)
    pg::Ref<pg::GameObject> target;
    int value = 0;
    // Called on the copy: a reference to an object within the copied tree is switched to its
    // counterpart, and one to an object outside is left as it was. A component that holds
    // references has to list them here, or its copy would keep pointing into the original.
    void remapReferences(const pg::CloneMap& map) override { map.remap(target); }
  };
  TestGame game(bareOptions());
  game.loadBuilt("S", [](pg::Scene& s) {
    auto* outside = s.create("Outside");
    auto* root = s.create("Template");
    auto* inner = s.create("Inner", root);
    auto* p = root->addComponent<Pointer>();
    // The two references cover both cases: this one stays inside the template's tree, and the
    // inner object's points outside it.
    p->target = inner;
    p->value = 7;
    auto* q = inner->addComponent<Pointer>();
    q->target = outside;
  });
  pg::GameObject* original = game.find("Template");
  pg::GameObject* copy = game.scene().instantiate(*original, pg::Vec3(1, 2, 3), pg::identityQuat());
  EXPECT_EQ(copy->name, "Template(Clone)");
  EXPECT_EQ(copy->transform().position(), pg::Vec3(1, 2, 3));
  auto* cp = copy->getComponent<Pointer>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->value, 7);
  // Looked up through the copy's own transform, since a search by name in the scene could return
  // the template's child.
  pg::Transform* copiedInner = copy->transform().find("Inner");
  ASSERT_NE(copiedInner, nullptr);
  EXPECT_EQ(cp->target.get(), &copiedInner->gameObject()) << "a reference inside the tree follows the copy";
  EXPECT_EQ(copiedInner->gameObject().getComponent<Pointer>()->target.get(), game.find("Outside"))
      << "a reference outside the tree stays";
}

TEST(CoreScenes, BuildSlotsAndUnknownScenes) {
  TestGame game;  // the game's own registry
  EXPECT_EQ(game.engine().scenes().nameOfSlot(10), "_234Players_Map_1_Soccer");
  EXPECT_EQ(game.engine().scenes().nameOfSlot(22), "_234Players_Map_99_Party");
  EXPECT_EQ(game.engine().scenes().slotOf("_234Players_Map_12_MonsterTrucks"), 21);
  // Loads each of the 23 slots in turn. A load takes effect at the end of a frame, so one frame
  // has to run before the active scene is checked.
  for (int slot = 0; slot <= 22; ++slot) {
    ASSERT_TRUE(game.engine().scenes().loadScene(slot)) << slot;
    game.frames(1);
    EXPECT_EQ(game.scene().buildIndex(), slot);
  }
  pg::Log::Capture capture;
  EXPECT_FALSE(game.engine().scenes().loadScene("NoSuchScene"));
  // One past the last slot, 22.
  EXPECT_FALSE(game.engine().scenes().loadScene(23));
  EXPECT_TRUE(capture.contains("NoSuchScene"));
  game.frames(1);
  EXPECT_EQ(game.scene().buildIndex(), 22) << "a failed load leaves the running scene alone";
}

TEST(CoreScenes, SurvivorsCrossLoadsWithoutWakingAgain) {
  CallLog log;
  TestGame game(bareOptions());
  game.engine().scenes().registerScene("Two", [](pg::Scene&) {});
  game.loadBuilt("One", [](pg::Scene& s) {
    auto* root = s.create("Online Root");
    root->surviveLoads = true;
    root->addComponent<Recorder>("root");
    s.create("Local")->addComponent<Recorder>("local");
  });
  game.frames(1);
  log.take();
  game.engine().scenes().loadScene("Two");
  game.frames(1);
  auto calls = log.take();
  // The survivor is neither woken again nor destroyed on the way, while the local object goes with
  // its scene.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "root.awake"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "root.onDestroy"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "local.onDestroy"), 1);
  ASSERT_NE(game.find("Online Root"), nullptr);
  EXPECT_EQ(game.find("Local"), nullptr);
  // A further frame shows that the survivor still gets its updates in the new scene and was not
  // merely kept in memory.
  game.frames(1);
  calls = log.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "root.update"), calls.end());
}

TEST(CoreScenes, FailingHandlerIsLoggedAndEndsOnlyThatCall) {
  struct Thrower : pg::Behaviour {
    PG_COMPONENT(Thrower)
    void update() override { throw std::runtime_error("boom"); }
  };
  CallLog log;
  TestGame game(bareOptions());
  game.loadBuilt("S", [](pg::Scene& s) {
    // The failing object is created first, so its update comes before the good one's; an exception
    // that escaped the handler would keep "good.update" out of the list.
    s.create("Bad")->addComponent<Thrower>();
    s.create("Good")->addComponent<Recorder>("good");
  });
  pg::Log::Capture capture;
  game.frames(2);
  EXPECT_TRUE(capture.contains("boom"));
  auto calls = log.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "good.update"), calls.end());
}
