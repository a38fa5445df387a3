/*
 * Assembles a hoop from primitives under one root that is turned so its local +z runs from the
 * post to the ring. Every part is then placed in that local frame from three numbers: ring height,
 * ring radius and reach.
 */
#include "scenes/prefabs/Hoop.h"

#include <cmath>

#include "platform/render/Primitives.h"

namespace scenes {

pg::GameObject* buildHoop(pg::Scene& s, const std::string& name, pg::Vec3 base, pg::Vec3 facing, float reach,
                          const HoopLook& look) {
  // Any upward tilt is dropped so the post stays upright; a facing with no ground part falls back
  // to forward.
  const pg::Vec3 f = glm::length(pg::Vec3(facing.x, 0, facing.z)) > 0 ? glm::normalize(pg::Vec3(facing.x, 0, facing.z))
                                                                       : pg::vec3::forward;
  auto* hoop = s.create(name);
  hoop->transform().setPosition(base);
  // Yaw is measured from +z toward +x, so facing +x gives 90 degrees.
  hoop->transform().setEulerAngles({0, std::atan2(f.x, f.z) * pg::kRad2Deg, 0});
  const pg::Color steel(0.35f, 0.37f, 0.4f), board(0.97f, 0.97f, 0.97f), ring(1.0f, 0.45f, 0.05f);
  const float h = look.ringHeight, r = look.ringDiameter * 0.5f;
  // Local +z points from the post toward the ring.
  pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "HoopPost", hoop,
                      {.position = {0, (h + 0.6f) * 0.5f, 0}, .scale = {0.22f, (h + 0.6f) * 0.5f, 0.22f}, .color = steel});
  pg::createPrimitive(s, pg::PrimitiveType::Box, "HoopPad", hoop,
                      {.position = {0, 0.6f, 0}, .scale = {0.35f, 1.2f, 0.35f}, .color = look.trim});
  // With a reach of 2 and a radius of 0.6 the arm is 1.3 long, running from the post to the board,
  // which stands 0.1 behind the ring.
  pg::createPrimitive(s, pg::PrimitiveType::Box, "HoopArm", hoop,
                      {.position = {0, h + 0.4f, (reach - r - 0.1f) * 0.5f}, .scale = {0.12f, 0.12f, reach - r - 0.1f},
                       .color = steel});
  const float boardZ = reach - r - 0.1f;
  pg::createPrimitive(s, pg::PrimitiveType::Box, "Backboard", hoop,
                      {.position = {0, h + 0.55f, boardZ}, .scale = {1.8f, 1.1f, 0.08f}, .color = board});
  pg::createPrimitive(s, pg::PrimitiveType::Box, "BackboardSquare", hoop,
                      {.position = {0, h + 0.35f, boardZ + 0.045f}, .scale = {0.6f, 0.45f, 0.01f}, .color = look.trim,
                       .shading = pg::Shading::Unlit});
  // The ring from short bars round a circle (there is no torus primitive).
  constexpr int kBars = 14;
  // One fourteenth of the circumference plus a tenth, so neighbours overlap: radius 0.6 gives
  // about 0.296.
  const float bar = 2 * pg::kPi * r / kBars * 1.1f;
  for (int k = 0; k < kBars; ++k) {
    const float a = 2 * pg::kPi * static_cast<float>(k) / kBars;
    const pg::Vec3 at(r * std::cos(a), h, reach + r * std::sin(a));
    // The yaw of -a lays each bar's long z side along the circle's tangent.
    pg::createPrimitive(s, pg::PrimitiveType::Box, "HoopRing", hoop,
                        {.position = at, .scale = {0.07f, 0.07f, bar}, .eulerAngles = {0, -a * pg::kRad2Deg, 0},
                         .color = ring, .shading = pg::Shading::Unlit});
  }
  // The mesh is 2 high, so this net is 0.6 tall and its top meets the ring.
  pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "HoopNet", hoop,
                      {.position = {0, h - 0.3f, reach}, .scale = {2 * r * 0.9f, 0.3f, 2 * r * 0.9f},
                       .color = pg::Color(1, 1, 1, 0.45f), .shading = pg::Shading::Transparent});
  return hoop;
}

}  // namespace scenes
