/*
 * Puts one hat on each seat's playing figure and a matching one on its end-panel figure, driven by
 * checkHats. Hat numbers are first written to per-set preference keys, then the stored game type
 * selects a group from the derived set, and that group tells how to reach each figure's neck. GC
 * and hatsSource are refilled before any seat is dressed, because figureNeck dereferences GC and
 * hatSource indexes the list. A missing bone or source is logged and costs only that seat its hat.
 */
#include "outfits/FigureHatSet.h"

#include "match/GameController.h"
#include "match/Seat.h"
#include "outfits/HatPlacementTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

namespace {

// The committed hat keys of customization slots 1-4 (seats Blue to Yellow).
constexpr std::array<std::string_view, 4> kCommittedHatKeys{"sira2_bluepivot", "sira2_blueguard", "sira2_redpivot",
                                                            "sira2_redguard"};
constexpr int kHatDraws = 20;  // a bot's hat: 0 (none) to 19

// A pattern without '*' comes back unchanged, so fixed names such as "SumoGuy" take the same
// route.
std::string seatName(std::string_view pattern, const Seat& seat) {
  std::string out;
  for (char c : pattern) {
    if (c == '*')
      out += seat.name;
    else
      out += c;
  }
  return out;
}

}  // namespace

// Needs a seat index of 1 to 4. With the prefix "HeadCust_1_Player_", seat 2 reads
// "HeadCust_1_Player_sira2_blueguard".
std::string FigureHatSet::seatHatKey(const Seat& seat) const {
  const auto committed = kCommittedHatKeys[static_cast<size_t>(seat.index - 1)];
  // Seat 1 wears its committed hat directly.
  if (seat.index == 1) return std::string(committed);
  return std::string(seatKeyPrefix()) + std::string(committed);
}

const FigureHatGroup* FigureHatSet::groupFor(std::string_view gameType) const {
  // Groups pad their unused names with empty strings, so an empty game type would otherwise match
  // the first padded group.
  if (gameType.empty()) return nullptr;
  for (const auto& group : groups())
    for (auto name : group.gameTypes)
      if (name == gameType) return &group;
  return nullptr;
}

void FigureHatSet::checkHats() {
  ++calls_;
  // Runs before the group is known, so the keys are renewed even for a game this set does not
  // dress; dressSeat reads them back.
  fillSeatKeys();
  const FigureHatGroup* group = groupFor(prefs().getString("gameType"));
  if (group) {
    auto* holder = scene().find("_Scene");
    GC = holder ? holder->getComponent<GameController>() : nullptr;
    hatsSource.clear();
    for (auto* hat : scene().findAllWithTag("Hats_")) hatsSource.emplace_back(hat);
    if (GC) {
      dressed_ = group;
      for (const auto& seat : seats()) dressSeat(*group, seat);
    } else {
      pg::logLine(typeName(), ": no GameController on \"_Scene\"; the figures stay bare");
    }
  }
  // Always, so a broken seat never leaves the end panel over the game.
  hideEndPanel();
}

void FigureHatSet::fillSeatKeys() {
  const bool onePerson = prefs().getInt("playerCount") == 1;
  for (const auto& seat : seats()) {
    // Seat 1's key is the committed one itself, so writing here could replace the player's own
    // choice with a drawn hat.
    if (seat.index == 1) continue;
    // The outfit stream, so the bots' hats never shift the gameplay's draws.
    const int hat = onePerson ? engine().lookRandom().range(0, kHatDraws)
                              : prefs().getInt(kCommittedHatKeys[static_cast<size_t>(seat.index - 1)]);
    prefs().setInt(seatHatKey(seat), hat);
  }
}

