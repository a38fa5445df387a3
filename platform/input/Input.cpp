/*
 * Collects key and touch input in queues and applies it in beginFrame(), so the queries give the
 * same answers throughout a frame. Keys are applied before pointers because both act on a queued
 * releaseAll() and applyPointers() clears that flag. The pointer events that were accepted are
 * then routed one by one, to the UI first and to an object in the world if the UI does not take
 * them. An object that got a press is remembered by touch id, so that the matching release reaches
 * it.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"

namespace pg {

namespace {
// Guards the arrays indexed by key: 0, negative values and anything from kKeyCount up are refused.
bool validKey(Key k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCount; }
int index(Key k) { return static_cast<int>(k); }
}  // namespace

Input::Input(Engine& engine) : engine_(engine) {}

// --- keys --------------------------------------------------------------------

bool Input::getKey(Key k) const { return validKey(k) && held_[index(k)]; }
bool Input::getKeyDown(Key k) const { return validKey(k) && down_[index(k)]; }
bool Input::getKeyUp(Key k) const { return validKey(k) && up_[index(k)]; }
bool Input::anyKeyDown() const { return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }); }
bool Input::getDevKeyDown(Key k) const { return engine_.devKeys() && getKeyDown(k); }

float Input::getAxisRaw(std::string_view axis) const {
  auto pair = [&](Key neg1, Key neg2, Key pos1, Key pos2) {
    float v = 0;
    // Two keys for one direction count once and opposite ones cancel: A with LeftArrow gives -1, A
    // with D gives 0.
    if (getKey(neg1) || getKey(neg2)) v -= 1;
    if (getKey(pos1) || getKey(pos2)) v += 1;
    return v;
  };
  if (axis == "Horizontal") return pair(Key::A, Key::LeftArrow, Key::D, Key::RightArrow);
  if (axis == "Vertical") return pair(Key::S, Key::DownArrow, Key::W, Key::UpArrow);
  return 0;
}

void Input::pressKey(Key k) {
  if (!validKey(k)) {
    logLine("input: press of an unknown key ignored");
    return;
  }
  queuedKeys_.push_back({k, true});
}

void Input::releaseKey(Key k) {
  if (!validKey(k)) {
    logLine("input: release of an unknown key ignored");
    return;
  }
  queuedKeys_.push_back({k, false});
}

void Input::typeText(std::string_view utf8) { queuedText_ += utf8; }

void Input::releaseAll() { releaseAllQueued_ = true; }

void Input::applyKeys() {
  down_.fill(false);
  up_.fill(false);
  // Releases are queued behind the frame's other key events instead of clearing held_ here, so
  // they pass through the loop below and show in up_. One for a key already released by then is
  // ignored. The flag stays set for applyPointers().
  if (releaseAllQueued_) {
    for (int i = 0; i < kKeyCount; ++i)
      if (held_[i]) queuedKeys_.push_back({static_cast<Key>(i), false});
  }
  // In order: a press and release within one frame show as both down and up.
  for (auto& q : queuedKeys_) {
    int i = index(q.key);
    // Only a change of state counts, so a repeated press of a held key does not show as down
    // again.
    if (q.down && !held_[i]) {
      held_[i] = true;
      down_[i] = true;
    } else if (!q.down && held_[i]) {
      held_[i] = false;
      up_[i] = true;
    }
  }
  queuedKeys_.clear();
  // Typed text lasts one frame. The queue is cleared after the move because a moved-from string
  // may hold anything.
  typedText_ = std::move(queuedText_);
  queuedText_.clear();
}

// --- touches ---------------------------------------------------------------------

void Input::touchDown(int id, Vec2 p) { queuedPointers_.push_back({PointerEvent::Type::Down, id, p}); }
void Input::touchMove(int id, Vec2 p) { queuedPointers_.push_back({PointerEvent::Type::Move, id, p}); }
void Input::touchUp(int id, Vec2 p) { queuedPointers_.push_back({PointerEvent::Type::Up, id, p}); }
void Input::touchCancel(int id) { queuedPointers_.push_back({PointerEvent::Type::Cancel, id, {0, 0}}); }

void Input::touchUp(int id) {
  // The last position it was given, queued or applied.
  Vec2 p{0, 0};
  if (auto it = lastPosition_.find(id); it != lastPosition_.end()) p = it->second;
  // Later queue entries replace earlier ones and the applied position: applied at (10,10) with a
  // move to (30,10) waiting, the finger lifts at (30,10). Cancels are skipped because they carry
  // no real position. An id not seen gives (0,0).
  for (auto& q : queuedPointers_)
    if (q.id == id && q.type != PointerEvent::Type::Cancel) p = q.position;
  touchUp(id, p);
}

Touch* Input::findTouch(int id) {
  for (auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

const Touch* Input::touch(int id) const {
  for (auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

void Input::applyPointers() {
  // A finished touch stays listed for the whole frame in which it ended, so readers can see its
  // last phase, and goes at the start of the next.
  std::erase_if(touches_, [this](const Touch& t) {
    bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (over) lastPosition_.erase(t.id);
    return over;
  });
  // Touches still down start the frame at rest; the events below add movement to that.
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  frameEvents_.clear();
  if (releaseAllQueued_) {
    // The list now holds only touches that are down. Their cancels go behind the events already
    // queued, so a finger lifted in this same batch ends normally and its cancel is then ignored
    // with a log line.
    for (auto& t : touches_) queuedPointers_.push_back({PointerEvent::Type::Cancel, t.id, t.position});
    releaseAllQueued_ = false;
  }
  double now = engine_.time().unscaledTime();
  // A copy, because a repeated Down is rewritten as a Move before it is stored for routing.
  for (auto e : queuedPointers_) {
    Touch* t = findTouch(e.id);
    // A touch that ended earlier in this batch is still found by id, but it counts as up.
    bool live = t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
    switch (e.type) {
      case PointerEvent::Type::Down:
        if (live) {
          logLine("input: touch ", e.id, " went down while already down; taken as a move");
          e.type = PointerEvent::Type::Move;
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        } else if (t) {
          // Ended earlier this frame and down again: a new touch under the same id.
          *t = Touch{e.id, e.position, {0, 0}, TouchPhase::Began, now};
        } else {
          touches_.push_back({e.id, e.position, {0, 0}, TouchPhase::Began, now});
        }
        break;
      case PointerEvent::Type::Move:
        // The continue also skips the bookkeeping after the switch, so an ignored event is not
        // routed to the UI or the world.
        if (!live) continue;  // moves of a finger that is not down mean nothing
        // Steps add up over the frame: moves from x 10 to 14 and then 20 give a delta of 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // Began outlasts moves within the same frame, or a reader that looks once a frame would
        // miss the start.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        break;
      case PointerEvent::Type::Up:
      case PointerEvent::Type::Cancel:
        if (!live) {
          logLine("input: touch ", e.id, " went up without going down; ignored");
          continue;
        }
        // touchCancel() sends (0,0), so the cancel takes the touch's last position; otherwise the
        // delta would show a jump to the corner.
        if (e.type == PointerEvent::Type::Cancel) e.position = t->position;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = e.type == PointerEvent::Type::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
    }
    lastPosition_[e.id] = e.position;
    frameEvents_.push_back(e);
  }
  queuedPointers_.clear();
}

// Reads events, not phases, so a tap that starts and ends within one frame reports both
// pointerDown() and pointerUp(), while pointerHeld() is false.
bool Input::pointerDown() const {
  for (auto& e : frameEvents_)
    if (e.type == PointerEvent::Type::Down) return true;
  return false;
}

bool Input::pointerHeld() const {
  for (auto& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
  return false;
}

bool Input::pointerUp() const {
  for (auto& e : frameEvents_)
    if (e.type == PointerEvent::Type::Up || e.type == PointerEvent::Type::Cancel) return true;
  return false;
}

Vec2 Input::pointerPosition() const {
  // A finger still down comes before one that ended this frame; with none down, the ended touch
  // still gives the place of its release.
  for (auto& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return t.position;
  if (!touches_.empty()) return touches_.front().position;
  if (!frameEvents_.empty()) return frameEvents_.back().position;
  return {0, 0};
}

// --- routing ---------------------------------------------------------------------------

GameObject* Input::pickWorld(Vec2 screen) const {
  if (!worldPicker_) return nullptr;
  GameObject* hit = nullptr;
  safeCall("world picker", nullptr, [&] { hit = worldPicker_(screen); });
  return hit;
}

void Input::routeToWorld(const PointerEvent& e, Scene& scene) {
  auto callAll = [](GameObject& o, bool down) {
    // A copy: a handler may add or remove components.
    std::vector<Component*> comps;
    for (auto& c : o.components()) comps.push_back(c.get());
    Ref<GameObject> alive(&o);
    for (Component* c : comps) {
      // Checked before each handler, since an earlier one may have destroyed the object or
      // disabled this component.
      if (!alive || !c->isActiveAndEnabled()) continue;
      safeCall(down ? "onMouseDown" : "onMouseUp", c, [&] { down ? c->onMouseDown() : c->onMouseUp(); });
    }
  };
  switch (e.type) {
    case PointerEvent::Type::Down: {
      GameObject* hit = pickWorld(e.position);
      // A hit in another scene or on an inactive object counts as a miss, and its later release is
      // dropped for want of an entry.
      if (!hit || &hit->scene() != &scene || !hit->activeInHierarchy()) return;
      // Recorded before the handlers run. The release goes to this object wherever the finger
      // lifts, with no second pick.
      worldPressed_[e.id] = hit;
      callAll(*hit, true);
      break;
    }
    case PointerEvent::Type::Move:
      break;
    case PointerEvent::Type::Up:
    case PointerEvent::Type::Cancel: {
      auto it = worldPressed_.find(e.id);
      // No press reached the world under this id, for example because the UI took it, so there is
      // no one to tell.
      if (it == worldPressed_.end()) return;
      // Read before the erase, which invalidates the iterator. It is empty if the object was
      // destroyed while pressed.
      GameObject* o = it->second.get();
      worldPressed_.erase(it);
      if (o && o->activeInHierarchy()) callAll(*o, false);
      break;
    }
  }
}

void Input::routePointers() {
  Scene* scene = engine_.activeScene();
  if (!scene) return;
  // Handlers may start other work; the event list of this frame stays as it is.
  const auto events = frameEvents_;
  for (const auto& e : events) {
    Scene* now = engine_.activeScene();
    // A handler may have switched the active scene; the remaining events were aimed at the old one
    // and are dropped.
    if (now != scene) break;
    // Looked up without creating it; in a scene that has no UI system each event goes to the
    // world.
    UiSystem* ui = scene->findSystem<UiSystem>();
    bool taken = ui && ui->handlePointer(e);
    if (!taken) routeToWorld(e, *scene);
  }
}

void Input::sceneLoaded(Scene& scene) {
  // Widgets carried over from the last scene join this scene's UI.
  scene.system<UiSystem>();
}

void Input::sceneUnloading(Scene&) {
  // The scene's widgets and objects go with it; their presses end unheard.
  worldPressed_.clear();
}

// Meant to run once a frame: a second call would wipe the down and up flags and turn touches that
// just began into stationary ones.
void Input::beginFrame() {
  applyKeys();
  applyPointers();
  routePointers();
}

}  // namespace pg
