#pragma once
// Engine-private, shared by the 3D and the 2D world: the registration of a
// component with its world, the collider pairs that touch from one step to the
// next, and who hears the enter/stay/exit calls. No physics library in here;
// C is the world's collider class, whose impl() has an `owner` body.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace pg::world_shared {

// Puts a body, collider or joint on its world's list once; false if it is there already.
template <class T, class W>
bool enlist(T& item, W* world, std::vector<T*>& list) {
  auto& i = item.impl();
  if (i.registered && i.world == world) return false;
  i.world = world;
  i.registered = true;
  list.push_back(&item);
  return true;
}

// A component takes contact calls while it is awake, enabled and active.
inline bool receives(const Component& c) {
  return c.isAlive() && c.awoken_ && !c.destroying_ && c.enabled() && c.gameObject().activeInHierarchy();
}

// The components of o that take calls and pass keep, added to out.
template <class Keep>
void collectReceivers(GameObject& o, std::vector<Ref<Component>>& out, Keep keep) {
  for (auto& c : o.components())
    if (keep(*c) && receives(*c)) out.emplace_back(c.get());
}

// A collider's calls go to its own object, then to its body's object.
template <class C, class Keep>
void receiversOf(C& c, std::vector<Ref<Component>>& out, Keep keep) {
  out.clear();
  collectReceivers(c.gameObject(), out, keep);
  auto* body = c.impl().owner;
  if (body && &body->gameObject() != &c.gameObject()) collectReceivers(body->gameObject(), out, keep);
}

enum class Phase { Enter, Stay, Exit };

template <class C>
class ContactPairs {
 public:
  struct Pair {
    uint64_t a = 0, b = 0;  // instance ids, a < b
    Ref<C> ca, cb;
    bool trigger = false;
  };
  // A pair touching in this step (ca created first); first and count say where
  // its contact data lies in the world's own list.
  struct Touching {
    C* ca;
    C* cb;
    bool trigger;
    size_t first = 0, count = 0;
  };
  struct Event {
    Phase phase;
    bool trigger;
    Ref<C> a, b;
    size_t first = 0, count = 0;  // as in Touching; none for an exit
  };

  // Disabled (or switched between trigger and solid): its pairs end at the next step without exit calls.
  void silence(uint64_t id) { silenced_.push_back(id); }
  void unsilence(uint64_t id) { std::erase(silenced_, id); }
  bool silenced(uint64_t id) const { return std::find(silenced_.begin(), silenced_.end(), id) != silenced_.end(); }

  void clear() { pairs_.clear(); }
  // Drops a collider's pairs without any call.
  void forget(uint64_t id) {
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == id || p.b == id; });
  }

  // This step's touching pairs, sorted by (a, b) and each once, against the
  // last step's: the calls to make, in that order. A pair whose trigger flag
  // changed exits and enters again.
  std::vector<Event> step(const std::vector<Touching>& now) {
    std::vector<Pair> previous = std::move(pairs_);
    pairs_.clear();
    if (!silenced_.empty()) {
      std::erase_if(previous, [&](const Pair& p) { return silenced(p.a) || silenced(p.b); });
      silenced_.clear();
    }
    std::vector<Event> events;
    auto exit = [&](const Pair& p) {
      if (p.ca && p.cb) events.push_back({Phase::Exit, p.trigger, p.ca, p.cb});
    };
    size_t pi = 0;
    for (const Touching& t : now) {
      const uint64_t a = t.ca->instanceId(), b = t.cb->instanceId();
      while (pi < previous.size() && (previous[pi].a < a || (previous[pi].a == a && previous[pi].b < b)))
        exit(previous[pi++]);
      bool stays = false;
      if (pi < previous.size() && previous[pi].a == a && previous[pi].b == b) {
        stays = previous[pi].trigger == t.trigger;
        if (!stays) exit(previous[pi]);
        ++pi;
      }
      events.push_back({stays ? Phase::Stay : Phase::Enter, t.trigger, Ref<C>(t.ca), Ref<C>(t.cb), t.first, t.count});
      pairs_.push_back({a, b, Ref<C>(t.ca), Ref<C>(t.cb), t.trigger});
    }
    for (; pi < previous.size(); ++pi) exit(previous[pi]);
    return events;
  }

  // A collider being destroyed: its pairs end now, and tell(other, trigger) is
  // called for each one whose other side is still there and not silenced
  // (for none while the whole scene goes).
  template <class Tell>
  void endPairsOf(uint64_t id, bool tellNobody, Tell tell) {
    std::vector<Pair> ending;
    std::erase_if(pairs_, [&](const Pair& p) {
      if (p.a != id && p.b != id) return false;
      ending.push_back(p);
      return true;
    });
    unsilence(id);
    if (tellNobody) return;
    for (const Pair& p : ending) {
      C* other = p.a == id ? p.cb.get() : p.ca.get();
      if (!other || silenced(other->instanceId())) continue;
      tell(*other, p.trigger);
    }
  }

 private:
  std::vector<Pair> pairs_;        // touching after the last step, sorted by (a, b)
  std::vector<uint64_t> silenced_;  // colliders switched off since the last step
};

// Both sides of each event, in order: side(event, s, self, other, receivers)
// for each side whose receivers (chosen by keep) are not none, while both
// colliders are still there.
template <class C, class Keep, class Side>
void forEachSide(const std::vector<typename ContactPairs<C>::Event>& events, Keep keep, Side side) {
  std::vector<Ref<Component>> receivers;
  for (const auto& e : events) {
    for (int s = 0; s < 2; ++s) {
      C* self = s == 0 ? e.a.get() : e.b.get();
      C* other = s == 0 ? e.b.get() : e.a.get();
      if (!self || !other) break;
      receiversOf(*self, receivers, keep);
      if (!receivers.empty()) side(e, s, *self, *other, receivers);
    }
  }
}

}  // namespace pg::world_shared
