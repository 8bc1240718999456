// The widget particle effect (see ParticleSystem.h).
#include "platform/ui/ParticleSystem.h"

#include <cmath>

#include "platform/time/Time.h"

namespace tempest {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0;
}

// Drawing stops at once too, as drawIn returns while playing_ is false.
void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::advance(float dtSec) {
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (!playing_ || !(dtSec > 0)) return;
  time_ += dtSec;
  if (time_ < duration) return;
  if (loop && duration > 0) {
    // Keeps the overshoot: with duration 2, a time of 2.5 becomes 0.5. The duration check keeps
    // fmod from returning NaN.
    time_ = std::fmod(time_, duration);
  } else {
    time_ = duration;
    playing_ = false;
  }
}

void ParticleSystem::Update() { advance(static_cast<float>(Time::deltaTime())); }

void ParticleSystem::drawIn(Painter& painter, const Rect& rect, Color tint) const {
  if (!playing_ || rate <= 0 || lifetime <= 0) return;
  const Vec2 centre = rect.center();
  const Vec2 half = rect.size() * 0.5f;
  // The particles born in the last `lifetime` seconds of this cycle.
  const int last = static_cast<int>(std::floor(time_ * rate));
  // Particle i is born at i / rate. At time 1 with rate 12 and lifetime 0.8, first is ceil(2.4) =
  // 3 and last is 12.
  const int first = std::max(0, static_cast<int>(std::ceil((time_ - lifetime) * rate)));
  constexpr float kGoldenAngle = 2.39996323f;
  for (int i = first; i <= last; ++i) {
    const float age = time_ - static_cast<float>(i) / rate;
    if (age < 0 || age >= lifetime) continue;
    const float k = age / lifetime;
    const float angle = static_cast<float>(i) * kGoldenAngle;
    // The sine varies the distance by particle number, between 0.4 and 1 times speed × age.
    const float reach = speed * age * (0.7f + 0.3f * std::sin(static_cast<float>(i) * 1.7f));
    const Vec2 at = centre + Vec2{std::cos(angle) * half.x, std::sin(angle) * half.y} * reach;
    const float radius = size * (1 - 0.6f * k);
    painter.glow(at, {radius * 2, radius * 2}, (color * tint).withAlpha(color.a * tint.a * (1 - k)));
    painter.fillCircle(at, radius * 0.45f, Color::white().withAlpha(tint.a * (1 - k)));
  }
}

}  // namespace tempest
