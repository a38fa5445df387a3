#pragma once
// A person at the party board, as the walk tests play it: taps their own
// dice when one comes up waiting, and walks their seat's ragdoll with its
// on-screen stick from tile to tile while the seat has moves left, pushing
// the stick toward where the next tile is on the screen. Everything goes
// through the engine's input as taps and a held touch; a tap the game would
// not take is recorded as refused.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "match/Seat.h"
#include "modes/AdventureGameController.h"
#include "modes/AdventureGameData.h"
#include "modes/AdventurePlayerController.h"
#include "modes/Dice.h"
#include "modes/DiceController.h"
#include "modes/MapTile.h"
#include "modes/PathwayController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/TapTarget.h"
#include "ragdoll/APRController.h"
#include "tests/support/TestGame.h"
#include "tests/support/UiDriver.h"

namespace board_test {

class BoardPerson {
 public:
  BoardPerson(testing_support::TestGame& g, int seatIndex)
      : g_(g), seat_(seatIndex), kTapId(300 + 2 * seatIndex), kStickId(301 + 2 * seatIndex) {}

  std::vector<std::string> refused;
  int taps = 0;
  int tilesWalked = 0;

  // One look at the board; call once a frame while the board scene runs.
  void act() {
    auto* board = g_.engine().activeScene() ? g_.scene().findComponent<game::AdventureGameController>() : nullptr;
    if (!board) {
      board_ = nullptr;
      letGo();
      return;
    }
    if (board != board_ || game::AdventureGameController::visitCount != visit_) {  // a new visit of the board
      board_ = board;
      visit_ = game::AdventureGameController::visitCount;
      holding_ = false;
      walking_ = false;
    }
    tapWaitingDie(*board);
    walk(*board);
  }

 private:
  game::AdventurePlayerController* mine(game::AdventureGameController& b) const {
    return b._playerControllers[static_cast<size_t>(seat_)].get();
  }

  static bool waiting(const game::Dice* d) {
    if (!d || !d->gameObject().activeInHierarchy() || !d->isInteractable || !d->_callback) return false;
    const pg::Animator* a = d->_animator.get();
    return a && a->enabled() && a->isInState("Idle");
  }

  void tapWaitingDie(game::AdventureGameController& b) {
    auto* dice = b._diceController.get();
    if (!dice) return;
    for (game::Dice* d : {dice->playerDicesCorner[static_cast<size_t>(seat_)].get(),
                          dice->playerDicesCenter[static_cast<size_t>(seat_)].get()}) {
      if (!waiting(d) || d == tapped_.get()) continue;
      // A die that has just come up is tapped a moment later, as a person would.
      if (++seenFrames_ < 20) return;
      seenFrames_ = 0;
      const std::string name = d->gameObject().name;
      pg::TapAim aim = pg::ui::aimTap(g_.scene(), d->gameObject(), name);
      if (!aim) {
        refused.push_back(name + ": " + aim.refusal);
        tapped_ = d;  // once per roll
        return;
      }
      auto& in = pg::Input::of(g_.engine());
      in.touchDown(kTapId, aim.point);
      in.touchUp(kTapId, aim.point);
      tapped_ = d;
      ++taps;
      return;
    }
    // Once a die has rolled (or gone) it may be tapped again on its next roll.
    if (auto* t = tapped_.get(); !t || !waiting(t)) tapped_ = nullptr;
  }

  // The tile after a board position in walking order (the first branch at the fork).
  static game::MapTile* after(const game::PathwayController& p, const std::optional<game::pathCode>& at) {
    auto first = [&](size_t list) -> game::MapTile* {
      const game::Pathway& w = p.pathList[list % p.pathList.size()];
      const auto& row = w.HaveFork ? w.forkOne : w.tileList;
      return row.empty() ? nullptr : row.front().get();
    };
    if (p.pathList.empty()) return nullptr;
    if (!at) return first(0);
    const game::Pathway& w = p.pathList[static_cast<size_t>(at->listID)];
    const auto& row = !w.HaveFork ? w.tileList : at->forkID == 2 ? w.forkTwo : w.forkOne;
    if (at->tileID + 1 < static_cast<int>(row.size())) return row[static_cast<size_t>(at->tileID + 1)].get();
    return first(static_cast<size_t>(at->listID) + 1);
  }

  void walk(game::AdventureGameController& b) {
    auto* pc = mine(b);
    auto* paths = b._pathwayController.get();
    auto* ragdoll = pc ? pc->_controller.get() : nullptr;
    const bool myMove = pc && paths && ragdoll && b.currentSeat() == seat_ && pc->moveCount > 0 &&
                        pc->triggerCollider && pc->triggerCollider->activeSelf();
    if (!myMove) {
      walking_ = false;
      letGo();
      return;
    }
    if (!walking_) {  // the move begins where the seat stands
      walking_ = true;
      const auto& codes = game::AdventureGameData::playerPathCodes;
      at_ = seat_ < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(seat_)] : std::nullopt;
    }
    game::MapTile* next = after(*paths, at_);
    pg::GameObject* root = ragdoll->Root.get();
    if (!next || !root) return;
    const pg::Vec3 from = root->transform().position(), to = next->transform().position();
    if (std::hypot(to.x - from.x, to.z - from.z) < 0.8f) {
      at_ = next->tileCode;
      ++tilesWalked;
      return;
    }
    pg::Camera* cam = pg::Camera::main(g_.scene());
    if (!cam) return;
    const pg::Vec3 a = cam->worldToScreenPoint(from), c = cam->worldToScreenPoint({to.x, from.y, to.z});
    pg::Vec2 dir{c.x - a.x, c.y - a.y};
    const float len = std::hypot(dir.x, dir.y);
    if (len < 1e-3f) return;
    push(dir / len);
  }

  void push(pg::Vec2 dir) {
    auto& in = pg::Input::of(g_.engine());
    if (!holding_) {
      const game::Seat* seat = game::seatByIndex(seat_ + 1);
      pg::StickAim aim = pg::ui::aimStick(g_.scene(), seat->joystickObjectName());
      if (!aim) {
        if (refused.empty() || refused.back() != aim.refusal) refused.push_back(aim.refusal);
        return;
      }
      centre_ = aim.centre;
      radius_ = aim.radiusPixels;
      in.touchDown(kStickId, centre_);
      holding_ = true;
      return;
    }
    in.touchMove(kStickId, centre_ + dir * radius_);
  }

  void letGo() {
    if (!holding_) return;
    if (g_.engine().activeScene()) pg::Input::of(g_.engine()).touchUp(kStickId);
    holding_ = false;
  }

  testing_support::TestGame& g_;
  int seat_;
  const int kTapId, kStickId;  // each person's own fingers
  game::AdventureGameController* board_ = nullptr;
  int visit_ = -1;
  pg::Ref<game::Dice> tapped_;
  int seenFrames_ = 0;
  bool walking_ = false, holding_ = false;
  std::optional<game::pathCode> at_;
  pg::Vec2 centre_{0, 0};
  float radius_ = 0;
};

}  // namespace board_test
