/*
 * Builds two scenes entirely in code and registers them by name. The test scene sets out one
 * sample of many drawable things, with the widgets made by a few small helpers that create an
 * object, place it and size its component. The bench scene repeats one character builder and a
 * grid of props, all computed from the loop index without random numbers, so every run draws the
 * same content. Both share the camera and light helper.
 */
#include "scenes/RenderTestScene.h"

#include <map>
#include <string>

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRoot.h"

namespace scenes {

namespace {

using pg::PrimitiveType;

void addCameraAndLight(pg::Scene& scene, pg::Vec3 cameraAt, pg::Vec3 lookAt) {
  auto* camera = scene.create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().setPosition(cameraAt);
  // Comes after the position, because the direction to the target depends on where the camera
  // stands.
  camera->transform().lookAt(lookAt);
  camera->addComponent<pg::Camera>()->fieldOfView = 50;
  auto* light = scene.create("Directional Light");
  light->transform().setEulerAngles({50, -30, 0});
  light->addComponent<pg::Light>();
}

// The offset is local to the parent, so a nested part such as a bar's fill moves along with its
// bar.
pg::GameObject* uiObject(pg::Scene& scene, const char* name, pg::GameObject* parent, pg::Vec2 at) {
  auto* o = scene.create(name, parent);
  o->transform().setLocalPosition({at.x, at.y, 0});
  return o;
}

// Works for any component with setSize(), color and depth, and returns it typed so that the caller
// can set what is special to it, such as spriteName. Callers give a background depth 1 and
// whatever lies on it depth 2.
template <class W>
W* widget(pg::GameObject* o, float w, float h, pg::Color c, int depth) {
  auto* x = o->addComponent<W>();
  x->setSize(w, h);
  x->color = c;
  x->depth = depth;
  return x;
}

pg::Label* label(pg::GameObject* o, const std::string& text, int size, float w, float h, int depth) {
  auto* l = widget<pg::Label>(o, w, h, pg::Color::white(), depth);
  l->text = text;
  l->fontSize = size;
  return l;
}

// A button with a label, a progress bar, a slider, a toggle, a stick and a
// line of Chinese and Korean: one of each thing the UI layer draws.
void buildTestUi(pg::Scene& scene) {
  auto* root = pg::UIRoot::create(scene);
  // The names "TestButton" and "Label" together form the path in render_test::kButtonLabel, so
  // they must change along with that constant.
  auto* button = uiObject(scene, "TestButton", root, {0, -250});
  widget<pg::Sprite>(button, 340, 96, pg::Color(0.15f, 0.45f, 0.95f), 1)->spriteName = "button";
  button->addComponent<pg::Button>();
  label(uiObject(scene, "Label", button, {0, 0}), "[ffcc00]PLAY[-] NOW", 44, 320, 86, 2);

  auto* bar = uiObject(scene, "Progress", root, {-420, 290});
  widget<pg::Sprite>(bar, 300, 26, pg::Color(0.1f, 0.1f, 0.1f, 0.6f), 1)->spriteName = "bar";
  auto* fill = widget<pg::Sprite>(uiObject(scene, "Fill", bar, {0, 0}), 300, 26, pg::Color(0.3f, 0.9f, 0.3f), 2);
  fill->spriteName = "bar";
  auto* pb = bar->addComponent<pg::ProgressBar>();
  // The fill is attached before the value is set, so the bar already has its foreground by then. A
  // value of 0.65 on a width of 300 stands for 195 units.
  pb->foreground = fill;
  pb->setValue(0.65f, false);

  auto* slider = uiObject(scene, "Slider", root, {-420, 230});
  widget<pg::Sprite>(slider, 300, 14, pg::Color(0.1f, 0.1f, 0.1f, 0.6f), 1)->spriteName = "bar";
  auto* sfill = widget<pg::Sprite>(uiObject(scene, "Fill", slider, {0, 0}), 300, 14, pg::Color(1, 0.6f, 0.1f), 2);
  sfill->spriteName = "bar";
  auto* sl = slider->addComponent<pg::Slider>();
  sl->foreground = sfill;
  sl->setValue(0.4f, false);

  auto* toggle = uiObject(scene, "Toggle", root, {-240, 160});
  widget<pg::Sprite>(toggle, 48, 48, pg::Color(0.95f, 0.95f, 0.95f), 1)->spriteName = "box";
  auto* tick = widget<pg::Sprite>(uiObject(scene, "Checkmark", toggle, {0, 0}), 40, 40, pg::Color(0.1f, 0.6f, 0.1f), 2);
  tick->spriteName = "tick";
  auto* tg = toggle->addComponent<pg::Toggle>();
  tg->checkmark = tick;
  tg->setInitialValue(true);
  label(uiObject(scene, "ToggleLabel", root, {-420, 160}), "Sound", 30, 200, 48, 1);

  auto* stick = uiObject(scene, "Stick", root, {480, -200});
  widget<pg::Joystick>(stick, 200, 200, pg::Color::white(), 1);

  label(uiObject(scene, "Languages", root, {380, 300}), "[ff6666]你好[-] 안녕하세요 Hello", 32, 480, 50, 1);
}

// Spreads the samples so that they don't cover each other: the line on the left from x -3 to -1,
// the box in the middle with the sign above it, the sparks at x 2.5.
void buildTestScene(pg::Scene& scene) {
  buildTestUi(scene);
  addCameraAndLight(scene, {0, 4, -8}, {0, 0.5f, 0});
  pg::createPrimitive(scene, PrimitiveType::Plane, "Floor", nullptr,
                      {.scale = {2, 1, 2}, .color = pg::Color(0.5f, 0.5f, 0.5f)});
  // The centre sits at half the edge length, 0.6 of 1.2, so the box rests on the floor. The 20
  // degree turn shows a second side to the camera.
  auto* box = pg::createPrimitive(scene, PrimitiveType::Box, render_test::kBox, nullptr,
                                  {.position = {0, 0.6f, 0}, .scale = {1.2f, 1.2f, 1.2f}, .eulerAngles = {0, 20, 0},
                                   .color = pg::Color(0.9f, 0.05f, 0.05f)});
  box->addComponent<pg::BlobShadow>()->radius = 1.0f;
  auto* line = scene.create("Line");
  auto* lr = line->addComponent<pg::LineRenderer>();
  lr->positions = {{-3, 0.1f, 1}, {-2, 1.5f, 1.5f}, {-1, 0.1f, 2}};
  lr->startColor = pg::Color::yellow();
  lr->endColor = pg::Color(1, 0.5f, 0);
  auto* sparks = scene.create("Sparks");
  sparks->transform().setPosition({2.5f, 0.2f, 1});
  auto* ps = sparks->addComponent<pg::ParticleSystem>();
  ps->startSpeed = 2;
  ps->startLifetime = 1.2f;
  ps->startSize = 0.25f;
  // At 30 a second, each living 1.2 seconds, about 36 sparks are alive at once.
  ps->rateOverTime = 30;
  ps->gravityModifier = 0.3f;
  ps->startColor = pg::Color(1, 0.85f, 0.2f);
  // The end colour has alpha 0, so sparks fade out instead of popping away.
  ps->endColor = pg::Color(1, 0.3f, 0, 0);
  auto* sign = scene.create("Sign");
  sign->transform().setPosition({0, 2.0f, 0});
  auto* tm = sign->addComponent<pg::TextMesh>("[00ffff]3D[-] text");
  tm->characterSize = 0.02f;
  tm->fontSize = 32;
}

// A body of 13 primitives on named bones, as the ragdoll characters are built.
void buildCharacter(pg::Scene& scene, const std::string& name, pg::Vec3 at, pg::Color color) {
  struct Part {
    const char* name;
    const char* parent;
    PrimitiveType type;
    pg::Vec3 position, scale;
  };
  // A parent must stand above its children, since the loop below looks it up among the bones
  // already made and at() throws if it is absent. Positions are relative to the parent bone: the
  // head ends up at 1.0 + 0.35 + 0.45 = 1.8 above the character's origin.
  static constexpr Part kParts[] = {
      {"APR_Root", nullptr, PrimitiveType::Box, {0, 1.0f, 0}, {0.35f, 0.25f, 0.22f}},
      {"APR_Body", "APR_Root", PrimitiveType::Capsule, {0, 0.35f, 0}, {0.42f, 0.25f, 0.3f}},
      {"APR_Head", "APR_Body", PrimitiveType::Sphere, {0, 0.45f, 0}, {0.32f, 0.32f, 0.32f}},
      {"APR_UpperRightArm", "APR_Body", PrimitiveType::Capsule, {0.3f, 0.15f, 0}, {0.12f, 0.14f, 0.12f}},
      {"APR_LowerRightArm", "APR_UpperRightArm", PrimitiveType::Capsule, {0, -0.28f, 0}, {0.11f, 0.13f, 0.11f}},
      {"APR_UpperLeftArm", "APR_Body", PrimitiveType::Capsule, {-0.3f, 0.15f, 0}, {0.12f, 0.14f, 0.12f}},
      {"APR_LowerLeftArm", "APR_UpperLeftArm", PrimitiveType::Capsule, {0, -0.28f, 0}, {0.11f, 0.13f, 0.11f}},
      {"APR_UpperRightLeg", "APR_Root", PrimitiveType::Capsule, {0.11f, -0.28f, 0}, {0.15f, 0.17f, 0.15f}},
      {"APR_LowerRightLeg", "APR_UpperRightLeg", PrimitiveType::Capsule, {0, -0.33f, 0}, {0.13f, 0.16f, 0.13f}},
      {"APR_RightFoot", "APR_LowerRightLeg", PrimitiveType::Box, {0, -0.2f, 0.05f}, {0.13f, 0.07f, 0.24f}},
      {"APR_UpperLeftLeg", "APR_Root", PrimitiveType::Capsule, {-0.11f, -0.28f, 0}, {0.15f, 0.17f, 0.15f}},
      {"APR_LowerLeftLeg", "APR_UpperLeftLeg", PrimitiveType::Capsule, {0, -0.33f, 0}, {0.13f, 0.16f, 0.13f}},
      {"APR_LeftFoot", "APR_LowerLeftLeg", PrimitiveType::Box, {0, -0.2f, 0.05f}, {0.13f, 0.07f, 0.24f}},
  };
  auto* root = scene.create(name);
  root->transform().setPosition(at);
  // Made once per character and passed to every part, so the whole body has one colour.
  auto skin = pg::makeMaterial(color);
  std::map<std::string, pg::GameObject*> bones;
  for (const Part& p : kParts) {
    pg::GameObject* parent = p.parent ? bones.at(p.parent) : root;
    auto* bone = scene.create(p.name, parent);
    bone->transform().setLocalPosition(p.position);
    bones[p.name] = bone;
    // Scales are not inherited down the bones: each part's size sits on a child mesh object.
    pg::createPrimitive(scene, p.type, std::string(p.name) + "_mesh", bone, {.scale = p.scale}, skin);
  }
  // Hangs on the character's root object, not on a bone, at the same height as "APR_Root".
  auto* shadow = scene.create(name + "_Shadow", root);
  shadow->transform().setLocalPosition({0, 1.0f, 0});
  shadow->addComponent<pg::BlobShadow>();
}

void buildBenchScene(pg::Scene& scene) {
  addCameraAndLight(scene, {0, 14, -16}, {0, 0, 2});
  pg::createPrimitive(scene, PrimitiveType::Plane, "Floor", nullptr,
                      {.scale = {3, 1, 3}, .color = pg::Color(0.45f, 0.6f, 0.4f)});
  const pg::Color seats[] = {pg::Color(0.2f, 0.4f, 1), pg::Color(1, 0.25f, 0.2f), pg::Color(0.2f, 0.85f, 0.3f),
                             pg::Color(1, 0.85f, 0.1f)};
  const char* names[] = {"APR_Player_Blue", "APR_Player_Red", "APR_Player_Green", "APR_Player_Yellow"};
  // The four stand 3 apart and centred on x 0: -4.5, -1.5, 1.5 and 4.5.
  for (int i = 0; i < 4; ++i) buildCharacter(scene, names[i], {-4.5f + 3 * i, 0, 0}, seats[i]);
  const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                 PrimitiveType::Cylinder};
  for (int i = 0; i < 200; ++i) {
    // Twenty columns by ten rows, 1.4 apart: x runs from -13.3 to 13.3 and z from 3.0 to 15.6,
    // which keeps the props behind the characters as the camera sees them.
    int gx = i % 20, gz = i / 20;
    // Cycles through five values from 0.3 to 0.7; prop 3 gives 21 % 5 = 1 and so 0.4. This is half
    // the prop's height and also the height of its centre, so each prop stands on the floor.
    float h = 0.3f + 0.1f * static_cast<float>((i * 7) % 5);
    // The remainder is taken in whole numbers before the division, which keeps each channel from 0
    // to 0.99. Prop 3 gets 0.11, 0.59 and 0.13.
    pg::Color c((i * 37 % 100) / 100.0f, (i * 53 % 100) / 100.0f, (i * 71 % 100) / 100.0f);
    // Capsules and cylinders, where i % 4 is 2 or 3, are two units tall at scale 1, so their y
    // scale is halved. With h at 0.7 a box gets 1.4 and a capsule 0.7, and both come out 1.4 tall.
    pg::createPrimitive(scene, kinds[i % 4], "Prop" + std::to_string(i), nullptr,
                        {.position = {-13.3f + gx * 1.4f, h, 3.0f + gz * 1.4f},
                         .scale = {0.6f, h * (i % 4 >= 2 ? 0.5f : 1.0f) * 2, 0.6f},
                         .eulerAngles = {0, static_cast<float>(i * 17 % 360), 0},
                         .color = c});
  }
}

}  // namespace

// Hands over the builders as functions and builds nothing itself. The scenes are registered under
// a name without a slot number, so they take no place in the build table.
void registerRenderTestScenes(pg::Engine& engine) {
  engine.scenes().registerScene(render_test::kTestScene, buildTestScene);
  engine.scenes().registerScene(render_test::kBenchScene, buildBenchScene);
}

}  // namespace scenes
