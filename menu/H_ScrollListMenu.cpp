#include "menu/H_ScrollListMenu.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

const pg::RoutineTable* H_ScrollListMenu::routineTable() const {
  static const pg::RoutineTable table{pg::entry("moveUnderList", &H_ScrollListMenu::moveUnderList)};
  return &table;
}

void H_ScrollListMenu::start() { startCoroutine("moveUnderList"); }

pg::Routine H_ScrollListMenu::moveUnderList() {
  co_await pg::nextFrame();
  // The lists wait inactive until their home button shows them.
  auto* list = scene().findIncludingInactive(thisUIObjName);
  if (!list) {
    pg::logLine("H_ScrollListMenu: no list \"", thisUIObjName, "\" for tile ", gameObject().name);
    co_return;
  }
  if (gameObject().transform().parent() != &list->transform())
    gameObject().transform().setParent(&list->transform(), false);
}

}  // namespace game
