#pragma once
// The classic menu's world-cup panel with its country choice, and the
// promotion panel that checks the feed when the scene starts.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace scenes {

void buildWorldCupAndPromotion(pg::Scene& s, pg::GameObject* menuPanel);

}  // namespace scenes
