#include "platform/core/EngineContext.h"

#include <cstdlib>

#include "platform/log/Log.h"

namespace tempest {

namespace {
// The current engine of this thread: the first engine made on it, or the one whose
// frame, constructor or shutdown runs (app/Engine.h).
thread_local EngineContext* tCurrent = nullptr;
}  // namespace

EngineContext& EngineContext::current() {
  if (!tCurrent) {
    Log::error("Engine::current() was called on a thread with no engine: make an Engine first, or enter one "
               "with Engine::Scope");
    std::abort();
  }
  return *tCurrent;
}
bool EngineContext::exists() { return tCurrent != nullptr; }
void EngineContext::setCurrent(EngineContext* engine) { tCurrent = engine; }

namespace detail {
void suspendRunningRoutine(WaitKind kind, double seconds, std::function<bool()> condition,
                           std::coroutine_handle<> resumePoint) {
  EngineContext::current().suspendRunningRoutine(kind, seconds, std::move(condition), resumePoint);
}
}  // namespace detail

}  // namespace tempest
