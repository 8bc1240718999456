#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace tempest {

namespace {
constexpr float kTinyLengthSquared = 1e-12f;
}

Vec3 normalizeSafe(Vec3 v) {
  const float len2 = glm::dot(v, v);
  return len2 > kTinyLengthSquared ? v / std::sqrt(len2) : Vec3(0.0f);
}

Vec2 normalizeSafe(Vec2 v) {
  const float len2 = glm::dot(v, v);
  return len2 > kTinyLengthSquared ? v / std::sqrt(len2) : Vec2(0.0f);
}

Quat angleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = normalizeSafe(axis);
  if (unit == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(degrees * kDeg2Rad, unit);
}

Quat quatFromEuler(Vec3 e) {
  const Quat qx = glm::angleAxis(e.x * kDeg2Rad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(e.y * kDeg2Rad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(e.z * kDeg2Rad, Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

float wrapDegrees(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // fmod of a value just below 0 can round up to exactly 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 eulerFromQuat(Quat q) {
  // Decompose M = Ry * Rx * Rz. With M the rotation matrix (column-major in glm):
  //   m[2][1] (row 1, col 2) = -sin(x)
  //   m[2][0] = cos(x) sin(y), m[2][2] = cos(x) cos(y)
  //   m[0][1] = cos(x) sin(z), m[1][1] = cos(x) cos(z)
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold z into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrapDegrees(x * kRad2Deg), wrapDegrees(y * kRad2Deg), wrapDegrees(z * kRad2Deg)};
}

Quat lookRotation(Vec3 direction) {
  const Vec3 f = normalizeSafe(direction);
  if (f == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  const float x = std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * kRad2Deg;
  const float y = std::atan2(f.x, f.z) * kRad2Deg;
  return quatFromEuler({x, y, 0.0f});
}

float lookPitch(Vec3 direction) {
  const Vec3 f = normalizeSafe(direction);
  return wrapDegrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * kRad2Deg);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace tempest
