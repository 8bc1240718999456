// The engine module that owns and advances every tween (see Tween.h for the rules).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineContext.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace tempest {

struct TweenEase {
  Ease ease = kDefaultEase;
  EaseFunction custom;
  float operator()(float t) const { return custom ? custom(t) : evaluateEase(ease, t); }
};

// What a tween moves. `begin` reads the start value (first update); `apply` writes
// the value at `progress` in [0, 1] (exactly 1 on the last update).
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  virtual void begin() = 0;
  virtual void apply(double progress, const TweenEase& ease) = 0;
};

struct TweenState {
  std::uint64_t id = 0;
  std::unique_ptr<TweenDriver> driver;
  Ref<Object> target;
  bool hasTarget = false;
  double duration = 0.0;
  double elapsed = 0.0;
  TweenEase ease;
  bool ignoreTimeScale = false;
  bool started = false;
  bool finished = false;  // completed or killed
  std::function<void()> onStart;
  std::function<void()> onComplete;
};

class TweenSystem final : public EngineSystem {
 public:
  explicit TweenSystem(EngineContext& engine);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The installed system of this thread's current engine, or null.
  static TweenSystem* current();

  void update(double dtSec) override;
  void shutdown() override;

  // Registers a tween; returns its id (never 0).
  std::uint64_t add(std::unique_ptr<TweenDriver> driver, double durationSec, const Object* target);
  // The tween if it is still running, else null.
  TweenState* find(std::uint64_t id);
  bool kill(std::uint64_t id);
  int killTarget(const Object* target);
  int killAll();
  int activeCount() const;

 private:
  void compact();

  EngineContext& engine_;
  std::vector<std::unique_ptr<TweenState>> tweens_;  // ascending ids
  bool updating_ = false;
};

// Adds the TweenSystem to `engine` (once; later calls return the same system).
TweenSystem& installTweens(EngineContext& engine);

}  // namespace tempest
