/*
 * Works out the world rectangle an orthographic camera covers, and gives a particle object a
 * limited life. The two helpers are independent of each other.
 */
#include "match/CamBounds.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"

namespace game {

CameraExtensions::Bounds CameraExtensions::OrthographicBounds(const pg::Camera& camera) {
  // orthographicSize is half the view's height: 5 on a 16:9 screen gives 10 high and about 17.8
  // wide.
  const float height = 2.0f * camera.orthographicSize;
  const float aspect = pg::Screen::of(camera.engine()).aspect();
  return {camera.transform().position(), {height * aspect, height, 0}};
}

void DestroyParticles::start() {
  auto* particles = gameObject().getComponent<pg::ParticleSystem>();
  if (!particles) {
    pg::logLine(gameObject().name, ": DestroyParticles without a particle effect; the object stays");
    return;
  }
  // The duration is read once, here, and serves as the delay before the whole object goes.
  scene().destroy(&gameObject(), particles->duration);
}

}  // namespace game
