/*
 * Holds one table of hats made of simple shapes and turns a row of it into either a solid model or
 * a flat picture for the canvas. Both builders read the same pieces, so a change to a row shows up
 * in the match and in the menus' pictures alike. The model path works in metres and cancels its
 * root's scale, while the picture path multiplies metres by a pixel factor and drops depth. The
 * shelf builder runs the model path once per hat number, and the scale helper at the end serves
 * the models and other rigs that need a set world size.
 */
#include "scenes/prefabs/HatModels.h"

#include <array>
#include <string>
#include <vector>

#include "platform/render/Primitives.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

namespace scenes {

namespace {

using P = pg::PrimitiveType;

// One primitive of a hat, in metres from the hat's origin (the point its
// placement row puts it at). Cylinders take their height as given.
struct Piece {
  P type;
  // The size is the full extent along each axis, not a radius or half extent, and is measured
  // before the piece's own turn.
  pg::Vec3 position, size;
  pg::Color color;
  pg::Vec3 euler{0, 0, 0};
};

constexpr pg::Color kBlack = pg::Color::rgb255(30, 30, 34);
constexpr pg::Color kRed = pg::Color::rgb255(205, 40, 40);
constexpr pg::Color kWhite = pg::Color::rgb255(240, 240, 240);
constexpr pg::Color kGold = pg::Color::rgb255(240, 190, 40);
constexpr pg::Color kBrown = pg::Color::rgb255(130, 80, 40);
constexpr pg::Color kBlue = pg::Color::rgb255(50, 110, 210);
constexpr pg::Color kGreen = pg::Color::rgb255(60, 160, 70);
constexpr pg::Color kPink = pg::Color::rgb255(240, 120, 180);
constexpr pg::Color kGlass = pg::Color(0.75f, 0.9f, 1.0f, 0.45f);

// By hat number; most origins sit on the crown of the head, hat 5 below the
// chin, hat 10 in front of the eyes and hat 18 at the head's centre.
const std::array<std::vector<Piece>, 20>& hatPieces() {
  // Built on the first call and shared from then on. A row's position is its hat number, so
  // inserting or reordering rows renumbers hats; row 0 stays empty for the bare head.
  static const std::array<std::vector<Piece>, 20> table{{
      {},
      {{P::Cylinder, {0, 0.01f, 0}, {0.40f, 0.02f, 0.40f}, kBlack}, {P::Cylinder, {0, 0.13f, 0}, {0.26f, 0.24f, 0.26f}, kBlack},
       {P::Cylinder, {0, 0.04f, 0}, {0.27f, 0.04f, 0.27f}, kRed}},                                   // top hat
      {{P::Sphere, {0, 0, 0}, {0.40f, 0.18f, 0.40f}, kRed}, {P::Box, {0, -0.01f, 0.2f}, {0.26f, 0.02f, 0.16f}, kRed}},  // cap
      {{P::Sphere, {0, 0, 0}, {0.42f, 0.26f, 0.42f}, kGreen}, {P::Sphere, {0, 0.13f, 0}, {0.09f, 0.09f, 0.09f}, kWhite}},  // beanie
      {{P::Sphere, {0, 0.02f, 0}, {0.38f, 0.24f, 0.38f}, kBlack}, {P::Cylinder, {0, -0.01f, 0}, {0.48f, 0.02f, 0.48f}, kBlack}},  // bowler
      {{P::Sphere, {0.07f, 0, 0}, {0.12f, 0.08f, 0.04f}, kRed}, {P::Sphere, {-0.07f, 0, 0}, {0.12f, 0.08f, 0.04f}, kRed},
       {P::Sphere, {0, 0, 0.01f}, {0.05f, 0.05f, 0.05f}, kRed}},                                     // bow tie
      {{P::Cylinder, {0, 0.0f, 0}, {0.60f, 0.02f, 0.50f}, kBrown}, {P::Sphere, {0, 0.08f, 0}, {0.30f, 0.20f, 0.30f}, kBrown}},  // cowboy
      {{P::Cylinder, {0, 0, 0}, {0.44f, 0.06f, 0.44f}, kRed}},                                      // headband
      {{P::Cylinder, {0, 0.05f, 0}, {0.30f, 0.10f, 0.30f}, kGold},
       {P::Box, {0, 0.12f, 0.13f}, {0.05f, 0.06f, 0.02f}, kGold, {0, 0, 45}}},                      // crown
      {{P::Capsule, {0.16f, 0.12f, 0}, {0.07f, 0.22f, 0.07f}, kWhite, {0, 0, -20}},
       {P::Capsule, {-0.16f, 0.12f, 0}, {0.07f, 0.22f, 0.07f}, kWhite, {0, 0, 20}}},                // rabbit ears
      {{P::Box, {0.07f, 0, 0}, {0.11f, 0.07f, 0.02f}, kGlass}, {P::Box, {-0.07f, 0, 0}, {0.11f, 0.07f, 0.02f}, kGlass},
       {P::Box, {0, 0.02f, 0}, {0.04f, 0.015f, 0.02f}, kBlack}},                                      // glasses
      {{P::Cylinder, {0, 0.06f, 0}, {0.30f, 0.12f, 0.30f}, kWhite}, {P::Sphere, {0, 0.16f, 0}, {0.38f, 0.16f, 0.38f}, kWhite}},  // chef
      {{P::Capsule, {0, 0.14f, 0}, {0.20f, 0.30f, 0.20f}, kPink}, {P::Sphere, {0, 0.3f, 0}, {0.06f, 0.06f, 0.06f}, kGold}},  // party cone
      {{P::Cylinder, {0, 0.07f, 0}, {0.20f, 0.14f, 0.20f}, kRed}, {P::Box, {0.08f, 0.06f, 0}, {0.015f, 0.10f, 0.015f}, kBlack}},  // fez
      {{P::Sphere, {0.03f, 0.02f, 0}, {0.44f, 0.10f, 0.40f}, kBlack}},                              // beret
      {{P::Sphere, {0, -0.02f, 0}, {0.46f, 0.34f, 0.46f}, kBlue}, {P::Box, {0, 0.12f, 0}, {0.04f, 0.06f, 0.3f}, kWhite}},  // helmet
      {{P::Box, {0, 0.05f, 0}, {0.46f, 0.12f, 0.12f}, kBlack}, {P::Box, {0, 0.07f, 0.065f}, {0.08f, 0.06f, 0.01f}, kWhite}},  // pirate
      {{P::Cylinder, {0, 0, 0}, {0.34f, 0.02f, 0.34f}, kGold}},                                     // halo
      {{P::Sphere, {0, 0, 0}, {0.56f, 0.56f, 0.56f}, kGlass}, {P::Cylinder, {0, -0.26f, 0}, {0.44f, 0.05f, 0.44f}, kWhite}},  // space bubble
      {{P::Sphere, {0, 0, 0}, {0.40f, 0.18f, 0.40f}, kBlue}, {P::Box, {0, 0.12f, 0}, {0.30f, 0.01f, 0.05f}, kRed},
       {P::Cylinder, {0, 0.10f, 0}, {0.02f, 0.06f, 0.02f}, kBlack}},                                 // propeller cap
  }};
  return table;
}

}  // namespace

pg::GameObject* buildHatModel(pg::Scene& scene, int hat, pg::GameObject* parent) {
  auto* root = scene.create("Hat_" + std::to_string(hat), parent);
  setWorldScale(root->transform(), kHatModelScale);
  // The range check comes after the root is made, so a bad number still gives the caller a valid,
  // empty object rather than null.
  if (hat < 0 || hat >= static_cast<int>(hatPieces().size())) return root;
  int n = 0;
  for (const Piece& p : hatPieces()[static_cast<size_t>(hat)]) {
    pg::PrimitiveSpec look;
    // The root's scale shrinks its children, so metres are divided by it first: a 0.40 m brim
    // becomes about 1.515 locally, and 1.515 x 0.264 is 0.40 m again.
    look.position = p.position / kHatModelScale;
    look.scale = p.size / kHatModelScale;
    // The top hat's 0.24 m crown becomes 0.909 after the division and 0.4545 here; a mesh 2 high
    // at world scale 0.264 then stands 0.24 m tall.
    if (p.type == P::Cylinder || p.type == P::Capsule) look.scale.y *= 0.5f;  // those meshes are 2 high
    look.eulerAngles = p.euler;
    look.color = p.color;
    // An alpha below 1 has no use under opaque shading, so the glass pieces at 0.45 switch to the
    // transparent one.
    if (p.color.a < 1) look.shading = pg::Shading::Transparent;
    pg::createPrimitive(scene, p.type, "HatPart_" + std::to_string(n++), root, look);
  }
  return root;
}

std::vector<pg::GameObject*> buildHatShelf(pg::Scene& scene) {
  auto* shelf = scene.create("HatSources");
  shelf->transform().setPosition({0, -100, 0});
  std::vector<pg::GameObject*> hats;
  // The count has to match the table's length. Hats are added in number order, so the returned
  // vector's index is the hat number, with the empty hat at index 0.
  for (int k = 0; k < 20; ++k) {
    auto* hat = buildHatModel(scene, k, shelf);
    hat->tag = "Hats_";
    hats.push_back(hat);
  }
  return hats;
}

// Uses the same table and the same range rule as buildHatModel, but sizes go straight to pixels:
// at 100 pixels per metre a 0.40 m brim is 40 wide.
pg::GameObject* buildHatPicture(pg::Scene& scene, int hat, pg::GameObject* parent, float pixelsPerMetre) {
  auto* root = scene.create("Hat_" + std::to_string(hat), parent);
  root->addComponent<pg::Widget>();
  if (hat < 0 || hat >= static_cast<int>(hatPieces().size())) return root;
  int n = 0;
  // A front view: each piece's x and y.
  for (const Piece& p : hatPieces()[static_cast<size_t>(hat)]) {
    // Seen from the front an upright cylinder is a rectangle, so it shares the square with the
    // boxes.
    const char* look = p.type == P::Sphere ? "hatCircle" : p.type == P::Capsule ? "hatPiece" : "hatSquare";
    auto* part = scene.create("HatPart_" + std::to_string(n++), root);
    part->transform().setLocalPosition({p.position.x * pixelsPerMetre, p.position.y * pixelsPerMetre, 0});
    // Only the turn about the viewing axis survives in a flat view; it is what tilts the rabbit
    // ears by 20 degrees either way.
    part->transform().setLocalEulerAngles({0, 0, p.euler.z});
    auto* sprite = part->addComponent<pg::Sprite>(look);
    sprite->setSize(p.size.x * pixelsPerMetre, p.size.y * pixelsPerMetre);
    sprite->color = p.color;
    // Pieces ignore touches, so a button that a picture lies on still gets them.
    sprite->raycastTarget = false;
  }
  return root;
}

void setWorldScale(pg::Transform& t, float scale) {
  // Dividing by the parent's world scale cancels it: 0.264 under a parent of 13.2 gives a local
  // 0.02. The parent must be set beforehand and have no zero axis, and a later change to its scale
  // changes this result too.
  const pg::Vec3 above = t.parent() ? t.parent()->lossyScale() : pg::Vec3(1);
  t.setLocalScale(pg::Vec3(scale) / above);
}

}  // namespace scenes
