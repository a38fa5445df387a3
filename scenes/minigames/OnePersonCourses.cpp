#include "scenes/minigames/OnePersonCourses.h"

#include <memory>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Material.h"
#include "platform/render/Camera.h"
#include "platform/render/Primitives.h"
#include "ragdoll/APRController.h"
#include "ragdoll/CameraController.h"
#include "ragdoll/CheckPoint.h"
#include "ragdoll/CheckpointController.h"
#include "ragdoll/JumpZone.h"
#include "ragdoll/MiniGameController.h"
#include "ragdoll/PlayerOutOfBounds.h"
#include "ragdoll/ResetPoint.h"
#include "ragdoll/WaypointController.h"
#include "ragdoll/WaypointFollower.h"
#include "ragdoll/WaypointNode.h"
#include "ragdoll/WaypointNodeList.h"
#include "ragdoll/fallZoneScript.h"
#include "ragdoll/shooterScript.h"
#include "scenes/prefabs/ObstacleKit.h"
#include "scenes/prefabs/RagdollBody.h"
#include "scenes/prefabs/RagdollPlayer.h"

namespace scenes {

namespace {

enum class Piece {
  Floor,       // a plain stretch
  Pads,        // jump pads down the middle
  Launcher,    // a block that throws whoever walks into it down the course
  Fork,        // parallel strips; each bot takes one at random
  TileFork,    // parallel strips of tiles: one strip's tiles vanish underfoot, the others hold
  Checkpoint,  // a gate across the floor; the stretch after it is where a seat respawns
  Obstacles,   // a plain stretch with moving obstacles of one kind
};

// What an obstacle stretch carries.
enum class Kit {
  None,
  Pendulums,    // two pendulums swinging across the path
  SlidingBars,  // a bar sliding across the path
  Spinner,      // a low bar spinning in the middle
  Boxers,       // boxing arms punching in from both sides
  Pistons,      // pistons pushing in from both sides
  Conveyor,     // a belt carrying everyone down the course
  Movers,       // a lift and an up-and-down slab beside the path
  Wheels,       // a turning disc, wheels and a huge wheel beside the path, a turning sign
};

struct Segment {
  Piece piece;
  float length = 0;
  int branches = 0;
  Kit kit = Kit::None;
};

struct CourseSpec {
  float markerSpeed;  // how fast the bots' markers lead them, units per scaled second
  std::vector<Segment> segments;
};

constexpr float kWidth = 14;         // a plain stretch
constexpr float kStripWidth = 7;  // one branch of a fork
constexpr float kStripGap = 1.2f;
constexpr float kNodeStep = 8;       // node spacing along the course
constexpr float kStartLength = 16;   // the start platform, from z = +10 down
constexpr float kStartZ = 10;

// One table row per map. Every course starts and ends on plain floor, and a
// checkpoint is always followed by plain floor (a bot resumes from its node).
const std::array<CourseSpec, 9>& courses() {
  using P = Piece;
  using K = Kit;
  static const std::array<CourseSpec, 9> table{{
      {3.5f, {{P::Floor, 16}, {P::Fork, 24, 2}, {P::Checkpoint}, {P::Floor, 16}, {P::Obstacles, 24, 0, K::Pendulums},
              {P::Pads, 24}, {P::Checkpoint}, {P::Floor, 24}}},
      {3.5f, {{P::Floor, 16}, {P::Checkpoint}, {P::Floor, 8}, {P::TileFork, 18, 2}, {P::Checkpoint}, {P::Floor, 16},
              {P::Obstacles, 24, 0, K::SlidingBars}, {P::Fork, 24, 3}, {P::Floor, 16}}},
      {3.5f, {{P::Floor, 16}, {P::Obstacles, 24, 0, K::Conveyor}, {P::Launcher, 40}, {P::Checkpoint}, {P::Floor, 16},
              {P::Obstacles, 24, 0, K::Spinner}, {P::Fork, 24, 2}, {P::Floor, 16}}},
      {3.5f, {{P::Pads, 24}, {P::Checkpoint}, {P::Floor, 8}, {P::TileFork, 18, 3}, {P::Checkpoint}, {P::Floor, 16},
              {P::Obstacles, 24, 0, K::Boxers}, {P::Floor, 24}}},
      {3.5f, {{P::Floor, 16}, {P::Fork, 24, 4}, {P::Checkpoint}, {P::Floor, 16}, {P::Obstacles, 24, 0, K::Pistons},
              {P::Launcher, 40}, {P::Floor, 8}}},
      {3.5f, {{P::Floor, 16}, {P::Checkpoint}, {P::Floor, 8}, {P::TileFork, 18, 2}, {P::Checkpoint}, {P::Floor, 16},
              {P::Obstacles, 24, 0, K::Movers}, {P::Pads, 24}, {P::Floor, 16}}},
      {3.5f, {{P::Floor, 16}, {P::Fork, 24, 3}, {P::Checkpoint}, {P::Floor, 8}, {P::Obstacles, 24, 0, K::Wheels},
              {P::TileFork, 18, 2}, {P::Checkpoint}, {P::Floor, 24}}},
      {3.5f, {{P::Pads, 24}, {P::Obstacles, 24, 0, K::Conveyor}, {P::Launcher, 40}, {P::Checkpoint}, {P::Floor, 16},
              {P::Obstacles, 24, 0, K::SlidingBars}, {P::Fork, 24, 2}, {P::Floor, 16}}},
      {3.5f, {{P::Floor, 16}, {P::Checkpoint}, {P::Floor, 8}, {P::TileFork, 18, 3}, {P::Checkpoint}, {P::Floor, 16},
              {P::Obstacles, 24, 0, K::Pendulums}, {P::Fork, 24, 2}, {P::Checkpoint}, {P::Floor, 16},
              {P::Obstacles, 24, 0, K::Boxers}, {P::Pads, 24}, {P::Floor, 8}}},
  }};
  return table;
}

// Each course's own colours: its floor, its fork strips, its tiles and the sky behind it.
struct CoursePalette {
  pg::Color floor, strip, tile, sky;
};
constexpr std::array<CoursePalette, 9> kCoursePalettes{{
    {.floor = {0.62f, 0.66f, 0.72f}, .strip = {0.55f, 0.60f, 0.70f}, .tile = {0.45f, 0.65f, 0.85f}, .sky = {0.55f, 0.72f, 0.9f}},
    {.floor = {0.55f, 0.75f, 0.45f}, .strip = {0.45f, 0.65f, 0.38f}, .tile = {0.95f, 0.85f, 0.35f}, .sky = {0.6f, 0.82f, 0.95f}},
    {.floor = {0.9f, 0.72f, 0.5f}, .strip = {0.82f, 0.6f, 0.4f}, .tile = {0.3f, 0.75f, 0.7f}, .sky = {0.45f, 0.7f, 0.9f}},
    {.floor = {0.85f, 0.9f, 0.95f}, .strip = {0.7f, 0.8f, 0.92f}, .tile = {0.4f, 0.55f, 0.95f}, .sky = {0.3f, 0.45f, 0.7f}},
    {.floor = {0.5f, 0.45f, 0.6f}, .strip = {0.42f, 0.38f, 0.55f}, .tile = {0.95f, 0.45f, 0.65f}, .sky = {0.22f, 0.2f, 0.38f}},
    {.floor = {0.95f, 0.75f, 0.8f}, .strip = {0.88f, 0.62f, 0.7f}, .tile = {0.55f, 0.85f, 0.95f}, .sky = {0.5f, 0.38f, 0.58f}},
    {.floor = {0.45f, 0.6f, 0.7f}, .strip = {0.38f, 0.5f, 0.62f}, .tile = {0.98f, 0.6f, 0.25f}, .sky = {0.2f, 0.42f, 0.55f}},
    {.floor = {0.75f, 0.55f, 0.4f}, .strip = {0.62f, 0.45f, 0.32f}, .tile = {0.5f, 0.85f, 0.4f}, .sky = {0.35f, 0.55f, 0.75f}},
    {.floor = {0.4f, 0.42f, 0.48f}, .strip = {0.32f, 0.35f, 0.42f}, .tile = {0.3f, 0.95f, 0.85f}, .sky = {0.1f, 0.12f, 0.2f}},
}};

const CoursePalette& paletteOf(std::string_view sceneName) {
  for (size_t i = 0; i < game::maps::kOnePerson.size(); ++i)
    if (game::maps::kOnePerson[i] == sceneName) return kCoursePalettes[i];
  return kCoursePalettes[0];
}

const CourseSpec* courseOf(std::string_view sceneName) {
  for (size_t i = 0; i < game::maps::kOnePerson.size(); ++i)
    if (game::maps::kOnePerson[i] == sceneName) return &courses()[i];
  return nullptr;
}

// Walks down the course making its pieces, its waypoint sections and its checkpoints.
class CourseBuilder {
 public:
  CourseBuilder(pg::Scene& s, game::WaypointController& course, game::CheckpointController& checkpoints,
                const CoursePalette& palette)
      : s_(s), course_(course), checkpoints_(checkpoints), root_(s.create("Course")) {
    groundLayer_ = pg::Layers::nameToLayer("Ground");
    floorLook_ = std::make_shared<pg::Material>(palette.floor);
    stripLook_ = std::make_shared<pg::Material>(palette.strip);
    tileLook_ = std::make_shared<pg::Material>(palette.tile);
    goldLook_ = std::make_shared<pg::Material>(pg::Color(0.95f, 0.78f, 0.2f));
  }