pg::Transform* FigureHatSet::figureNeck(const FigureHatGroup& group, const Seat& seat) const {
  auto* controller = group.seatController(*GC, static_cast<size_t>(seat.index - 1));
  if (!controller) {
    pg::logLine(typeName(), ": no seat controller for seat ", seat.name);
    return nullptr;
  }
  pg::Transform* at = &controller->transform();
  // After the first missing child the position stays null and later steps do nothing, so the log
  // names just the link that broke. For MotoCross, seat 2 walks "Moto_Red", "SumoMotoCrossPlayer",
  // then the neck chain.
  auto step = [&](const std::string& name) {
    if (!at) return;
    auto* next = at->find(name);
    if (!next) pg::logLine(typeName(), ": ", at->gameObject().name, " of seat ", seat.name, " has no \"", name, "\"");
    at = next;
  };
  for (auto name : group.figureRoot)
    if (!name.empty()) step(seatName(name, seat));
  for (auto name : kNeckChain) step(std::string(name));
  return at;
}

pg::Transform* FigureHatSet::panelNeck(const Seat& seat) const {
  auto* standings = scene().find("championShipEndGame");
  if (!standings) {
    pg::logLine(typeName(), ": no active \"championShipEndGame\" for seat ", seat.name);
    return nullptr;
  }
  pg::Transform* at = standings->transform().find("Player_" + std::to_string(seat.index));
  if (at) at = at->find("SumoGuy");
  for (auto name : kNeckChain) at = at ? at->find(name) : nullptr;
  if (!at) pg::logLine(typeName(), ": the end-panel figure of seat ", seat.name, " has no neck bone");
  return at;
}

pg::GameObject* FigureHatSet::hatSource(int hat, const Seat& seat) const {
  // Not shifted by one, unlike the placement table: hat 5 is hatsSource[5] but table row 4. A
  // negative number turns into a huge index and fails the size test.
  auto* source = static_cast<size_t>(hat) < hatsSource.size() ? hatsSource[static_cast<size_t>(hat)].get() : nullptr;
  if (!source) pg::logLine(typeName(), ": no source for hat ", hat, "; seat ", seat.name, " goes bare");
  return source;
}

void FigureHatSet::dressSeat(const FigureHatGroup& group, const Seat& seat) {
  // Both bones are looked up for every seat, so a broken rig shows in the log
  // even while that seat goes bare.
  pg::Transform* neck = figureNeck(group, seat);
  pg::Transform* shownNeck = panelNeck(seat);
  const int hat = prefs().getInt(seatHatKey(seat));
  const HatPlacement* place = hatPlacement(hat);
  // Hat 0 means bareheaded, so this ends without a log line, unlike the failures below.
  if (!place) return;
  pg::GameObject* source = hatSource(hat, seat);
  if (!source) return;
  // Both bones are required, so the playing figure and the end panel never disagree about a hat.
  if (!neck || !shownNeck) {
    pg::logLine(typeName(), ": seat ", seat.name, " goes without hat ", hat);
    return;
  }
  auto* worn = hang(*source, *neck, *place);
  // The second copy takes its local pose from the first, so hang must have finished; this also
  // replaces whatever scale its own re-parenting gave it.
  auto* shown = scene().instantiate(*source, shownNeck->position(), source->transform().rotation());
  shown->transform().setParent(shownNeck, true);
  shown->transform().setLocalPosition(worn->transform().localPosition());
  shown->transform().setLocalScale(worn->transform().localScale());
  shown->transform().setLocalRotation(worn->transform().localRotation());
}

pg::GameObject* FigureHatSet::hang(pg::GameObject& source, pg::Transform& neck, const HatPlacement& place) {
  auto* worn = scene().instantiate(source, neck.position(), source.transform().rotation());
  // Parented before the local values are set, since those are measured from the neck bone.
  worn->transform().setParent(&neck, true);
  worn->transform().setLocalPosition(place.localPosition);
  worn->transform().setLocalEulerAngles(kFigureHatEulerAngles);
  // Hat 9 is the one row with a scale. Applying the others' default of 1 would discard the size
  // they got from re-parenting.
  if (place.setsScale) worn->transform().setLocalScale(place.localScale);
  return worn;
}

void FigureHatSet::hideEndPanel() {
  if (auto* panel = scene().find("EndGamePanel"))
    panel->setActive(false);
  else
    pg::logLine(typeName(), ": no active \"EndGamePanel\" to hide");
}

}  // namespace game
