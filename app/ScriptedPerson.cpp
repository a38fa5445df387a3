/*
 * Plays a list of timed actions into the engine's input service, with one call to act before each
 * frame. A call first sends the moves and releases that earlier actions left in holds_, then
 * starts the entries from next_ onward whose time has come, so a press and its release fall in
 * different calls. start writes the outcome into the entry, stop marks whatever next_ has not
 * reached, and report turns the entries into JSON.
 */
#include "app/ScriptedPerson.h"

#include <algorithm>
#include <ostream>

#include "match/Seat.h"
#include "platform/input/Input.h"
#include "platform/ui/TapTarget.h"

namespace game {

namespace {
constexpr double kNextFrame = -1;
// Slack for a clock that lands a hair short: an action at 0.3 still starts when the clock reads
// 0.2999999999.
constexpr double kEpsilon = 1e-9;
}  // namespace

ScriptedPerson::ScriptedPerson(std::vector<ScriptAction> actions) {
  // act stops at the first entry that is not yet due, so one out of order would hold back the
  // earlier ones behind it.
  std::stable_sort(actions.begin(), actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
  for (auto& a : actions) {
    Entry e;
    e.action = std::move(a);
    entries_.push_back(std::move(e));
  }
}

void ScriptedPerson::act(pg::Engine& engine, double clock, std::ostream& err) {
  pg::Input& in = pg::Input::of(engine);
  // In the order they were put down, so a stick moves before it is let go.
  std::vector<Hold> later;
  for (const Hold& h : holds_) {
    if (h.due != kNextFrame && clock + kEpsilon < h.due) {
      later.push_back(h);
      continue;
    }
    switch (h.kind) {
      case Hold::Kind::TouchMove: in.touchMove(h.touchId, h.position); break;
      case Hold::Kind::TouchUp: in.touchUp(h.touchId, h.position); break;
      case Hold::Kind::KeyUp: in.releaseKey(h.key); break;
    }
  }
  holds_ = std::move(later);
  while (next_ < entries_.size() && clock + kEpsilon >= entries_[next_].action.at)
    start(entries_[next_++], engine, err);
}

void ScriptedPerson::start(Entry& e, pg::Engine& engine, std::ostream& err) {
  const ScriptAction& a = e.action;
  pg::Scene* scene = engine.activeScene();
  e.scene = scene ? scene->name() : "";
  // Used as return refuse(...), which leaves start before the line that marks the entry done.
  auto refuse = [&](std::string why) {
    e.status = Status::Refused;
    e.reason = std::move(why);
    err << "partygame: refused: " << a.text << ": " << e.reason << "\n";
  };
  pg::Input& in = pg::Input::of(engine);
  // An end time at or before the start counts as none: at 2 with until 2 releases on the next
  // frame, with until 3.5 at 3.5.
  const double release = a.until && *a.until > a.at ? *a.until : kNextFrame;
  switch (a.verb) {
    case ScriptAction::Verb::Tap: {
      if (!scene) return refuse("no scene is loaded");
      pg::TapAim aim = pg::ui::aimTap(*scene, a.target);
      if (!aim) return refuse(aim.refusal);
      int id = nextTouchId_++;
      in.touchDown(id, aim.point);
      holds_.push_back({Hold::Kind::TouchUp, kNextFrame, id, aim.point});
      break;
    }
    case ScriptAction::Verb::Key:
      in.pressKey(a.key);
      holds_.push_back({Hold::Kind::KeyUp, release, 0, {}, a.key});
      break;
    case ScriptAction::Verb::Stick: {
      if (!scene) return refuse("no scene is loaded");
      const Seat* seat = seatByIndex(a.seat);
      pg::StickAim aim = pg::ui::aimStick(*scene, seat->joystickObjectName());
      if (!aim) return refuse(aim.refusal);
      // Down at the centre, then pushed, as a thumb does; held until the end.
      pg::Vec2 pushed = aim.centre + a.stick * aim.radiusPixels;
      // Each touch gets a fresh id, so a tap made while a stick is held does not move or lift the
      // stick's touch.
      int id = nextTouchId_++;
      in.touchDown(id, aim.centre);
      holds_.push_back({Hold::Kind::TouchMove, kNextFrame, id, pushed});
      holds_.push_back({Hold::Kind::TouchUp, release, id, pushed});
      break;
    }
  }
  e.status = Status::Done;
}

void ScriptedPerson::stop(const std::string& why) {
  for (size_t i = next_; i < entries_.size(); ++i) {
    entries_[i].status = Status::NotRun;
    entries_[i].reason = why;
  }
  // Later calls to act then start nothing, though they still work off holds_.
  next_ = entries_.size();
}

bool ScriptedPerson::anyRefused() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.status == Status::Refused; });
}

nlohmann::json ScriptedPerson::report() const {
  // Indexed by the value of Status, so the names must keep the order of that enum.
  static constexpr const char* kStatus[] = {"pending", "done", "refused", "notRun"};
  nlohmann::json list = nlohmann::json::array();
  for (const Entry& e : entries_) {
    nlohmann::json j;
    j["action"] = e.action.text;
    j["at"] = e.action.at;
    j["status"] = kStatus[static_cast<int>(e.status)];
    if (!e.scene.empty()) j["scene"] = e.scene;
    if (!e.reason.empty()) j["reason"] = e.reason;
    list.push_back(j);
  }
  return list;
}

}  // namespace game
