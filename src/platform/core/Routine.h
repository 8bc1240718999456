// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
// The type and its waits are here, beside Component; time/RoutineScheduler resumes
// them at the frame phases.
//
//   Routine Blink(Ref<Image> img) {          // parameters by value, never const&
//     for (int i = 0; i < 3; ++i) {
//       img->setVisible(false);
//       co_await WaitForSeconds(0.2f);       // scaled game time
//       img->setVisible(true);
//       co_await NextFrame();
//     }
//   }
//   startCoroutine(Blink(img));
//
// Semantics (the fight relies on them):
//  * startCoroutine runs the routine synchronously up to its first wait.
//  * WaitForSeconds(t) resumes, in the routine phase after the components' updates,
//    on the first later frame at which t seconds of scaled time have passed since the
//    wait began. It never resumes in a frame whose time scale is 0.
//  * WaitForSecondsRealtime(t) counts unscaled frame time instead.
//  * NextFrame() resumes in the next frame's routine phase.
//  * WaitForEndOfFrame() resumes after rendering (this frame, if awaited before it).
//  * WaitUntil(cond) / WaitWhile(cond) test the condition once per frame, from the next
//    frame's routine phase on.
//  * `co_await OtherRoutine(...)` runs a nested routine to completion.
//  * Stopping a routine destroys its frame (locals are destroyed; no code runs).
//    A routine may stop itself or others; a stop of a running routine takes effect
//    when it next suspends.
//  * All routines of an object stop when it is deactivated or destroyed; disabling a
//    single component does not stop them.
//  Do not use capturing lambdas as coroutines: their captures die with the lambda.
//  g++ 12 destroys a capturing lambda temporary written inside a co_await
//  expression twice: name it first.
//    auto ready = [flag] { return *flag; };   // not co_await WaitUntil([flag] {...})
//    co_await WaitUntil(ready);
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace tempest {

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (h.promise().continuation) return h.promise().continuation;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  std::coroutine_handle<promise_type> handle() const { return handle_; }

  // Awaiting a routine runs it nested in the awaiting one.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// Names a started routine; stays valid (and harmless) after the routine ended.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
enum class WaitKind { scaledSeconds, realSeconds, nextFrame, endOfFrame, condition };
// Registers the running routine's wait with the running engine's scheduler.
void suspendRunningRoutine(WaitKind kind, double seconds, std::function<bool()> condition,
                           std::coroutine_handle<> resumePoint);

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    suspendRunningRoutine(kind, seconds, std::move(condition), h);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {detail::WaitKind::scaledSeconds, seconds, {}};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {detail::WaitKind::realSeconds, seconds, {}};
}
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::nextFrame, 0.0, {}}; }
inline detail::WaitAwaiter WaitForEndOfFrame() { return {detail::WaitKind::endOfFrame, 0.0, {}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {detail::WaitKind::condition, 0.0, std::move(condition)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return {detail::WaitKind::condition, 0.0, [c = std::move(condition)] { return !c(); }};
}

}  // namespace tempest