  void start() {
    floorBox("StartPlatform", 0, kStartZ - kStartLength / 2, kWidth + 8, kStartLength);
    z_ = kStartZ - kStartLength;
  }

  void add(const Segment& seg) {
    switch (seg.piece) {
      case Piece::Floor: plain(seg.length, false); break;
      case Piece::Pads: plain(seg.length, true); break;
      case Piece::Launcher: launcher(seg.length); break;
      case Piece::Fork: fork(seg.length, seg.branches, false); break;
      case Piece::TileFork: fork(seg.length, seg.branches, true); break;
      case Piece::Checkpoint: checkpoint(); break;
      case Piece::Obstacles: obstacles(seg.length, seg.kit); break;
    }
  }

  // The finish trigger a few units before the end of the last stretch, so
  // the bots' last node lies beyond it.
  void finish() {
    const float at = z_ + 4;
    auto* t = pg::createPrimitive(s_, pg::PrimitiveType::Box, "finishTrigger_1Player_GameOver", root_,
                                  {.position = {0, 1.5f, at},
                                   .scale = {kWidth, 3, 1},
                                   .color = pg::Color(1, 1, 1, 0.35f),
                                   .shading = pg::Shading::Unlit});
    t->addComponent<pg::BoxCollider>()->isTrigger = true;
    pg::createPrimitive(s_, pg::PrimitiveType::Box, "FinishStripe", root_,
                        {.position = {0, 0.02f, at}, .scale = {kWidth, 0.04f, 1}, .color = pg::Color(0.1f, 0.1f, 0.1f)});
  }

