/*
 * Gives each seat a matching pair of hat copies, one on the ragdoll and one on the end-panel
 * figure. checkHats drives it: hat numbers for seats 2 to 4 are first written to preferences, then
 * read back seat by seat and turned into copies of a source object. The panel and the sources are
 * switched off last, once the figures have been looked up and the copies made.
 */
#include "outfits/inGameCustomizationHats_4.h"

#include <string>

#include "match/GameController.h"
#include "match/Seat.h"
#include "outfits/RagdollHatPlacementTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "ragdoll/APRController.h"

namespace game {

// Callers index this with seat.index - 1, so the rows must stay in seat order and seat indices
// must lie in 1 to 4. Both keys of the first row are equal because seat 1 has nothing to copy.
const std::array<inGameCustomizationHats_4::SeatHatKey, 4>& inGameCustomizationHats_4::seatHatKeys() {
  static const std::array<SeatHatKey, 4> table{{
      {"sira2_bluepivot", "sira2_bluepivot"},
      {"HeadCust_4_Player_sira2_blueguard", "sira2_blueguard"},
      {"HeadCust_4_Player_sira2_redpivot", "sira2_redpivot"},
      {"HeadCust_4_Player_sira2_redguard", "sira2_redguard"},
  }};
  return table;
}

void inGameCustomizationHats_4::checkHats() {
  ++calls_;
  pg::logLine("Hat setups");
  fillSeatKeys();

  // Without a controller ragdollHatPoint returns null for each seat, and as dressSeat wants both
  // points, the figures get no hat either.
  auto* controller = scene().find("_Scene");
  GC = controller ? controller->getComponent<GameController>() : nullptr;
  if (!GC) pg::logLine("inGameCustomizationHats_4: no GameController on \"_Scene\"; the ragdolls stay bare");
  for (const auto& seat : seats()) dressSeat(seat, prefs().getInt(seatHatKeys()[seat.index - 1].seatKey));
  // Always runs, so a broken seat never leaves the panel and the sources over the game.
  hideEndPanelAndSources();
}

void inGameCustomizationHats_4::fillSeatKeys() {
  const bool onePerson = prefs().getInt("playerCount") == 1;
  for (const auto& seat : seats()) {
    if (seat.index == 1) continue;  // seat 1 reads its committed hat directly
    const auto& keys = seatHatKeys()[seat.index - 1];
    int hat;
    // With one person, a first draw of 0 leads to a second draw for the hat number, which can
    // itself be 0. Another first draw stores 0, so a hat left under the key from an earlier game
    // is overwritten.
    if (onePerson)
      hat = engine().lookRandom().range(0, 2) == 0 ? engine().lookRandom().range(0, kHatCount) : 0;
    else
      hat = prefs().getInt(keys.committedKey);
    prefs().setInt(keys.seatKey, hat);
  }
}

// Returns null when a link is missing. The missing controller is not logged here, since checkHats
// has already reported it.
pg::Transform* inGameCustomizationHats_4::ragdollHatPoint(const Seat& seat) const {
  if (!GC) return nullptr;
  auto* ragdoll = GC->ragdollRef(seat).get();
  auto* head = ragdoll ? ragdoll->Head.get() : nullptr;
  if (!head) {
    pg::logLine("inGameCustomizationHats_4: seat ", seat.name, " has no ragdoll head");
    return nullptr;
  }
  auto* point = head->transform().find("Head");
  if (!point) pg::logLine("inGameCustomizationHats_4: ", head->name, " of seat ", seat.name, " has no \"Head\" child");
  return point;
}

pg::Transform* inGameCustomizationHats_4::figureHatPoint(const Seat& seat) const {
  auto* standings = scene().find("championShipEndGame");
  if (!standings) {
    pg::logLine("inGameCustomizationHats_4: no active \"championShipEndGame\"");
    return nullptr;
  }
  const std::string dummy = std::string(seat.name) + "_NGui_Dummy";
  pg::Transform* at = &standings->transform();
  // Once a name is missing, at stays null and each later step logs too, so the first line for a
  // seat names the real break. Of the 11 steps, a missing "Armature" is the fourth and gives 8
  // lines.
  auto step = [&](std::string_view name) {
    at = at ? at->find(name) : nullptr;
    if (!at) pg::logLine("inGameCustomizationHats_4: the figure of seat ", seat.name, " lacks \"", name, "\"");
  };
  step("Player_" + std::to_string(seat.index));
  step(dummy);
  for (auto name : kDummyHeadPath) step(name);
  return at;
}

void inGameCustomizationHats_4::dressSeat(const Seat& seat, int hat) {
  // Both points are looked up for every seat, so a broken rig shows in the log
  // even while that seat goes bare.
  pg::Transform* ragdollPoint = ragdollHatPoint(seat);
  pg::Transform* figurePoint = figureHatPoint(seat);
  // A hat number without a placement means a bare seat and is not logged.
  const RagdollHatPlacement* place = ragdollHatPlacement(hat);
  if (!place) return;
  // The cast turns a negative number into a huge one, so the size check covers both ends of the
  // range.
  pg::GameObject* source = static_cast<size_t>(hat) < hatsSource.size() ? hatsSource[static_cast<size_t>(hat)].get()
                                                                         : nullptr;
  if (!source) {
    pg::logLine("inGameCustomizationHats_4: no source for hat ", hat, "; seat ", seat.name, " goes bare");
    return;
  }
  // A seat gets both copies or neither, so its ragdoll and its figure cannot disagree.
  if (!ragdollPoint || !figurePoint) {
    pg::logLine("inGameCustomizationHats_4: seat ", seat.name, " goes without hat ", hat);
    return;
  }

  const pg::Quat sourceRotation = source->transform().rotation();
  auto* worn = scene().instantiate(*source, ragdollPoint->position(), sourceRotation);
  worn->transform().setParent(ragdollPoint, true);
  // The placement is relative to the hat point, so it must follow setParent. Without setsScale the
  // copy keeps the local scale that parenting left it with.
  worn->transform().setLocalPosition(place->localPosition);
  worn->transform().setLocalRotation(pg::identityQuat());
  if (place->setsScale) worn->transform().setLocalScale(place->localScale);

  // The figure copy repeats the ragdoll copy's local placement, scale included,
  // which is why the dummy's head bone is built at the hat point's world scale.
  auto* shown = scene().instantiate(*source, figurePoint->position(), sourceRotation);
  shown->transform().setParent(figurePoint, true);
  // Read from the finished ragdoll copy, not from the table, so this must come after its placement
  // and scale are set.
  shown->transform().setLocalPosition(worn->transform().localPosition());
  shown->transform().setLocalScale(worn->transform().localScale());
  shown->transform().setLocalRotation(worn->transform().localRotation());
}

void inGameCustomizationHats_4::hideEndPanelAndSources() {
  // A figure hat set may have hidden the panel already.
  if (auto* panel = scene().find("EndGamePanel"))
    panel->setActive(false);
  else if (!(GC && GC->endgamePanel))
    pg::logLine("inGameCustomizationHats_4: no active \"EndGamePanel\" to hide");
  for (auto& source : hatsSource)
    if (auto* s = source.get()) s->setActive(false);
}

}  // namespace game
