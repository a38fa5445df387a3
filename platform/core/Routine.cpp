/*
 * Runs coroutines step by step against a clock that the frame code advances. A co_await stores its
 * wait in the coroutine's promise; each resume phase then checks the stored waits and resumes the
 * routines whose wait is over. Stopping a routine only marks its record as cancelled. The
 * coroutine frame is destroyed in sweep(), which runs when no resume is in progress (depth_ is 0),
 * so routines may start and stop others, or themselves, from inside a step.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace pg {

void Routine::promise_type::unhandled_exception() {
  // A failing step ends only this routine.
  try {
    // Rethrows the exception that ended the coroutine body, just to learn its type for the log.
    // Returning normally takes the coroutine to its final suspend, where resumeRecord() finds it
    // done.
    throw;
  } catch (const std::exception& e) {
    logLine("routine '", name, "' failed: ", e.what());
  } catch (...) {
    logLine("routine '", name, "' failed");
  }
}

void WaitAwaitable::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  RoutineState s = state;
  if (p.runner) {
    const auto& c = p.runner->clock;
    // Turns a duration into a deadline on the runner's clock: wait(0.5f) at scaled time 10 is over
    // at 10.5.
    if (s.kind == WaitKind::Scaled) s.until += c.scaled;
    if (s.kind == WaitKind::Realtime) s.until += c.real;
    if (s.kind == WaitKind::NextFrame) s.afterFrame = c.frame;
    if (s.kind == WaitKind::FixedStep) s.afterStep = c.fixedStep;
    // The condition is first tested in a later frame, even if it already holds now.
    if (s.kind == WaitKind::Until) s.afterFrame = c.frame;
  }
  p.wait = std::move(s);
}

WaitAwaitable wait(float s) { return {RoutineState{WaitKind::Scaled, s, 0, 0, {}}}; }
WaitAwaitable waitRealtime(float s) { return {RoutineState{WaitKind::Realtime, s, 0, 0, {}}}; }
WaitAwaitable nextFrame() { return {RoutineState{WaitKind::NextFrame, 0, 0, 0, {}}}; }
WaitAwaitable endOfFrame() { return {RoutineState{WaitKind::EndOfFrame, 0, 0, 0, {}}}; }
WaitAwaitable nextFixedStep() { return {RoutineState{WaitKind::FixedStep, 0, 0, 0, {}}}; }
WaitAwaitable waitUntil(std::function<bool()> p) {
  return {RoutineState{WaitKind::Until, 0, 0, 0, std::move(p)}};
}

const NamedEntry* findEntry(const RoutineTable* table, std::string_view name) {
  if (!table) return nullptr;
  for (auto& e : *table)
    if (e.name == name) return &e;
  return nullptr;
}

RoutineRunner::~RoutineRunner() { stopEverything(); }

RoutineId RoutineRunner::start(Routine routine, Component* owner, std::string name) {
  Routine::Handle h = routine.release();
  // An empty routine gives 0, which is no valid id since nextId_ starts at 1.
  if (!h) return 0;
  h.promise().runner = this;
  h.promise().name = name;
  auto rec = std::make_unique<Record>();
  rec->id = nextId_++;
  rec->handle = h;
  rec->owner = owner;
  // The token tells later whether the owner is still alive, without touching the owner pointer,
  // which may dangle by then.
  rec->ownerToken = owner ? owner->lifeToken() : nullptr;
  rec->name = std::move(name);
  RoutineId id = rec->id;
  records_.push_back(std::move(rec));
  // This can add records and, at depth 0, sweep this one away, so the result is looked up by id
  // and not by index or pointer.
  resumeRecord(records_.size() - 1);
  // The record may have finished in its first step.
  for (auto& r : records_)
    if (r->id == id) return (r->handle && !r->cancelled) ? id : 0;
  return 0;
}

void RoutineRunner::resumeRecord(size_t index) {
  Record* r = records_[index].get();
  if (r->cancelled || !r->handle) return;
  r->running = true;
  ++depth_;
  // Cleared to None, which ready() never accepts; the next co_await in the routine fills it in
  // again.
  r->handle.promise().wait = RoutineState{};
  r->handle.resume();
  --depth_;
  // records_ may have grown and moved; the Record itself is stable (heap).
  r->running = false;
  // The final suspend keeps the finished frame allocated, so it is marked here for sweep() to
  // destroy.
  if (r->handle.done()) r->cancelled = true;
  if (depth_ == 0) sweep();
}

void RoutineRunner::stop(RoutineId id) {
  // Marking is enough to keep it from being resumed again. Within a step the record stays until
  // the outermost resume returns, which lets a routine stop itself.
  for (auto& r : records_)
    if (r->id == id) r->cancelled = true;
  if (depth_ == 0) sweep();
}

void RoutineRunner::stopByName(const Component* owner, std::string_view name) {
  for (auto& r : records_)
    if (r->owner == owner && r->name == name) r->cancelled = true;
  if (depth_ == 0) sweep();
}

void RoutineRunner::stopAll(const Component* owner) {
  for (auto& r : records_)
    if (r->owner == owner) r->cancelled = true;
  if (depth_ == 0) sweep();
}

void RoutineRunner::stopEverything() {
  for (auto& r : records_) r->cancelled = true;
  if (depth_ == 0) sweep();
}

bool RoutineRunner::isRunning(RoutineId id) const {
  for (auto& r : records_)
    if (r->id == id) return !r->cancelled;
  return false;
}

int RoutineRunner::countRunning(const Component* owner, std::string_view name) const {
  int n = 0;
  for (auto& r : records_)
    if (r->owner == owner && r->name == name && !r->cancelled) ++n;
  return n;
}

size_t RoutineRunner::size() const {
  size_t n = 0;
  for (auto& r : records_)
    if (!r->cancelled) ++n;
  return n;
}

// Destroys the frames of cancelled routines and of those whose owner has died. A running record is
// kept, as destroying a coroutine that is not suspended is undefined behaviour.
void RoutineRunner::sweep() {
  std::erase_if(records_, [](const std::unique_ptr<Record>& r) {
    if (r->ownerToken && !r->ownerToken->alive) r->cancelled = true;
    if (r->cancelled && !r->running) {
      if (r->handle) r->handle.destroy();
      return true;
    }
    return false;
  });
}

bool RoutineRunner::ready(const RoutineState& w, bool endOfFramePhase, bool fixedPhase) const {
  // The fixed and end-of-frame phases each accept one kind of wait; the rest belong to the frame
  // phase. A wait begun at step 7 is over once the counter reaches 8, so never within the same
  // step.
  if (fixedPhase) return w.kind == WaitKind::FixedStep && clock.fixedStep > w.afterStep;
  if (endOfFramePhase) return w.kind == WaitKind::EndOfFrame;
  switch (w.kind) {
    case WaitKind::Scaled: return clock.scaled >= w.until;
    case WaitKind::Realtime: return clock.real >= w.until;
    case WaitKind::NextFrame: return clock.frame > w.afterFrame;
    case WaitKind::Until: return clock.frame > w.afterFrame && (!w.predicate || w.predicate());
    default: return false;
  }
}

void RoutineRunner::resumeWhere(bool endOfFramePhase, bool fixedPhase) {
  // Holds off sweep() for the whole loop, so records are not erased and the indices stay valid.
  ++depth_;
  // Routines started during this phase have run their first step already.
  size_t count = records_.size();
  for (size_t i = 0; i < count && i < records_.size(); ++i) {
    Record* r = records_[i].get();
    if (r->cancelled || !r->handle) continue;
    if (r->ownerToken && !r->ownerToken->alive) {
      r->cancelled = true;
      continue;
    }
    bool go = false;
    try {
      // A waitUntil() condition is caller code and may throw; that cancels this routine and the
      // loop goes on with the others.
      go = ready(r->handle.promise().wait, endOfFramePhase, fixedPhase);
    } catch (const std::exception& e) {
      logLine("routine '", r->name, "' wait condition failed: ", e.what());
      r->cancelled = true;
    }
    if (go) resumeRecord(i);
  }
  --depth_;
  if (depth_ == 0) sweep();
}

void RoutineRunner::resumeFrameWaits() { resumeWhere(false, false); }
void RoutineRunner::resumeEndOfFrame() { resumeWhere(true, false); }
void RoutineRunner::resumeFixedStep() { resumeWhere(false, true); }

}  // namespace pg
