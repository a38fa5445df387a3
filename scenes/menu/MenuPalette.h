/*
 * Holds the colours shared by the menu's builders and two small helpers that recolour or resize an
 * object's widget.
 */
#pragma once
// The menu's palette and the two widget touches its builders use everywhere.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Widget.h"

namespace scenes::menu_look {

constexpr pg::Color kDark{0.08f, 0.09f, 0.14f, 1};
constexpr pg::Color kBarBack{0.05f, 0.06f, 0.1f, 0.85f};
constexpr pg::Color kBlue{0.22f, 0.5f, 0.95f, 1};
constexpr pg::Color kRed{0.92f, 0.32f, 0.3f, 1};
constexpr pg::Color kGreen{0.3f, 0.76f, 0.36f, 1};
constexpr pg::Color kGold{1.0f, 0.8f, 0.2f, 1};
constexpr pg::Color kGrey{0.55f, 0.58f, 0.66f, 1};
constexpr pg::Color kPanelShade{0.02f, 0.03f, 0.06f, 0.82f};
constexpr pg::Color kCard{0.16f, 0.18f, 0.26f, 1};

// A null object or one without a widget is passed over silently, so a wrong object shows up as an
// unchanged look, not as a crash.
inline void tint(pg::GameObject* o, pg::Color c) {
  if (auto* w = o ? o->getComponent<pg::Widget>() : nullptr) w->color = c;
}
inline void resize(pg::GameObject* o, float w, float h) {
  if (auto* widget = o ? o->getComponent<pg::Widget>() : nullptr) widget->setSize(w, h);
}

}  // namespace scenes::menu_look
