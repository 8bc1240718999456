// Value tweens: a value moved from where it is to an end value over a duration of
// game time, with an easing curve, start and complete callbacks, and kills.
//
//   tweenScale(img.transform(), 1.0f, 0.5).setEase(Ease::inOutCubic)
//       .onStart([] { sound.OnGameStart(0); })
//       .onComplete([] { game.Ready(); });
//   Tween bar = tweenMember(hpBar, &Image::fillAmount, &Image::setFillAmount, 0.4f, 0.6);
//   bar.kill();
//
// Semantics (the match flow and the camera rely on them):
//  * Tweens advance in the engine's update phase (TweenSystem, installTweens), after
//    the components' Update and before routines, by the frame's scaled time: at time
//    scale 0 they freeze completely (no start, no progress, no completion).
//    setIgnoreTimeScale() makes one tween count unscaled time instead.
//  * The start value is read from the target on the tween's first update, not when
//    the tween is made; onStart runs then, before the first value is applied. The
//    first update already advances by that frame's time, so a tween made in Update
//    moves in the same frame and one of duration d completes on the update at which
//    the summed frame times reach d (0.5 s at 60 frames a second: the 30th update).
//  * The last update sets exactly the end value, then onComplete runs. A duration of
//    0 or less jumps to the end value and completes on the first update.
//  * kill(), killTarget() and killAll() stop tweens where they are: values stay,
//    no completion callbacks run.
//  * A tween whose target (the object given, or a transform's game object) has been
//    destroyed dies quietly at its next update: no value is written, no callback runs.
//  * Tweens are updated in creation order; a tween made during the update phase (in
//    a callback) gets its first update in the next frame. Callbacks may make and
//    kill tweens freely.
//  * The default easing is Ease::outQuad; shakes default to Ease::linear within each
//    of their segments.
//
// Modules whose types this one does not know (camera size, image fill, anchored
// position, volume) tween them with tweenMember() or tweenFloat()/tweenVec2() over a
// getter and a setter, passing the component as the target.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/tween/Ease.h"

namespace tempest {

class Transform;
class Random;

// A handle to a tween. Copies name the same tween; a handle to a finished or
// killed tween (or a default one) is inert: setters and kill() do nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::uint64_t id) : id_(id) {}

  std::uint64_t id() const { return id_; }
  // Made, and neither completed nor killed.
  bool isActive() const;

  Tween& setEase(Ease ease);
  Tween& setEase(EaseFunction ease);
  Tween& setIgnoreTimeScale(bool ignore = true);
  Tween& onStart(std::function<void()> callback);
  Tween& onComplete(std::function<void()> callback);
  // Stops the tween where it is; no completion callback.
  void kill();

  // Kill every tween / every tween of `target` (a transform counts as its object).
  // Return how many were running.
  static int killAll();
  static int killTarget(const Object& target);
  static int killTarget(const Transform& transform);
  // Tweens made and not yet finished.
  static int activeCount();

  friend bool operator==(const Tween& a, const Tween& b) { return a.id_ == b.id_; }

 private:
  std::uint64_t id_ = 0;
};

using FloatGetter = std::function<float()>;
using FloatSetter = std::function<void(float)>;
using Vec2Getter = std::function<Vec2()>;
using Vec2Setter = std::function<void(Vec2)>;
using Vec3Getter = std::function<Vec3()>;
using Vec3Setter = std::function<void(Vec3)>;

// Generic tweens over a getter and a setter. With a `target`, the tween dies when the
// target is destroyed (and killTarget finds it); without one, the caller keeps the
// getter and setter valid for the tween's life.
Tween tweenFloat(FloatGetter getter, FloatSetter setter, float end, double durationSec, const Object* target = nullptr);
Tween tweenVec2(Vec2Getter getter, Vec2Setter setter, Vec2 end, double durationSec, const Object* target = nullptr);
Tween tweenVec3(Vec3Getter getter, Vec3Setter setter, Vec3 end, double durationSec, const Object* target = nullptr);

