/*
 * Builds a board in code, with no scene asset behind it, and hands back pointers to its parts.
 * loadSmallBoard sets the static game data first, then loads a scene whose builder callback runs
 * buildSmallBoard, and steps one frame. Tests look tiles up by path code and step on them through
 * enter, which calls the tile's trigger script directly instead of moving a body through physics.
 */
#pragma once
// A small party board built by the test: three pathways (a row of 3, a fork
// of 2 and 2, a row of 6) with chosen tile kinds, the board's screen panels,
// four seats without ragdolls and four turn dice a person taps.
#include <memory>
#include <string>
#include <vector>

#include "modes/AdventureGameController.h"
#include "modes/AdventureGameData.h"
#include "modes/AdventurePlayerController.h"
#include "modes/Dice.h"
#include "modes/DiceController.h"
#include "modes/MapTile.h"
#include "modes/MapTileEventTrigger.h"
#include "modes/PathwayController.h"
#include "modes/UIController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "tests/support/TestGame.h"

namespace board_test {

using game::TileType;

// Plain pointers to objects the scene holds, so they are good only while that scene stays loaded.
struct SmallBoard {
  game::AdventureGameController* board = nullptr;
  game::PathwayController* paths = nullptr;
  game::UIController* ui = nullptr;
  game::DiceController* dice = nullptr;
  pg::Collider* walker = nullptr;  // a collider tagged "Trigger", as a seat's

