// The classic match controller's gold and level panels: not enough gold (on
// the menu and inside the uniform screen), the gold panel and its variant
// over the cups screen, and the level panel. One table row per panel, opened
// and closed the same way; the back key closes them by their flags.
#include <array>
#include <string>

#include "classic_soccer/MainScript.h"
#include "customization/Customization.h"
#include "menu/Achievements.h"
#include "menu/Level.h"
#include "menu/MenuWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

struct PlainPanelRow {
  pg::Ref<pg::GameObject> MainScript::*panel;
  bool MainScript::*flag;
  // The uniform screen's preview figures are drawn over the widgets: they step aside while it shows.
  bool movesFigures;
};

enum PlainPanel { kInsuffGold, kInsuffGoldForm, kGold, kLevel };

constexpr std::array<PlainPanelRow, 4> kPlainPanels{{
    {&MainScript::insuffPanel, &MainScript::insufficientGoldOpenFlag, false},
    {&MainScript::insuffGoldinFormPanel, &MainScript::insufficientGoldFormOpenFlag, true},
    {&MainScript::clickGoldPanel, &MainScript::inClickGoldOpenFlag, true},
    {&MainScript::clickLevelPanel, &MainScript::clickLevelPanelFlag, false},
}};

constexpr float kPanelFade = 0.3f;
const pg::Vec3 kFiguresAway{1000, 1000, 1000};

template <class T>
T* componentOn(pg::Scene& s, const char* object) {
  auto* o = s.findIncludingInactive(object);
  return o ? o->getComponent<T>() : nullptr;
}

void showObject(const pg::Ref<pg::GameObject>& o, bool on) {
  if (auto* g = o.get()) g->setActive(on);
}

}  // namespace

void MainScript::addGoldPanelEntries(pg::RoutineTable& t) {
  using M = MainScript;
  for (auto e : {pg::entry("insuffGoldOpen", &M::insuffGoldOpen), pg::entry("insuffGoldClose", &M::insuffGoldClose),
                 pg::entry("insuffGold_formOpen", &M::insuffGold_formOpen),
                 pg::entry("insuffGold_formClose", &M::insuffGold_formClose),
                 pg::entry("inGoldPanelOpen", &M::inGoldPanelOpen), pg::entry("inGoldPanelClose", &M::inGoldPanelClose),
                 pg::entry("cupsInGoldPanelOpen", &M::cupsInGoldPanelOpen),
                 pg::entry("cupsInGoldPanelClose", &M::cupsInGoldPanelClose),
                 pg::entry("clickLevelPanelOpen", &M::clickLevelPanelOpen),
                 pg::entry("clickLevelPanelClose", &M::clickLevelPanelClose)})
    t.push_back(std::move(e));
}

void MainScript::openPlainPanel(int row) {
  const PlainPanelRow& r = kPlainPanels[static_cast<size_t>(row)];
  this->*r.flag = true;
  if (auto* panel = (this->*r.panel).get()) {
    panel->setActive(true);
    pg::AlphaTransition::begin(*panel, kPanelFade, 1);
  }
  if (r.movesFigures) hideFigures();
}

void MainScript::closePlainPanel(int row) {
  const PlainPanelRow& r = kPlainPanels[static_cast<size_t>(row)];
  this->*r.flag = false;
  if (auto* panel = (this->*r.panel).get()) {
    startPanelDeaktif(panel);
    pg::AlphaTransition::begin(*panel, kPanelFade, 0);
  }
  if (r.movesFigures) restoreFigures();
}

void MainScript::hideFigures() {
  auto* c = componentOn<Customization>(scene(), "MainObj");
  if (!c) return;
  for (const auto& slot : Customization::slots())
    if (auto* figure = (c->*slot.display).get()) figure->transform().setPosition(kFiguresAway);
}

void MainScript::restoreFigures() {
  auto* c = componentOn<Customization>(scene(), "MainObj");
  if (!c) return;
  for (size_t k = 0; k < Customization::slots().size(); ++k)
    if (auto* figure = (c->*Customization::slots()[k].display).get())
      figure->transform().setPosition(c->startDummyPositions[k]);
}

// The not-enough-gold panels show the balance: it is refreshed as they open.
void MainScript::insuffGoldOpen() {
  openPlainPanel(kInsuffGold);
  updateGoldLabels();
}

void MainScript::insuffGoldClose() { closePlainPanel(kInsuffGold); }

void MainScript::insuffGold_formOpen() {
  openPlainPanel(kInsuffGoldForm);
  updateGoldLabels();
}

void MainScript::insuffGold_formClose() { closePlainPanel(kInsuffGoldForm); }

void MainScript::inGoldPanelOpen() {
  openPlainPanel(kGold);
  updateGoldLabels();
}

// The gold panel was opened over the cups or the missions: their own close
// puts their screen back as well.
void MainScript::inGoldPanelClose() {
  if (cupsGoldOpenFlag) {
    cupsInGoldPanelClose();
    return;
  }
  if (missionGoldOpenFlag) {
    missionInGoldPanelClose();
    return;
  }
  closePlainPanel(kGold);
}

// The cups are drawn over the widgets: the podium and the cups step aside
// while the gold panel shows.
void MainScript::cupsInGoldPanelOpen() {
  auto* cups = componentOn<Achievements>(scene(), "PluginDeposu");
  if (cups) showObject(cups->Podium_Big, false);
  inGoldPanelOpen();
  if (cups)
    for (auto& cup : cups->kupalarDizisi) showObject(cup, false);
  cupsGoldOpenFlag = true;
}

void MainScript::cupsInGoldPanelClose() {
  closePlainPanel(kGold);
  if (auto* cups = componentOn<Achievements>(scene(), "PluginDeposu")) {
    cups->sayfayaGoreAktifPasif();
    showObject(cups->Podium_Big, true);
  }
  cupsGoldOpenFlag = false;
}

void MainScript::clickLevelPanelOpen() {
  openPlainPanel(kLevel);
  auto& p = prefs();
  const int level = p.getInt(kLevelKey);
  ui::setText(clickLevelLevelLabel.get(), "LEVEL " + std::to_string(level));
  ui::setText(clickLevelXpLabel.get(), Level::progressText(p.getFloat(kXpKey)));
  // A level-up pays the level left behind times 100.
  ui::setText(clickLevelGoldLabel.get(), std::to_string(level * 100));
}

void MainScript::clickLevelPanelClose() { closePlainPanel(kLevel); }

}  // namespace game
