/*
 * Builds the loading scene, a camera and a canvas with a title and a percentage line, and hands
 * that line to the loadingScene component, which is created last because it needs the finished
 * label.
 */
#include "scenes/menu/LoadingScene.h"

#include "menu/loadingScene.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes {

void buildLoadingScene(pg::Scene& s) {
  auto* camera = s.create("Main Camera");
  camera->tag = "MainCamera";
  auto* root = pg::UIRoot::create(s);
  hud::sprite(s, "loadingBackground", root, {}, "square", {1280, 720}, pg::Color(0.08f, 0.09f, 0.14f, 1));
  hud::label(s, "loadingTitle", root, {0, 60, 0}, "LOADING", 56, hud::kGold)
      ->getComponent<pg::Widget>()
      ->setSize(600, 80);
  auto* text = hud::label(s, "loadingText", root, {0, -30, 0}, "% 0", 36);
  text->getComponent<pg::Widget>()->setSize(400, 50);
  auto* loader = s.create("loadingScene")->addComponent<game::loadingScene>();
  loader->loadingText = text;
}

}  // namespace scenes
