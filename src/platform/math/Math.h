// Vectors, rotations and the Euler-angle conventions the game relies on.
//
// Conventions (all angles in degrees):
//  * Euler angles (x, y, z) compose as a rotation about z first, then about x, then
//    about y: q = Ry * Rx * Rz.
//  * Euler angles read back from a rotation are each in [0, 360).
//  * A look-at rotation toward a unit direction f has x = asin(-f.y) and
//    y = atan2(f.x, f.z); a zero direction gives no rotation.
//  * Normalising a zero vector gives zero, never NaN.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tempest {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Unit vector along v, or zero when v is (almost) zero.
Vec3 normalizeSafe(Vec3 v);
Vec2 normalizeSafe(Vec2 v);

// Rotation from Euler angles in degrees, composed z, then x, then y.
Quat quatFromEuler(Vec3 eulerDegrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 eulerFromQuat(Quat q);
// Rotation of `degrees` about `axis` (need not be unit length).
Quat angleAxis(float degrees, Vec3 axis);
// Rotation whose forward (+z) axis points along `direction`; identity for zero.
Quat lookRotation(Vec3 direction);
// The x Euler angle of lookRotation(direction), in [0, 360): the direction's
// elevation counted positive downward (a target below gives a small positive angle,
// one above 360 − θ); 0 for a zero direction.
float lookPitch(Vec3 direction);

// Angle in [0, 360).
float wrapDegrees(float degrees);

float clamp01(float v);
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
// Moves `current` toward `target` by at most `maxDelta`.
float moveTowards(float current, float target, float maxDelta);

}  // namespace tempest
