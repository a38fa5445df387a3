/*
 * A coroutine started by name waits for the end of the frame, looks the target up and reparents
 * this object, or logs the reason and leaves it where it is.
 */
#include "menu/H_ScrollListMenu.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

const pg::RoutineTable* H_ScrollListMenu::routineTable() const {
  static const pg::RoutineTable table{pg::entry("uiSliderAnchorer", &H_ScrollListMenu::uiSliderAnchorer)};
  return &table;
}

void H_ScrollListMenu::start() { startCoroutine("uiSliderAnchorer"); }

pg::Routine H_ScrollListMenu::uiSliderAnchorer() {
  co_await pg::endOfFrame();
  // The menu's lists wait inactive until their home button shows them.
  auto* parent = scene().find(thisUIObjName);
  if (!parent) parent = scene().findIncludingInactive(thisUIObjName);
  if (!parent) {
    pg::logLine("H_ScrollListMenu: no object named \"", thisUIObjName, "\" to hold ", gameObject().name);
    co_return;
  }
  // Its own subtree cannot hold it.
  for (pg::Transform* t = &parent->transform(); t; t = t->parent())
    if (t == &transform()) {
      // The walk begins at the target itself, so naming this very object is refused as well;
      // either case would make a loop in the hierarchy.
      pg::logLine("H_ScrollListMenu: \"", thisUIObjName, "\" lies under ", gameObject().name, "; left in place");
      co_return;
    }
  transform().setParent(&parent->transform(), true);
}

}  // namespace game
