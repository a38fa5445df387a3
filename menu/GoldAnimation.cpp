/*
 * Both refreshes look the label up anew and copy the stored balance into it, and the regular one
 * first compares the old text to decide on a pop.
 */
#include "menu/GoldAnimation.h"

#include <string>

#include "menu/GoldFlyIn.h"
#include "menu/MenuWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"

namespace game {

pg::GameObject* GoldAnimation::findLabel() {
  auto* parent = gameObject().transform().parent();
  if (!parent) return nullptr;
  auto* t = parent->find("goldLabel");
  goldLabel = t ? &t->gameObject() : nullptr;
  return goldLabel.get();
}

void GoldAnimation::GoldTextUpdate() {
  if (onlyAnim) return;
  if (auto* label = findLabel()) ui::setText(label, std::to_string(prefs().getInt(kGoldKey)));
}

void GoldAnimation::GoldTextRegularUpdate() {
  auto* label = findLabel();
  if (!label) return;
  std::string balance = std::to_string(prefs().getInt(kGoldKey));
  // This test must precede setText below, which overwrites the old value it compares with.
  if (ui::text(label) != balance) {
    label->transform().setLocalScale({4, 4, 4});
    ui::scaleTo(label, {1, 1, 1}, 0.15f);
  }
  ui::setText(label, balance);
}

}  // namespace game
