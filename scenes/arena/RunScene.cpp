// "Run": a floor-and-ceiling course toward negative x. Runners keep pace with
// the run camera; the dead trigger rides its trailing edge, the win trigger
// waits at the far end, blocks stand on the floor and hang from the ceiling.
#include <string>

#include "arena/RunController.h"
#include "match/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "scenes/arena/FigureArena.h"

namespace scenes::arena {

namespace {

constexpr float kCeiling = 12;
constexpr float kCourseStart = 20, kCourseEnd = -640, kWinAt = -600;
constexpr float kLaneZ = 1.6f;  // lanes at z = 0, 1.6, 3.2, 4.8
constexpr float kWidth = 4 * kLaneZ + 2;
constexpr float kBlockEvery = 40;
// How far ahead of a block a bot sees it: its escape waits up to a quarter of a
// second, and the pull takes half a second more to carry it clear of the block,
// which at the run speed of 20 is some 15 metres.
constexpr float kBotLookAhead = 16;

void buildCourse(pg::Scene& s) {
  const float length = kCourseStart - kCourseEnd, mid = (kCourseStart + kCourseEnd) / 2;
  const float zMid = 1.5f * kLaneZ;
  for (float y : {-0.5f, kCeiling + 0.5f}) {
    auto* deck = pg::createPrimitive(s, pg::PrimitiveType::Box, "RunMap_", nullptr,
                                     {.position = {mid, y, zMid}, .scale = {length, 1, kWidth},
                                      .color = pg::Color(0.3f, 0.32f, 0.4f)});
    deck->setLayer(pg::Layers::nameToLayer("Ground"));
    deck->addComponent<pg::BoxCollider>();
  }
  // Walls either side keep the runners in their lanes' plane: the far one is the
  // backdrop, the one on the camera's side is clear glass (a collider alone).
  buildWall(s, "RunMap_", {mid, kCeiling / 2, zMid - kWidth / 2 - 0.25f}, {length, kCeiling, 0.5f},
            pg::Color(0.55f, 0.62f, 0.75f));
  auto* glass = s.create("RunMap_");
  glass->transform().setPosition({mid, kCeiling / 2, zMid + kWidth / 2 + 0.25f});
  glass->addComponent<pg::BoxCollider>()->size = {length, kCeiling, 0.5f};
  // Lane lines along the floor and the ceiling, and a stripe on the backdrop every block.
  for (int lane = 0; lane <= 4; ++lane) {
    const float z = kLaneZ * (static_cast<float>(lane) - 0.5f);
    for (float y : {0.0f, kCeiling})
      pg::createPrimitive(s, pg::PrimitiveType::Box, "RunLaneLine", nullptr,
                          {.position = {mid, y == 0 ? 0.01f : kCeiling - 0.01f, z}, .scale = {length, 0.01f, 0.08f},
                           .color = pg::Color(0.95f, 0.95f, 0.95f), .shading = pg::Shading::Unlit});
  }
  for (float x = kCourseStart; x > kCourseEnd; x -= kBlockEvery / 2)
    pg::createPrimitive(s, pg::PrimitiveType::Box, "RunBackdropStripe", nullptr,
                        {.position = {x, kCeiling / 2, zMid - kWidth / 2 + 0.02f}, .scale = {1.2f, kCeiling, 0.02f},
                         .color = pg::Color(0.42f, 0.48f, 0.62f)});
  int n = 0;
  for (float x = -40; x > kWinAt + 20; x -= kBlockEvery, ++n) {
    const bool floor = n % 2 == 0;
    const float h = 5.5f, y = floor ? h / 2 : kCeiling - h / 2;
    auto* block = buildWall(s, "Block_", {x, y, zMid}, {2, h, kWidth}, pg::Color(0.85f, 0.3f, 0.2f));
    // Its trigger reaches ahead of it, so a bot sees it coming.
    auto* ahead = s.create("Block_", block);
    ahead->transform().setLocalPosition({1 + kBotLookAhead / 2, 0, 0});
    auto* t = ahead->addComponent<pg::BoxCollider>();
    t->size = {kBotLookAhead, h, kWidth};
    t->isTrigger = true;
    if (n % 3 == 1) buildBoxTrigger(s, "Faster_", {x + 20, kCeiling / 2, zMid}, {1, kCeiling, kWidth});
  }
  buildBoxTrigger(s, "winTriggerAnchor", {kWinAt, kCeiling / 2, zMid}, {2, kCeiling, kWidth});
}

}  // namespace

void buildRunScene(pg::Scene& s) {
  // Level with the middle of the floor-to-ceiling band, so both decks stay
  // clear of the score boxes above and the buttons below.
  auto& gc = buildFigureStage(s, {{-6, 6.7f, 25}, {0, 180, 0}});
  gc.isThisGameContainsTimeEnd = false;
  // Run is played to its end, not against a clock.
  if (auto* clock = s.find("gameTimer")) clock->setActive(false);
  gc.runCamFloatTime = 50;
  auto* camera = gc.MainCam.get();
  gc.runCamera = camera;
  // The trailing edge of the view: a runner left behind there is out.
  auto* dead = s.create("deadTriggerAnchor", camera);
  dead->transform().setPosition({camera->transform().position().x + 26, kCeiling / 2, 1.5f * kLaneZ});
  dead->transform().setRotation(pg::identityQuat());
  auto* box = dead->addComponent<pg::BoxCollider>();
  box->size = {2, 2 * kCeiling, kWidth + 4};
  box->isTrigger = true;
  // A trigger moved by its parent needs a body to meet the still runners' colliders.
  auto* rb = dead->addComponent<pg::Rigidbody>();
  rb->setKinematic(true);
  rb->setUseGravity(false);
  buildCourse(s);
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    auto* f = buildFigure<game::RunController>(s, gc, "Run", seat, {0, 0, kLaneZ * static_cast<float>(i)}, -90);
    f->runSpeedFactor = 20;
    f->m_Rigidbody->setUseGravity(false);
    f->gameObject().addComponent<pg::ConstantForce>()->setEnabled(false);
    gc.Run_C[i] = f;
    buildSeatButton(s, gc, *f, seat);
  }
}

}  // namespace scenes::arena