  // list and k count from zero and fork 2 is the second branch: tile(1, 2, 0) is B2_0.
  game::MapTile* tile(int list, int fork, int k) const { return paths->getMapTile({list, fork, k}); }
  // The walker's trigger enters a tile's step volume.
  void enter(game::MapTile* t) const { t->TriggerScript->onTriggerEnter(*walker); }
};

// The state names matter: BoardPerson taps a die only while its animator is in "Idle".
inline std::shared_ptr<const pg::AnimatorController> rollAnimation() {
  auto c = std::make_shared<pg::AnimatorController>();
  c->addTrigger("Clicked");
  c->addState({.name = "Idle"});
  pg::AnimatorState roll{.name = "Roll", .length = 0.5f, .loop = false};
  // The event looks for the Dice on the animator's own object, so both components must sit on the
  // same object.
  roll.events.push_back({1, [](pg::Animator& a) { a.gameObject().getComponent<game::Dice>()->finishEvent(); }});
  c->addState(roll);
  // No from state is named, so Clicked starts Roll from either state, and a click during a roll
  // can start it over.
  c->addTransition({.to = "Roll", .conditions = {{.parameter = "Clicked"}}, .canTransitionToSelf = true});
  // No condition here: Roll plays its full 0.5 seconds and then falls back to Idle, ready for
  // another tap.
  c->addTransition({.from = "Roll", .to = "Idle", .exitTime = 1.0f});
  return c;
}

// kinds: the last pathway's six tiles; the first row and the fork are plain.
inline SmallBoard buildSmallBoard(pg::Scene& s, std::vector<TileType> lastRow = std::vector<TileType>(6)) {
  SmallBoard b;
  b.paths = s.create("Pathways")->addComponent<game::PathwayController>();
  b.paths->reverseLock = s.create("reverseLock");
  auto row = [&](const std::string& name, std::vector<TileType> kinds) {
    std::vector<pg::Ref<game::MapTile>> tiles;
    for (size_t k = 0; k < kinds.size(); ++k) {
      auto* o = s.create(name + std::to_string(k));
      // tiles.size() equals k at this point, so tile 2 of a row stands at (2, 0, 2). Rows overlap:
      // A0, B1_0, B2_0 and C0 share the origin, so tell tiles apart by code or name, not by
      // position.
      o->transform().setPosition({static_cast<float>(k), 0, static_cast<float>(tiles.size())});
      auto* t = o->addComponent<game::MapTile>();
      t->type = kinds[k];
      auto* lock = s.create("Lock", o)->addComponent<pg::BoxCollider>();
      // Locks start open, so a lock found enabled later was closed by the board.
      lock->setEnabled(false);
      t->lockingCollider = lock;
      t->TriggerScript = s.create("Volume", o)->addComponent<game::MapTileEventTrigger>();
      tiles.push_back(t);
    }
    return tiles;
  };
  game::Pathway first, fork, last;
  first.tileList = row("A", std::vector<TileType>(3));
  // With HaveFork set the tiles live in forkOne and forkTwo, and tileList stays empty.
  fork.HaveFork = true;
  fork.forkOne = row("B1_", std::vector<TileType>(2));
  fork.forkTwo = row("B2_", std::vector<TileType>(2));
  // The row is as long as lastRow: four kinds give C0 to C3.
  last.tileList = row("C", lastRow);
  // The pathways are copied into the list, so their rows must be filled before this.
  b.paths->pathList = {first, fork, last};

  auto* walker = s.create("Walker");
  walker->tag = "Trigger";
  b.walker = walker->addComponent<pg::SphereCollider>();
  b.walker->isTrigger = true;

  auto* boardObject = s.create("AdventureGame");
  b.board = boardObject->addComponent<game::AdventureGameController>();
  b.board->_pathwayController = b.paths;
  b.ui = s.create("BoardScreen")->addComponent<game::UIController>();
  b.board->_UIController = b.ui;
  // Panels start hidden, so a test can see the board open one.
  auto panel = [&](const std::string& name) {
    auto* o = s.create(name);
    o->setActive(false);
    return o;
  };
  b.ui->keyEarn = panel("keyEarn");
  b.ui->trophyEarn = panel("trophyEarn");
  b.ui->rerollEarn = panel("rerollEarn");
  b.ui->deathPanel = panel("deathPanel");
  b.ui->needMoreKeys = panel("needMoreKeys");
  b.ui->minigamePopup = panel("minigamePopup");
  b.ui->resultUI = panel("resultUI");
  b.ui->startPanel = panel("startPanel");
  for (int i = 0; i < 4; ++i) b.ui->playerWins[static_cast<size_t>(i)] = panel("Winner_" + std::to_string(i + 1));
  b.dice = s.create("Dice")->addComponent<game::DiceController>();
  b.board->_diceController = b.dice;
  for (int i = 0; i < 4; ++i) {
    // Seats are numbered from 1 but stored from 0: Seat_1 is in slot 0.
    auto* pc = s.create("Seat_" + std::to_string(i + 1))->addComponent<game::AdventurePlayerController>();
    pc->playerNumber = i + 1;
    b.board->_playerControllers[static_cast<size_t>(i)] = pc;
    // Each seat gets a center and a corner die, both hidden until the game shows one.
    for (bool center : {true, false}) {
      auto* o = s.create(std::string(center ? "CenterDice_" : "CornerDice_") + std::to_string(i + 1));
      auto* d = o->addComponent<game::Dice>();
      d->isCenter = center;
      o->addComponent<pg::Animator>()->controller = rollAnimation();
      d->_animator = o->getComponent<pg::Animator>();
      o->setActive(false);
      (center ? b.dice->playerDicesCenter : b.dice->playerDicesCorner)[static_cast<size_t>(i)] = d;
    }
  }
  return b;
}

// A board game in progress for n people, and the small board's scene loaded.
inline SmallBoard loadSmallBoard(testing_support::TestGame& g, int people, std::vector<TileType> lastRow = std::vector<TileType>(6)) {
  // Static data outlives a scene, so it is reset here before the board's components can read it.
  game::AdventureGameData::initialize(people);
  game::AdventureGameData::isNewGame = false;
  SmallBoard b;
  // b is filled by reference while the scene is being built.
  g.loadBuilt("SmallBoard", [&](pg::Scene& s) { b = buildSmallBoard(s, lastRow); });
  g.frames(1);
  return b;
}

}  // namespace board_test