  float endZ() const { return z_; }
  game::CheckPoint* startCheckpoint() const { return startCheckpoint_; }

  // A gap between two fork strips, floor-deep: a body that drops into it can
  // wedge there against the strips and the next floor's face, well above the
  // volume under the course.
  struct Gap {
    float x, zCentre, length;
  };
  const std::vector<Gap>& forkGaps() const { return forkGaps_; }

  // The course's start record: the node a bot resumes from before it passed
  // any gate. It has no gate of its own.
  void makeStartCheckpoint(pg::GameObject& spawnPoint) {
    auto* o = s_.create("CheckPoint_Start", root_);
    startCheckpoint_ = o->addComponent<game::CheckPoint>();
    startCheckpoint_->spawnPoint = &spawnPoint;
    pendingSpawn_.push_back(startCheckpoint_);
  }

 private:
  pg::GameObject* floorBox(const std::string& name, float x, float zCentre, float width, float length,
                           std::shared_ptr<pg::Material> look = nullptr) {
    auto* f = pg::createPrimitive(s_, pg::PrimitiveType::Box, name, root_,
                                  {.position = {x, -0.5f, zCentre}, .scale = {width, 1, length}},
                                  look ? look : floorLook_);
    f->setLayer(groundLayer_);
    f->addComponent<pg::BoxCollider>();
    return f;
  }

