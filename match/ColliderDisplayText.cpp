/*
 * Gives a seat its own copy of the floating-text template under the HUD root, then sends names and
 * taunts to that copy. awake has to succeed first; until mText is set, addEntry only logs the text
 * it was given.
 */
#include "match/ColliderDisplayText.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/FloatingText.h"

namespace game {

void ColliderDisplayText::awake() {
  auto* root = scene().findIncludingInactive(kHudRootName);
  // Only this component is removed; the seat's object stays.
  if (!root) {
    // Without a HUD layer there is nowhere to draw; the seat simply shows no text.
    scene().destroy(this);
    return;
  }
  auto* tpl = textTemplate.get();
  // Checking the template for a FloatingText up front is what lets the copy's mText be used below
  // without a null test.
  if (!tpl || !tpl->getComponent<pg::FloatingText>()) {
    pg::logLine(gameObject().name, ": no floating-text template; this seat shows no floating texts");
    return;
  }
  auto* copy = scene().instantiate(*tpl, root);
  copy->setActive(true);
  mText = copy->getComponent<pg::FloatingText>();
  // Without a target the text still exists but follows nothing.
  if (auto* t = target.get()) mText->follow(t->transform());
}

void ColliderDisplayText::createHudTextHmm(const std::string& hudText, pg::Color customColor) {
  addEntry(hudText, customColor, kNameStaySeconds);
}

void ColliderDisplayText::createHudTextHmmHumiliate(const std::string& hudText, pg::Color customColor) {
  addEntry(hudText, customColor, kTauntStaySeconds);
}

void ColliderDisplayText::addEntry(const std::string& text, pg::Color color, float staySeconds) {
  if (auto* t = mText.get())
    t->add(text, color, staySeconds);
  else
    pg::logLine(gameObject().name, ": floating text \"", text, "\" not shown (no floating-text copy)");
}

}  // namespace game
