/*
 * Builds the objects that the power-up code works from: fourteen inactive pickup templates, the
 * flash for a taken one and the ball's three sizes. A table ties each template's name and colour
 * to the field of `u` that receives it, and one loop turns the rows into objects. The templates
 * stay off in the scene and serve as originals.
 */
#include <string>

#include "classic_soccer/MainScript.h"
#include "classic_soccer/powerUps_.h"
#include "platform/physics/Collider.h"
#include "platform/render/Primitives.h"
#include "scenes/classic_soccer/ClassicModePanels.h"

namespace scenes {

void buildPowerUpPickups(pg::Scene& s, game::powerUps_& u, game::MainScript& main) {
  using P = game::powerUps_;
  // The member pointer lets one loop write fourteen differently named fields; a new pickup needs a
  // field in powerUps_ and a row here.
  struct Pickup {
    const char* name;
    pg::Ref<pg::GameObject> P::*field;
    const char* colour;
  };
  const Pickup pickups[] = {
      {"YELLOWpowerupballBiggerObj", &P::YELLOWpowerupballBiggerObj, "yellow"},
      {"YELLOWpowerupballSmallerObj", &P::YELLOWpowerupballSmallerObj, "yellow"},
      {"GREENpowerupPlayerJumpIncrease", &P::GREENpowerupPlayerJumpIncrease, "green"},
      {"REDpowerupPlayerJumpDecrease", &P::REDpowerupPlayerJumpDecrease, "red"},
      {"REDpowerupPlayerOwnFreeze", &P::REDpowerupPlayerOwnFreeze, "red"},
      {"GREENpowerupPlayerOppFreeze", &P::GREENpowerupPlayerOppFreeze, "green"},
      {"GREENpowerupBasketOwnDecrease", &P::GREENpowerupBasketOwnDecrease, "green"},
      {"REDpowerupBasketOppDecrease", &P::REDpowerupBasketOppDecrease, "red"},
      {"GREENpowerupBasketOppIncrease", &P::GREENpowerupBasketOppIncrease, "green"},
      {"REDpowerupBasketOwnIncrease", &P::REDpowerupBasketOwnIncrease, "red"},
      {"REDpowerupHeadOppIncrease", &P::REDpowerupHeadOppIncrease, "red"},
      {"GREENpowerupHeadOwnIncrease", &P::GREENpowerupHeadOwnIncrease, "green"},
      {"GREENpowerupHeadOppDecrease", &P::GREENpowerupHeadOppDecrease, "green"},
      {"REDpowerupHeadOwnDecrease", &P::REDpowerupHeadOwnDecrease, "red"},
  };
  for (const Pickup& p : pickups) {
    const std::string colour = p.colour;
    // Anything other than "yellow" or "green" gets the red look, so a misspelt colour would still
    // show as red while its text is passed on unchanged.
    const pg::Color look = colour == "yellow" ? pg::Color(1, 0.85f, 0.1f, 0.9f)
                         : colour == "green"  ? pg::Color(0.2f, 0.85f, 0.3f, 0.9f)
                                              : pg::Color(0.9f, 0.2f, 0.2f, 0.9f);
    auto* pickup = s.create(std::string(p.name) + "_template");
    pg::createPrimitive(s, pg::PrimitiveType::Cylinder, std::string(p.name) + "_look", pickup,
                        {.scale = {1.2f, 0.15f, 1.2f}, .color = look});
    // Radius 0.6 is half of the disc's scale of 1.2. As a trigger it reports contact without
    // acting as a solid obstacle.
    auto* trigger = pickup->addComponent<pg::SphereCollider>();
    trigger->radius = 0.6f;
    trigger->isTrigger = true;
    // Carries just the colour, not which of the fourteen pickups this is.
    pickup->addComponent<game::powerUps_Taken>()->thisPowerUp = colour;
    pickup->setActive(false);
    u.*p.field = pickup;
  }
  auto* flash = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "powerUpTakenFlash", nullptr,
                                    {.scale = pg::Vec3(1.5f), .color = pg::Color(1, 1, 1, 0.6f)});
  flash->setActive(false);
  main.takenObj = flash;
  // The scene's ball is bigger than the component's defaults; its sizes keep their proportions.
  u.BallnormalVector3 = pg::Vec3(0.7f);
  // The factor 0.7 / 0.46 is about 1.52. Applied to 0.7 and 0.3 it gives about 1.07 for the big
  // ball and 0.46 for the small one, around the normal 0.7. Changing the normal size means
  // rescaling both.
  u.BallbigVector3 = pg::Vec3(0.7f * 0.7f / 0.46f);
  u.BallsmallVector3 = pg::Vec3(0.3f * 0.7f / 0.46f);
}

}  // namespace scenes
