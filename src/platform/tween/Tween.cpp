/*
 * Builds tweens and gives callers handles to them. Each maker wraps its target in a TweenDriver,
 * which reads the start value in begin() and writes a value in apply(), and passes it through
 * make() to the current TweenSystem. The system owns the state and calls the driver; a Tween holds
 * only an id and looks the state up again for every setter. Without a system, makers log an error
 * and return an inert handle, so call chains still work.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/os/Random.h"
#include "platform/tween/TweenSystem.h"

namespace tempest {

namespace {

// Whether an engine has said that it has no tweens.
struct TweensMissingReported {
  bool reported = false;
};

TweenSystem* systemOrReport() {
  TweenSystem* s = TweenSystem::current();
  if (!s) {
    // The flag is kept in the engine's state, so the error is logged once per engine. With no
    // engine there is nowhere to remember it, and each attempt logs.
    bool* reported = EngineContext::exists() ? &EngineContext::current().state<TweensMissingReported>().reported : nullptr;
    if (!reported || !*reported) Log::error("a tween was made but tweens are not installed (installTweens)");
    if (reported) *reported = true;
  }
  return s;
}

// When there is no system the driver is destroyed here, along with any getter and setter it holds,
// and the handle returned has id 0.
Tween make(std::unique_ptr<TweenDriver> driver, double durationSec, const Object* target) {
  TweenSystem* s = systemOrReport();
  if (!s) return {};
  return Tween(s->add(std::move(driver), durationSec, target));
}

// Null for a default handle, a missing system, or a tween that has finished or been killed. The
// handle setters rest on this to do nothing in those cases. Don't keep the pointer: the system
// erases finished states.
TweenState* stateOf(std::uint64_t id) {
  TweenSystem* s = TweenSystem::current();
  return s && id != 0 ? s->find(id) : nullptr;
}

template <class V>
V interpolate(V a, V b, float t) {
  return a + (b - a) * t;
}

template <class V>
class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(std::function<V()> getter, std::function<void(V)> setter, V end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  // An empty getter is allowed; the tween then starts from V{}, which is 0 for a float.
  void begin() override { start_ = getter_ ? getter_() : V{}; }
  void apply(double progress, const TweenEase& ease) override {
    if (!setter_) return;
    // Full progress bypasses both curve and arithmetic, so the end is exact even when a custom
    // curve does not map 1 to 1.
    setter_(progress >= 1.0 ? end_ : interpolate(start_, end_, ease(static_cast<float>(progress))));
  }

 private:
  std::function<V()> getter_;
  std::function<void(V)> setter_;
  V start_{};
  V end_;
};

// Transform drivers hold the object by Ref; the system has checked it is alive.
enum class TransformChannel { position, localPosition, localScale };

class TransformDriver final : public TweenDriver {
 public:
  TransformDriver(GameObject& object, TransformChannel channel, Vec3 end)
      : object_(&object), channel_(channel), end_(end) {}
  void begin() override {
    if (GameObject* o = object_.get()) start_ = read(o->transform());
  }
  void apply(double progress, const TweenEase& ease) override {
    GameObject* o = object_.get();
    // The object is looked up anew on each call, so the driver never holds a bare pointer between
    // frames.
    if (!o) return;
    write(o->transform(), progress >= 1.0 ? end_ : interpolate(start_, end_, ease(static_cast<float>(progress))));
  }

 private:
  Vec3 read(const Transform& t) const {
    switch (channel_) {
      case TransformChannel::position:
        return t.position();
      case TransformChannel::localPosition:
        return t.localPosition();
      case TransformChannel::localScale:
        return t.localScale();
    }
    return {};
  }
  void write(Transform& t, Vec3 v) const {
    switch (channel_) {
      case TransformChannel::position:
        t.setPosition(v);
        break;
      case TransformChannel::localPosition:
        t.setLocalPosition(v);
        break;
      case TransformChannel::localScale:
        t.setLocalScale(v);
        break;
    }
  }

  Ref<GameObject> object_;
  TransformChannel channel_;
  Vec3 end_;
  Vec3 start_{0.0f};
};

// Keeps both ends as quaternions and as Euler angles, because the two modes interpolate different
// forms. For beyond360, going from 0 to 720 linearly passes 360 at half progress, a full turn that
// a quaternion blend would not show.
class RotationDriver final : public TweenDriver {
 public:
  RotationDriver(GameObject& object, bool local, Vec3 endEuler, RotateMode mode)
      : object_(&object), local_(local), mode_(mode), endEuler_(endEuler), endQuat_(quatFromEuler(endEuler)) {}
  void begin() override {
    GameObject* o = object_.get();
    if (!o) return;
    startQuat_ = local_ ? o->transform().localRotation() : o->transform().rotation();
    startEuler_ = eulerFromQuat(startQuat_);
  }
  void apply(double progress, const TweenEase& ease) override {
    GameObject* o = object_.get();
    if (!o) return;
    // Both modes finish on the quaternion built from the end angles, without going through the
    // curve.
    Quat q = endQuat_;
    if (progress < 1.0) {
      const float e = ease(static_cast<float>(progress));
      q = mode_ == RotateMode::shortest ? glm::slerp(startQuat_, endQuat_, e)
                                        : quatFromEuler(interpolate(startEuler_, endEuler_, e));
    }
    if (local_)
      o->transform().setLocalRotation(q);
    else
      o->transform().setRotation(q);
  }

 private:
  Ref<GameObject> object_;
  bool local_;
  RotateMode mode_;
  Vec3 endEuler_;
  Quat endQuat_;
  Vec3 startEuler_{0.0f};
  Quat startQuat_{1.0f, 0.0f, 0.0f, 0.0f};
};

class ShakeDriver final : public TweenDriver {
 public:
  ShakeDriver(GameObject& object, std::vector<ShakeWaypoint> path, double duration, bool snapping)
      : object_(&object), path_(std::move(path)), duration_(duration), snapping_(snapping) {
    double at = 0.0;
    // Running sum of the durations: 0.25, 0.25 and 0.5 give ends at 0.25, 0.5 and 1. The search in
    // apply() needs these in ascending order, one for each waypoint.
    for (const ShakeWaypoint& w : path_) ends_.push_back(at += w.duration);
  }
  void begin() override {
    if (GameObject* o = object_.get()) base_ = o->transform().localPosition();
  }
  void apply(double progress, const TweenEase& ease) override {
    GameObject* o = object_.get();
    if (!o) return;
    Vec3 offset(0.0f);  // the last waypoint
    if (progress < 1.0 && !path_.empty()) {
      const double at = progress * duration_;
      // Finds the first segment that ends strictly after this moment, so a boundary belongs to the
      // following segment: with ends 0.25, 0.5 and 1, time 0.25 selects segment 1.
      const auto segment = static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), at) - ends_.begin());
      // If rounding in the summed ends puts the time past the last one, the offset stays zero,
      // which is where the shake ends anyway.
      if (segment < path_.size()) {
        const ShakeWaypoint& w = path_[segment];
        const Vec3 from = segment == 0 ? Vec3(0.0f) : path_[segment - 1].offset;
        const double segmentStart = ends_[segment] - w.duration;
        // Time within the segment as a fraction; a segment of no length counts as already
        // travelled, which avoids dividing by zero.
        const double u = w.duration > 0.0 ? (at - segmentStart) / w.duration : 1.0;
        offset = interpolate(from, w.offset, ease(static_cast<float>(u)));
      }
      // Rounds the offset and not the position: from a base of 0.3, an offset of 1.6 leads to 2.3.
      if (snapping_) offset = glm::round(offset);
    }
    // Written from the stored base each time, so offsets do not add up over frames. Other changes
    // to the local position during the shake are overwritten.
    o->transform().setLocalPosition(base_ + offset);
  }

 private:
  Ref<GameObject> object_;
  std::vector<ShakeWaypoint> path_;
  std::vector<double> ends_;  // time at which each segment ends
  double duration_;
  bool snapping_;
  Vec3 base_{0.0f};
};

}  // namespace

// --- the handle ---

bool Tween::isActive() const { return stateOf(id_) != nullptr; }

Tween& Tween::setEase(Ease ease) {
  // Replaces the whole TweenEase, which also drops a custom curve set earlier.
  if (TweenState* t = stateOf(id_)) t->ease = TweenEase{ease, {}};
  return *this;
}

Tween& Tween::setEase(EaseFunction ease) {
  if (TweenState* t = stateOf(id_)) t->ease.custom = std::move(ease);
  return *this;
}

Tween& Tween::setIgnoreTimeScale(bool ignore) {
  if (TweenState* t = stateOf(id_)) t->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::onStart(std::function<void()> callback) {
  // There is one slot, so a second call replaces the first callback. Set after the tween's first
  // advancing update, it never runs.
  if (TweenState* t = stateOf(id_)) t->onStart = std::move(callback);
  return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
  // Also a single slot. It can still be set from onStart, which runs before completion is handled,
  // even for a tween of zero duration.
  if (TweenState* t = stateOf(id_)) t->onComplete = std::move(callback);
  return *this;
}

void Tween::kill() {
  if (TweenSystem* s = TweenSystem::current()) s->kill(id_);
}

int Tween::killAll() {
  TweenSystem* s = TweenSystem::current();
  return s ? s->killAll() : 0;
}

int Tween::killTarget(const Object& target) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->killTarget(&target) : 0;
}

// The transform makers register the game object as target, so this finds their tweens. Targets are
// matched by pointer, so a tween made on a component has to be killed through that component.
int Tween::killTarget(const Transform& transform) { return killTarget(transform.gameObject()); }

int Tween::activeCount() {
  TweenSystem* s = TweenSystem::current();
  return s ? s->activeCount() : 0;
}

// --- makers ---

Tween tweenFloat(FloatGetter getter, FloatSetter setter, float end, double durationSec, const Object* target) {
  return make(std::make_unique<ValueDriver<float>>(std::move(getter), std::move(setter), end), durationSec, target);
}

Tween tweenVec2(Vec2Getter getter, Vec2Setter setter, Vec2 end, double durationSec, const Object* target) {
  return make(std::make_unique<ValueDriver<Vec2>>(std::move(getter), std::move(setter), end), durationSec, target);
}

Tween tweenVec3(Vec3Getter getter, Vec3Setter setter, Vec3 end, double durationSec, const Object* target) {
  return make(std::make_unique<ValueDriver<Vec3>>(std::move(getter), std::move(setter), end), durationSec, target);
}

Tween tweenPosition(Transform& transform, Vec3 end, double durationSec) {
  GameObject& o = transform.gameObject();
  // The game object is passed twice for two purposes: the driver writes to it, and the system uses
  // it to notice destruction and to serve killTarget.
  return make(std::make_unique<TransformDriver>(o, TransformChannel::position, end), durationSec, &o);
}

Tween tweenLocalPosition(Transform& transform, Vec3 end, double durationSec) {
  GameObject& o = transform.gameObject();
  return make(std::make_unique<TransformDriver>(o, TransformChannel::localPosition, end), durationSec, &o);
}

Tween tweenScale(Transform& transform, Vec3 end, double durationSec) {
  GameObject& o = transform.gameObject();
  return make(std::make_unique<TransformDriver>(o, TransformChannel::localScale, end), durationSec, &o);
}

Tween tweenScale(Transform& transform, float uniformEnd, double durationSec) {
  return tweenScale(transform, Vec3(uniformEnd), durationSec);
}

Tween tweenRotation(Transform& transform, Vec3 endEulerDegrees, double durationSec, RotateMode mode) {
  GameObject& o = transform.gameObject();
  return make(std::make_unique<RotationDriver>(o, false, endEulerDegrees, mode), durationSec, &o);
}

Tween tweenLocalRotation(Transform& transform, Vec3 endEulerDegrees, double durationSec, RotateMode mode) {
  GameObject& o = transform.gameObject();
  return make(std::make_unique<RotationDriver>(o, true, endEulerDegrees, mode), durationSec, &o);
}

std::vector<ShakeWaypoint> makeShakePath(double durationSec, const ShakeSettings& settings, Random& random) {
  // NaN and infinity become 0 here, so the arithmetic below stays finite.
  const double duration = std::isfinite(durationSec) ? std::max(0.0, durationSec) : 0.0;
  // The slack keeps 10 × 0.3 at 3 offsets despite binary rounding.
  const double wanted = std::floor(settings.vibrato * duration + 1e-9);
  // At least 2, so that one real offset precedes the closing zero: 0.1 s at 10 per second would
  // otherwise give 1. Clamping before the cast keeps a huge product from overflowing int.
  const int n = static_cast<int>(std::clamp(wanted, 2.0, static_cast<double>(kMaxShakeOffsets)));
  const double nd = n;
  std::vector<ShakeWaypoint> path;
  path.reserve(static_cast<std::size_t>(n));
  float angle = 0.0f;
  for (int i = 0; i < n; ++i) {
    ShakeWaypoint w;
    // The weights 1 to n add up to n(n+1)/2, so the durations add up to the whole. For n = 4 and 1
    // s they are 0.1, 0.2, 0.3 and 0.4.
    w.duration = settings.fadeOut ? 2.0 * duration * (i + 1) / (nd * (nd + 1.0)) : duration / nd;
    if (i == n - 1) {
      w.offset = Vec3(0.0f);
    } else {
      // A first angle of 30 is followed by −150 plus or minus the randomness. The angle is never
      // wrapped, as sine and cosine are periodic. A path takes n − 1 random draws in all, so
      // changing their number or order changes the shakes that a given random sequence produces.
      angle = i == 0 ? static_cast<float>(random.value() * 360.0)
                     : angle - 180.0f + random.range(-settings.randomness, settings.randomness);
      // With n = 4 and strength 1 the fading lengths are 1, 0.75 and 0.5, before the final zero.
      const float length = settings.fadeOut ? settings.strength * static_cast<float>(1.0 - i / nd) : settings.strength;
      const float rad = angle * kDeg2Rad;
      w.offset = Vec3(std::cos(rad) * length, std::sin(rad) * length, 0.0f);
    }
    path.push_back(w);
  }
  return path;
}

Tween shakePosition(Transform& transform, double durationSec, const ShakeSettings& settings) {
  // Has to come before the path is made, because that needs a current engine for its random
  // source.
  if (!TweenSystem::current()) return make(nullptr, 0.0, nullptr);  // reports the missing install
  GameObject& o = transform.gameObject();
  auto path = makeShakePath(durationSec, settings, EngineContext::current().random());
  // The driver gets the same cleaned duration the path was built from, since it turns progress
  // back into seconds to find its segment.
  Tween t =
      make(std::make_unique<ShakeDriver>(
               o, std::move(path), std::isfinite(durationSec) ? std::max(0.0, durationSec) : 0.0, settings.snapping),
           durationSec, &o);
  return t.setEase(Ease::linear);
}

}  // namespace tempest
