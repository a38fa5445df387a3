#include "arena/FigureSeat.h"

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"

namespace game {

const Seat* FigureSeat::seat() const {
  const std::string& name = gameObject().name;
  const auto cut = name.rfind('_');
  if (cut == std::string::npos || cut + 2 != name.size()) return nullptr;
  return seatByIndex(name.back() - '0');
}

GameController* FigureSeat::controller() const { return scene().findComponent<GameController>(); }

void FigureSeat::playEffect(std::string_view clip, float volume, pg::GameObject* source) const {
  if (prefs().getInt("effectToggleStatus") != 0) return;
  if (!source) source = st ? st.get() : &gameObject();
  fx::playOneShot(source, clip, volume);
}

}  // namespace game