  game::WaypointNode* node(game::WaypointNodeList& list, std::vector<pg::Ref<game::WaypointNode>>& chain, float x,
                           float z, float spread) {
    auto* o = s_.create("Node_" + std::to_string(nodeCount_++), &list.gameObject());
    o->transform().setPosition({x, rootHeight(), z});
    auto* n = o->addComponent<game::WaypointNode>();
    if (spread > 0) {
      n->straightRun = false;
      n->nodeSize = {spread, 1, 1};
    }
    chain.push_back(n);
    return n;
  }

  game::WaypointNodeList* section() {
    auto* o = s_.create("Section_" + std::to_string(course_.waypoint.size()), &course_.gameObject());
    auto* list = o->addComponent<game::WaypointNodeList>();
    course_.waypoint.push_back(list);
    return list;
  }

  void plain(float length, bool pads) {
    const float z0 = z_;
    floorBox(pads ? "PadFloor" : "Floor", 0, z0 - length / 2, kWidth, length);
    auto* list = section();
    for (float d = kNodeStep / 2; d < length; d += kNodeStep) {
      auto* n = node(*list, list->nodeList, 0, z0 - d, kWidth / 3);
      for (auto* c : pendingSpawn_) c->spawnNode = n;
      pendingSpawn_.clear();
    }
    if (pads)
      for (float d = kNodeStep; d < length - 2; d += kNodeStep) jumpPad(0, z0 - d);
    z_ = z0 - length;
  }

  // A plain stretch (its floor and nodes), then the obstacles along it.
  void obstacles(float length, Kit kit) {
    const float z0 = z_;
    plain(length, false);
    auto at = [&](float fraction) { return z0 - length * fraction; };
    switch (kit) {
      case Kit::None: break;
      case Kit::Pendulums:
        for (float f : {0.33f, 0.66f}) buildPendulum(s_, root_, {0, 6.5f, at(f)}, 5.5f);
        break;
      case Kit::SlidingBars: buildSlidingBar(s_, root_, {0, 0, at(0.5f)}, 4); break;
      case Kit::Spinner: buildSpinner(s_, root_, {0, 0, at(0.5f)}, 6); break;
      case Kit::Boxers:
        buildBoxer(s_, root_, {kWidth / 2 - 0.5f, 0, at(0.33f)}, true);
        buildBoxer(s_, root_, {-kWidth / 2 + 0.5f, 0, at(0.66f)}, false);
        break;
      case Kit::Pistons:
        buildPiston(s_, root_, {kWidth / 2 - 0.4f, 0, at(0.33f)}, 90, 3);
        buildPiston(s_, root_, {-kWidth / 2 + 0.4f, 0, at(0.66f)}, -90, 3);
        break;
      case Kit::Conveyor: buildConveyor(s_, root_, {0, 0, at(0.5f)}, {6, length - 4}, 180); break;
      case Kit::Movers:
        buildLift(s_, root_, {-5.5f, 0.2f, at(0.4f)}, {3, 0.4f, 4}, 2);
        buildUpDownMover(s_, root_, {5.5f, 2, at(0.6f)}, {3, 0.4f, 4});
        break;
      case Kit::Wheels:
        buildSpinningDisc(s_, root_, {0, 0.05f, at(0.3f)}, 2.5f);
        buildWheel(s_, root_, {5.5f, 1, at(0.5f)}, 1);
        buildHugeWheel(s_, root_, {-5.5f, 3, at(0.7f)}, 2.5f);
        buildTurningSign(s_, root_, {5.5f, 3.5f, at(0.85f)});
        break;
    }
  }