// A property of a component (or any Object) through its member getter and setter:
//   tweenMember(camera, &Camera::orthographicSize, &Camera::setOrthographicSize, 15.0f, 1.0)
// The value type is float, Vec2 or Vec3; the component is the target.
template <class T, class V, class SetArg>
Tween tweenMember(T& target, V (T::*getter)() const, void (T::*setter)(SetArg), std::type_identity_t<V> end,
                  double durationSec) {
  static_assert(std::is_base_of_v<Object, T>, "the target must be an Object (a component)");
  Ref<T> ref(&target);
  auto get = [ref, getter]() -> V {
    const T* t = ref.get();
    return t ? (t->*getter)() : V{};
  };
  auto set = [ref, setter](V v) {
    if (T* t = ref.get()) (t->*setter)(v);
  };
  if constexpr (std::is_same_v<V, float>) {
    return tweenFloat(get, set, end, durationSec, &target);
  } else if constexpr (std::is_same_v<V, Vec2>) {
    return tweenVec2(get, set, end, durationSec, &target);
  } else {
    static_assert(std::is_same_v<V, Vec3>, "tweenMember handles float, Vec2 and Vec3 properties");
    return tweenVec3(get, set, end, durationSec, &target);
  }
}

// Transform tweens; the transform's game object is the target.
Tween tweenPosition(Transform& transform, Vec3 end, double durationSec);       // world
Tween tweenLocalPosition(Transform& transform, Vec3 end, double durationSec);  // local
Tween tweenScale(Transform& transform, Vec3 end, double durationSec);          // local scale
Tween tweenScale(Transform& transform, float uniformEnd, double durationSec);

enum class RotateMode {
  shortest,   // from the current rotation to the end rotation the short way round
  beyond360,  // Euler angles interpolated as numbers: 0 → 720 turns twice
};
// Rotations to Euler angles in degrees (conventions of platform/math/Math.h). With
// `beyond360` the start angles are read as in [0, 360).
Tween tweenRotation(Transform& transform, Vec3 endEulerDegrees, double durationSec,
                    RotateMode mode = RotateMode::shortest);
Tween tweenLocalRotation(Transform& transform, Vec3 endEulerDegrees, double durationSec,
                         RotateMode mode = RotateMode::shortest);

// --- position shake ---
//
// A shake of duration D visits N = max(2, whole part of vibrato × D) offsets from the
// start position (at most kMaxShakeOffsets, a guard against absurd durations), one
// after another, in straight segments, then stops exactly at the start position:
//  * directions lie in the x/y plane: the first at a random angle in [0, 360), each
//    next one at the previous angle − 180 + a random angle in [−randomness,
//    randomness] degrees (so a shake with randomness 0 swings back and forth on one
//    line);
//  * with fade-out, offset i (from 0) has length strength × (1 − i / N) and segment
//    i lasts 2 × D × (i + 1) / (N × (N + 1)) (later segments longer; together D);
//    without fade-out every offset has length strength and every segment lasts D / N;
//  * the last offset is zero (and takes no random angle), so the shake ends at the
//    start position;
//  * segment i runs from offset i − 1 (the start position for i = 0) to offset i,
//    eased within the segment (linear unless setEase is called);
//  * snapping rounds each component of the current offset to a whole number of
//    units (the end position is still exactly the start);
//  * offsets are added to the transform's local position read when the shake starts
//    (its first update); the random angles are drawn when the shake is made, from
//    the engine's random source.
inline constexpr int kMaxShakeOffsets = 1000;

struct ShakeSettings {
  float strength = 1.0f;     // units
  int vibrato = 10;          // offsets per second
  float randomness = 90.0f;  // degrees
  bool snapping = false;
  bool fadeOut = true;
};

struct ShakeWaypoint {
  Vec3 offset;      // from the start position
  double duration;  // seconds to travel to it from the previous waypoint
};

// The waypoints of a shake as described above (N of them, the last one zero).
std::vector<ShakeWaypoint> makeShakePath(double durationSec, const ShakeSettings& settings, Random& random);

Tween shakePosition(Transform& transform, double durationSec, const ShakeSettings& settings = {});

}  // namespace tempest
