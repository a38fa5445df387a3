#include "match/ColliderDisplayText.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace game {

void ColliderDisplayText::awake() {
  auto* root = scene().findIncludingInactive(kHudRootName);
  if (!root) {
    // Without a HUD layer there is nowhere to draw; the seat simply shows no text.
    scene().destroy(this);
    return;
  }
  if (auto* tpl = textTemplate.get()) mText = scene().instantiate(*tpl, root);
}

void ColliderDisplayText::createHudTextHmm(const std::string& hudText, pg::Color customColor) {
  addEntry(hudText, customColor, kNameStaySeconds);
}

void ColliderDisplayText::createHudTextHmmHumiliate(const std::string& hudText, pg::Color customColor) {
  addEntry(hudText, customColor, kTauntStaySeconds);
}

void ColliderDisplayText::addEntry(const std::string& text, pg::Color color, float staySeconds) {
  entries_.push_back({text, color, staySeconds, time().time()});
}

std::vector<ColliderDisplayText::Entry> ColliderDisplayText::visibleEntries() const {
  std::vector<Entry> out;
  const double now = time().time();
  for (const auto& e : entries_)
    if (now - e.shownAt < e.staySeconds) out.push_back(e);
  return out;
}

}  // namespace game