  void jumpPad(float x, float z) {
    auto* pad = pg::createPrimitive(s_, pg::PrimitiveType::Box, "JumpPad", root_,
                                    {.position = {x, 0.1f, z}, .scale = {4, 0.2f, 2.5f}, .color = pg::Color(1, 0.55f, 0.1f)});
    pad->addComponent<pg::BoxCollider>()->isTrigger = true;
    pad->addComponent<game::JumpZone>();
  }

  // The block stands across the middle; whoever walks into it is thrown down
  // the course, so the stretch after it is long enough to land on.
  void launcher(float length) {
    const float z0 = z_;
    floorBox("LaunchFloor", 0, z0 - length / 2, kWidth, length);
    auto* block = pg::createPrimitive(s_, pg::PrimitiveType::Box, "Launcher", root_,
                                      {.position = {0, 0.5f, z0 - 6}, .scale = {kWidth - 2, 1, 1.2f},
                                       .color = pg::Color(0.85f, 0.2f, 0.2f)});
    block->addComponent<pg::BoxCollider>();
    block->addComponent<game::shooterScript>();
    auto* list = section();
    for (float d = kNodeStep / 2; d < length; d += kNodeStep) node(*list, list->nodeList, 0, z0 - d, 0);
    z_ = z0 - length;
  }

  void fork(float length, int branches, bool tiles) {
    const float z0 = z_;
    auto* list = section();
    list->HaveFork = true;
    list->forkCount = branches;
    std::vector<pg::Ref<game::WaypointNode>>* chains[] = {&list->forkOne, &list->forkTwo, &list->forkThree,
                                                          &list->forkFour};
    const int falseBranch = tiles ? nextFalseBranch(branches) : -1;
    const float span = branches * kStripWidth + (branches - 1) * kStripGap;
    for (int b = 0; b < branches; ++b) {
      const float x = -span / 2 + kStripWidth / 2 + b * (kStripWidth + kStripGap);
      if (tiles) {
        tileStrip(x, z0, length, b != falseBranch);
      } else {
        floorBox("ForkStrip_" + std::to_string(b + 1), x, z0 - length / 2, kStripWidth, length, stripLook_);
      }
      for (float d = kNodeStep / 2; d < length; d += kNodeStep) node(*list, *chains[b], x, z0 - d, 0);
      if (b > 0) forkGaps_.push_back({x - (kStripWidth + kStripGap) / 2, z0 - length / 2, length});
    }
    z_ = z0 - length;
  }

  // Which strip of a tile fork gives way: a different one on each fork of a map.
  int nextFalseBranch(int branches) { return (tileForks_++) % branches; }

  void tileStrip(float x, float z0, float length, bool safe) {
    const int tiles = static_cast<int>(length / kStripWidth);
    const float step = length / static_cast<float>(tiles);
    for (int i = 0; i < tiles; ++i) {
      auto* tile = floorBox(safe ? "SafeTile" : "FalseTile", x, z0 - step * (static_cast<float>(i) + 0.5f),
                            kStripWidth - 0.2f, step - 0.2f, tileLook_);
      auto* zone = tile->addComponent<game::fallZoneScript>();
      zone->isFallZoneSafe = safe;
      zone->goldenMat = goldLook_;
    }
  }

