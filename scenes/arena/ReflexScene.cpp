// "Reflex": four figures on a jetty facing the water at x = -116, where the
// good and the bad fish jump; a swing in a fish's window takes it.
#include <string>

#include "arena/ReflexController.h"
#include "match/GameController.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Primitives.h"
#include "scenes/arena/FigureArena.h"

namespace scenes::arena {

namespace {

constexpr float kJettyX = -108;
constexpr pg::Vec3 kFishRest{-116, -15, 4.9f};

void buildFish(pg::Scene& s, game::GameController& gc, bool bad) {
  auto* body = s.create(bad ? "badFish_" : "goodFish_");
  body->transform().setPosition(kFishRest);
  auto* model = s.create(bad ? "badFish_Model" : "goodFish_Model", body);
  const pg::Color c = bad ? pg::Color(0.8f, 0.15f, 0.2f) : pg::Color(1, 0.75f, 0.1f);
  pg::createPrimitive(s, pg::PrimitiveType::Sphere, "FishBody", model, {.scale = {1.2f, 1.2f, 3}, .color = c});
  pg::createPrimitive(s, pg::PrimitiveType::Box, "FishTail", model,
                      {.position = {0, 0, -1.8f}, .scale = {0.2f, 1.2f, 0.8f}, .color = c});
  (bad ? gc.badFish_ : gc.goodFish_) = body;
  (bad ? gc.badFish_Model : gc.goodFish_Model) = model;
}

// The figure's model "SumoGuy" is the scene's own from the start (hats hang on its neck); only the round reset builds a copy.
void showModel(pg::Scene& s, game::ReflexController& f) {
  auto* dummy = f.DummySumoObject.get();
  auto* model = s.instantiate(*dummy, &f.gameObject());
  model->name = "SumoGuy";
  model->transform().setLocalPosition({0, 0, 0});
  model->transform().setLocalRotation(pg::identityQuat());
  model->transform().setLocalScale(f.sumoGuyScale);
  model->setActive(true);
  f.a = model->getComponent<pg::Animator>();
}

}  // namespace

void buildReflexScene(pg::Scene& s) {
  auto& gc = buildFigureStage(s, {{-92, 11, 4.9f}, {18, -90, 0}});
  auto* jetty = pg::createPrimitive(s, pg::PrimitiveType::Box, "ReflexJetty", nullptr,
                                    {.position = {kJettyX + 2, -0.5f, 4.9f}, .scale = {8, 1, 18},
                                     .color = pg::Color(0.55f, 0.4f, 0.25f)});
  jetty->setLayer(pg::Layers::nameToLayer("Ground"));
  jetty->addComponent<pg::BoxCollider>();
  pg::createPrimitive(s, pg::PrimitiveType::Box, "ReflexWater", nullptr,
                      {.position = {-125, -1.5f, 4.9f}, .scale = {30, 0.2f, 60}, .color = pg::Color(0.2f, 0.45f, 0.75f)});
  buildFish(s, gc, false);
  buildFish(s, gc, true);
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    const float z = 4.9f + 3.0f * (static_cast<float>(i) - 1.5f);
    auto* f = buildFigure<game::ReflexController>(s, gc, "Reflex", seat, {kJettyX, 0, z}, -90);
    showModel(s, *f);
    gc.Reflex_C[i] = f;
    buildSeatButton(s, gc, *f, seat);
  }
  // The catches show in the HUD's seat score boxes, which an absent seat's leave with it.
  gc.reflexScoreUIObects = gc.sumoScoreUIObects;
}

}  // namespace scenes::arena
