// Owns every started routine and resumes them at the frame phases of core/Routine.h.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace tempest {

class Component;
class TimeState;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts `routine` for `owner`, running it at once up to its first wait.
  RoutineHandle start(Component& owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAllOf(const Component& owner);
  void stopAll();
  bool isRunning(RoutineHandle handle) const {
    auto it = entries_.find(handle.id);
    return it != entries_.end() && !it->second.stopRequested;
  }
  // Routines started and not yet ended or stopped.
  std::size_t count() const {
    std::size_t n = 0;
    for (const auto& [id, e] : entries_) n += e.stopRequested ? 0 : 1;
    return n;
  }

  // Frame phases, called by the engine.
  void runRoutinePhase();
  void runEndOfFramePhase();

  // Registers the running routine's wait (the engine passes on the awaiters' calls).
  void suspendRunning(detail::WaitKind kind, double seconds, std::function<bool()> condition,
                      std::coroutine_handle<> resumePoint);

 private:
  struct Entry {
    Routine routine;
    const Component* owner = nullptr;
    Ref<Component> ownerRef;
    detail::WaitKind kind = detail::WaitKind::nextFrame;
    double due = 0.0;  // time at which a seconds wait is over
    std::function<bool()> condition;
    std::coroutine_handle<> resumePoint;
    std::int64_t registeredFrame = 0;
    bool registeredAtEndOfFrame = false;
    bool stopRequested = false;
    bool running = false;
  };

  bool isDue(const Entry& e, bool endOfFramePhase);
  // Entries are never erased while running or during a phase (only marked), so
  // pointers to them stay valid across a resume.
  void resume(Entry& e);
  void eraseFinished();
  void runPhase(bool endOfFramePhase);

  const TimeState& time_;
  std::map<std::uint64_t, Entry> entries_;  // ordered by start: resume order is start order
  std::vector<Entry*> running_;  // the resume stack, innermost last
  std::vector<Entry*> due_;
  std::uint64_t nextId_ = 1;
  bool inEndOfFramePhase_ = false;
  bool inPhase_ = false;
};

}  // namespace tempest