  void checkpoint() {
    const std::string n = std::to_string(checkpoints_.checkpointList.size() + 1);
    auto* gate = pg::createPrimitive(s_, pg::PrimitiveType::Box, "CheckPoint_" + n, root_,
                                     {.position = {0, 1.5f, z_ - 1}, .scale = {kWidth, 3, 0.6f},
                                      .color = pg::Color(0.3f, 0.9f, 0.4f, 0.25f), .shading = pg::Shading::Unlit});
    gate->addComponent<pg::BoxCollider>()->isTrigger = true;
    auto* c = gate->addComponent<game::CheckPoint>();
    auto* spawn = s_.create("CheckPoint_" + n + "_Spawn", root_);
    spawn->transform().setPosition({0, 0.3f, z_ - 4});
    c->spawnPoint = spawn;
    auto* lit = pg::createPrimitive(s_, pg::PrimitiveType::Sphere, "CheckPoint_" + n + "_Lit", gate,
                                    {.position = {0, 0.8f, 0}, .scale = {0.08f, 0.3f, 1.5f},
                                     .color = pg::Color(0.3f, 1, 0.4f), .shading = pg::Shading::Unlit});
    lit->setActive(false);
    c->particles = lit;
    checkpoints_.checkpointList.push_back(c);
    pendingSpawn_.push_back(c);
  }

  static float rootHeight() { return ragdollBody().parts[game::apr::Root].center.y; }

