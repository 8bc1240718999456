/*
 * Runs coroutines in steps, keeping one map entry for each. `start` runs a routine at once; when
 * it waits, `suspendRunning` files the reason and resume point in the top entry of the `running_`
 * stack, and control returns to `resume`. A frame phase first collects the due entries, then
 * resumes them in start order. While a phase or a resume is under way, stopping only marks an
 * entry, and `eraseFinished` removes it later.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace tempest {

namespace {
// A seconds wait is over when the clock is within this of its due time, so that
// sixty frames of 1/60 s complete a one-second wait despite rounding.
constexpr double kDueTolerance = 1e-9;
}  // namespace

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
  if (!routine.valid() || routine.done()) return {};
  const std::uint64_t id = nextId_++;
  Entry& e = entries_[id];
  e.routine = std::move(routine);
  e.owner = &owner;
  e.ownerRef = &owner;
  e.resumePoint = e.routine.handle();
  resume(e);
  const bool alive = !e.stopRequested;
  // Inside a phase or another routine the cleanup is left to the outer caller, whose entry
  // pointers must stay valid.
  if (!inPhase_ && running_.empty()) eraseFinished();
  return alive ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::suspendRunning(detail::WaitKind kind, double seconds,
                                      std::function<bool()> condition,
                                      std::coroutine_handle<> resumePoint) {
  if (running_.empty()) {
    Log::error("a routine wait was awaited outside a running routine");
    std::terminate();
  }
  // The innermost entry is the one waiting, since a running routine may have started another.
  Entry& e = *running_.back();
  e.kind = kind;
  e.condition = std::move(condition);
  e.resumePoint = resumePoint;
  e.registeredFrame = time_.frameCount();
  e.registeredAtEndOfFrame = inEndOfFramePhase_;
  switch (kind) {
    case detail::WaitKind::scaledSeconds: e.due = time_.time() + seconds; break;
    case detail::WaitKind::realSeconds: e.due = time_.unscaledTime() + seconds; break;
    default: e.due = 0.0; break;
  }
}

void RoutineScheduler::resume(Entry& e) {
  running_.push_back(&e);
  e.running = true;
  std::coroutine_handle<> point = e.resumePoint;
  e.resumePoint = {};
  point.resume();  // may start or stop other routines, never erase this entry
  e.running = false;
  running_.pop_back();
  // `resumePoint` was cleared before resuming, so if it is still empty no new wait was filed and
  // the routine counts as ended.
  if (e.routine.done() || !e.resumePoint) e.stopRequested = true;
}

void RoutineScheduler::eraseFinished() {
  std::erase_if(entries_, [](const auto& kv) { return kv.second.stopRequested && !kv.second.running; });
}

void RoutineScheduler::stop(RoutineHandle handle) {
  auto it = entries_.find(handle.id);
  if (it == entries_.end()) return;
  it->second.stopRequested = true;
  if (!it->second.running && !inPhase_ && running_.empty()) entries_.erase(it);  // destroys the frame
}

void RoutineScheduler::stopAllOf(const Component& owner) {
  for (auto& [id, e] : entries_)
    if (e.owner == &owner) e.stopRequested = true;
  if (!inPhase_ && running_.empty()) eraseFinished();
}

void RoutineScheduler::stopAll() {
  for (auto& [id, e] : entries_) e.stopRequested = true;
  if (!inPhase_ && running_.empty()) eraseFinished();
}

bool RoutineScheduler::isDue(const Entry& e, bool endOfFramePhase) {
  if (e.stopRequested || !e.resumePoint) return false;
  const std::int64_t frame = time_.frameCount();
  using detail::WaitKind;
  if (endOfFramePhase) {
    if (e.kind != WaitKind::endOfFrame) return false;
    // A wait filed in frame 10's routine phase ends at the close of frame 10; one filed in its
    // end-of-frame phase ends in frame 11, so a loop of such waits runs once per frame.
    return e.registeredFrame < frame || !e.registeredAtEndOfFrame;
  }
  // A wait filed in frame 10 is first tested in frame 11, even one of 0 seconds.
  if (e.kind == WaitKind::endOfFrame || e.registeredFrame >= frame) return false;
  switch (e.kind) {
    case WaitKind::scaledSeconds:
      // At scale 0 even a wait already past its due time holds.
      return time_.timeScale() > 0.0 && time_.time() + kDueTolerance >= e.due;
    case WaitKind::realSeconds: return time_.unscaledTime() + kDueTolerance >= e.due;
    case WaitKind::nextFrame: return true;
    case WaitKind::condition: return !e.condition || e.condition();
    case WaitKind::endOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::runPhase(bool endOfFramePhase) {
  inEndOfFramePhase_ = endOfFramePhase;
  inPhase_ = true;
  // Collect first: a resumed routine may start or stop others due in this phase.
  due_.clear();
  for (auto& [id, e] : entries_) {
    if (!e.ownerRef) e.stopRequested = true;  // owner destroyed without the engine telling us
    if (isDue(e, endOfFramePhase)) due_.push_back(&e);
  }
  for (std::size_t i = 0; i < due_.size(); ++i) {
    Entry& e = *due_[i];
    // Checked again because a routine resumed earlier in this phase may have stopped this one.
    if (!e.stopRequested && e.resumePoint) resume(e);
  }
  inPhase_ = false;
  inEndOfFramePhase_ = false;
  eraseFinished();
}

void RoutineScheduler::runRoutinePhase() { runPhase(false); }
void RoutineScheduler::runEndOfFramePhase() { runPhase(true); }

}  // namespace tempest
