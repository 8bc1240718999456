#include "platform/core/EngineContext.h"

namespace tempest {

namespace {
EngineContext* gEngine = nullptr;
}

EngineContext& EngineContext::current() { return *gEngine; }
bool EngineContext::exists() { return gEngine != nullptr; }
void EngineContext::setCurrent(EngineContext* engine) { gEngine = engine; }

namespace detail {
void suspendRunningRoutine(WaitKind kind, double seconds, std::function<bool()> condition,
                           std::coroutine_handle<> resumePoint) {
  EngineContext::current().suspendRunningRoutine(kind, seconds, std::move(condition), resumePoint);
}
}  // namespace detail

}  // namespace tempest