  pg::Scene& s_;
  game::WaypointController& course_;
  game::CheckpointController& checkpoints_;
  pg::GameObject* root_;
  int groundLayer_ = 0;
  std::shared_ptr<pg::Material> floorLook_, stripLook_, tileLook_, goldLook_;
  float z_ = 0;
  int nodeCount_ = 0;
  int tileForks_ = 0;
  std::vector<Gap> forkGaps_;
  std::vector<game::CheckPoint*> pendingSpawn_;  // gates waiting for the next plain node
  game::CheckPoint* startCheckpoint_ = nullptr;
};

game::APRController* ragdollIn(pg::Scene& s, const game::Seat& seat) {
  auto* o = s.findIncludingInactive(seat.playerObjectName());
  return o ? o->getComponent<game::APRController>() : nullptr;
}

}  // namespace

bool hasCourse(std::string_view sceneName) { return courseOf(sceneName) != nullptr; }

void buildOnePersonCourse(pg::Scene& s, std::string_view sceneName, game::GameController& gc) {
  const CourseSpec* layout = courseOf(sceneName);
  if (!layout) return;
  auto* controllerObject = s.create("MiniGameController");
  auto* mini = controllerObject->addComponent<game::MiniGameController>();
  auto* checkpoints = controllerObject->addComponent<game::CheckpointController>();
  auto* courseObject = s.create("BotCourse");
  auto* course = courseObject->addComponent<game::WaypointController>();
  mini->_checkpointController = checkpoints;
  mini->_waypointController = course;

  const CoursePalette& palette = paletteOf(sceneName);
  if (auto* cam = s.find("Main Camera"))
    if (auto* view = cam->getComponent<pg::Camera>()) {
      view->clearFlags = pg::CameraClear::SolidColor;
      view->backgroundColor = palette.sky;
    }
  CourseBuilder b(s, *course, *checkpoints, palette);
  b.start();
  // Each seat's reset point is its spawn point: both start where the seat stands.
  std::array<pg::GameObject*, 4> resetPoints{};
  for (const auto& seat : game::seats()) {
    auto* point = s.create("ResetPoint" + std::string(seat.name));
    point->transform().setPosition(kCourseSeatStart[seat.index - 1] + pg::Vec3(0, 0.3f, 0));
    resetPoints[seat.index - 1] = point;
  }
  auto* startSpawn = s.create("CourseStartSpawn");
  startSpawn->transform().setPosition({0, 0.3f, 4});
  b.makeStartCheckpoint(*startSpawn);
  for (const Segment& seg : layout->segments) b.add(seg);
  b.finish();

  checkpoints->blueSpawnPoint = resetPoints[0];
  checkpoints->redSpawnPoint = resetPoints[1];
  checkpoints->greenSpawnPoint = resetPoints[2];
  checkpoints->yellowSpawnPoint = resetPoints[3];
  for (int i = 1; i < 4; ++i) resetPoints[i]->addComponent<game::ResetPoint>()->lastCheckpoint = b.startCheckpoint();

  // The volume under the whole course.
  const float courseMid = (kStartZ + b.endZ()) / 2;
  const float courseLength = kStartZ - b.endZ();
  auto* oobObject = s.create("OutOffBounds");
  oobObject->transform().setPosition({0, -14, courseMid});
  oobObject->addComponent<pg::BoxCollider>()->isTrigger = true;
  oobObject->getComponent<pg::BoxCollider>()->size = {200, 4, courseLength + 100};
  // Each fork gap is out of bounds from a little below the strips' top down to
  // the volume, so a body caught in one is put back rather than left there.
  constexpr float kGapTop = -0.4f, kVolumeTop = -12;
  for (const auto& gap : b.forkGaps()) {
    auto* shaft = oobObject->addComponent<pg::BoxCollider>();
    shaft->isTrigger = true;
    shaft->center = {gap.x, (kGapTop + kVolumeTop) / 2 + 14, gap.zCentre - courseMid};
    shaft->size = {kStripGap, kGapTop - kVolumeTop, gap.length};
  }
  auto* oob = oobObject->addComponent<game::PlayerOutOfBounds>();
  oob->_miniGameController = mini;
  oob->instantCameraUpdate = true;

  for (const auto& seat : game::seats()) {
    game::APRController* apr = ragdollIn(s, seat);
    if (!apr) continue;
    apr->_outOffBounds = oob;
    pg::Ref<pg::GameObject>* player[] = {&oob->APR_Player_Blue, &oob->APR_Player_Red, &oob->APR_Player_Green,
                                         &oob->APR_Player_Yellow};
    pg::Ref<pg::GameObject>* root[] = {&oob->APR_Root_Blue, &oob->APR_Root_Red, &oob->APR_Root_Green,
                                       &oob->APR_Root_Yellow};
    *player[seat.index - 1] = &apr->gameObject();
    *root[seat.index - 1] = apr->Root;
    if (seat.color == game::SeatColor::Blue) continue;
    auto* marker = s.create(std::string(seat.name) + "CourseMarker");
    marker->transform().setPosition(apr->Root ? apr->Root->transform().position() : pg::Vec3(0, 1, 0));
    auto* follower = marker->addComponent<game::WaypointFollower>();
    follower->_waypointController = course;
    follower->followerObject = apr->Root;
    follower->speed = layout->markerSpeed;
    apr->thisPlayer_nextTarget = marker;
    if (seat.color == game::SeatColor::Red) course->redFollower = follower;
    if (seat.color == game::SeatColor::Green) course->greenFollower = follower;
    if (seat.color == game::SeatColor::Yellow) course->yellowFollower = follower;
  }

  // The chase camera rides behind Blue, the person's seat.
  auto* camObject = s.find("Main Camera");
  game::APRController* blue = ragdollIn(s, game::seat(game::SeatColor::Blue));
  if (camObject && blue) {
    auto* chase = camObject->addComponent<game::CameraController>();
    chase->followZRef = s.find("bluePlayer_Pos_Ref");
    chase->APRRoot = blue->Root;
    chase->followVector = kRagdollMapCamera.position - pg::Vec3(0, ragdollBody().parts[game::apr::Root].center.y, 0);
    chase->defaultXAngle = 35;
    if (auto* ref = chase->followZRef.get()) camObject->transform().setPosition(ref->transform().position() + chase->followVector);
    gc.camController = chase;
  }
}

}  // namespace scenes
