// 2D physics on Box2D 2.4: units, world scale and how the module joins the frame.
//
// Units. Game code works in arena units (the arena is about 240 units wide, fighters
// stand on y = -105), seconds of scaled game time and kilograms:
//   positions and sizes       units
//   velocities                units per second
//   forces                    kg · units / s²   (velocity += force × step / mass)
//   impulses                  kg · units / s    (velocity += impulse / mass)
//   gravity                   (0, -9.81) units / s² × the body's gravity scale,
//                             an acceleration, so independent of mass
//   angles                    degrees; angular velocity in degrees per second
//
// World scale. Box2D moves a body at most 2 m per step (b2_maxTranslation), which at
// our 0.02 s fixed step caps speed at 100 m/s. One unit is kMetresPerUnit = 1/8 m, so
// the cap is 800 units/s: knock-backs of 500 units/s and anything up to 600 units/s
// move exactly as their numbers say. The arena is then 30 m wide and a fighter a few
// metres tall, inside the range Box2D's tolerances (5 mm slop) are tuned for. A power
// of two makes the conversion exact: a body at rest reads back where it was put.
//
// The frame. One world per scene (PhysicsWorld, a scene extension). The physics
// system steps every loaded scene's world once per fixed step (0.02 s), after the
// components' FixedUpdate:
//   1. bodies whose transform was moved by game code since the last step are
//      teleported there (velocity kept); colliders whose object moved, turned,
//      scaled or changed layer or shape are rebuilt; mass data is set;
//   2. the Box2D step: continuous forces and gravity, then drag as
//      velocity ← velocity / (1 + step × drag), then contacts and integration;
//   3. the bodies' new positions (and rotations, unless frozen) are written back to
//      their transforms;
//   4. contacts that began or ended are collected, and delivered after every world
//      has stepped (see PhysicsWorld for the order and the rules).
// Install the system once with installPhysics(engine); without it nothing moves and
// no contacts arrive.
#pragma once

#include "platform/math/Math.h"

namespace tempest {

class EngineContext;
class PhysicsSystem;

inline constexpr float kMetresPerUnit = 0.125f;
inline constexpr float kUnitsPerMetre = 1.0f / kMetresPerUnit;
// The fastest a body can move before Box2D clamps it, in units per second.
inline constexpr float kMaxUnclampedSpeed = 2.0f * kUnitsPerMetre / 0.02f;
// Gravity before the body's gravity scale, in units per second squared.
inline constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

// Adds the physics system to `engine` (once; a second call returns the first).
PhysicsSystem& installPhysics(EngineContext& engine);

}  // namespace tempest
