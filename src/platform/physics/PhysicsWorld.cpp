/*
 * Runs one scene's Box2D world: it mirrors registered bodies and colliders into Box2D, steps it,
 * writes the poses back to the transforms and works out the contacts. Registering a collider only
 * lists it; its fixtures are made at the next step. Transform and layer versions show what changed
 * since the last step, and dirty flags mark shapes and mass to redo. Each step compares the pairs
 * touching now with the previous ones and queues the differences, which deliverContacts hands out
 * later. Bodies and colliders keep raw pointers into the world, so these must be cleared when
 * their target is destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody2D.h"

namespace tempest {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
// Shapes closer than this (units) to the ones built are not rebuilt.
constexpr float kShapeTolerance = 1e-4f;
// Positions beyond this (units) are treated as bad input, like non-finite ones.
constexpr float kMaxCoordinate = 1e6f;

// Lengths, speeds and accelerations all scale by 1/8, since seconds are the same on both sides:
// gravity of -9.81 units/s² becomes -1.22625 m/s².
b2Vec2 toB2(Vec2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }

b2BodyType toB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::dynamic: return b2_dynamicBody;
    case RigidbodyType2D::kinematic: return b2_kinematicBody;
    case RigidbodyType2D::static_: return b2_staticBody;
  }
  return b2_dynamicBody;
}

// buildFixtures stores the collider's address in each fixture it makes, so a collider has to leave
// the world before its memory goes.
Collider2D* colliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool usable(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= kMaxCoordinate &&
         std::abs(p.y) <= kMaxCoordinate;
}

// The body pose of a transform, false when game code gave it a non-finite or
// far-out position or rotation (Box2D must never see those).
bool poseOf(const Transform& t, b2Vec2& position, float& angle) {
  // Both outputs are written even when the result is false, so a caller must then replace or drop
  // them.
  const Vec2 p(t.position());
  angle = bodyAngleOf(t.rotation());
  position = toB2(p);
  return usable(p) && std::isfinite(angle);
}

void warnBadPose(const GameObject& object) {
  Log::warning("Physics: '" + object.path() +
               "' has a non-finite or far-out position or rotation; its body stays where it was");
}

bool usable(const ColliderParts& parts) {
  for (const ColliderPart& part : parts) {
    if (part.kind == ColliderPart::Kind::circle) {
      if (!usable(part.center) || !std::isfinite(part.radius) || part.radius > kMaxCoordinate) return false;
    } else {
      for (int i = 0; i < part.pointCount; ++i)
        if (!usable(part.points[static_cast<std::size_t>(i)])) return false;
    }
  }
  return true;
}

bool sameParts(const ColliderParts& a, const ColliderParts& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].nearlyEquals(b[i], kShapeTolerance)) return false;
  return true;
}

// Kind outranks the ids, so a sorted list holds all pairs of one kind together, ordered by first
// and then second id.
bool pairLess(std::uint64_t af, std::uint64_t as, int ak, std::uint64_t bf, std::uint64_t bs, int bk) {
  if (ak != bk) return ak < bk;
  if (af != bf) return af < bf;
  return as < bs;
}

}  // namespace

// Keeps Box2D from making contacts for triggers (the world finds those itself, for
// any pair of bodies and at post-step positions) and applies the layer matrix.
class PhysicsWorld::Filter final : public b2ContactFilter {
 public:
  explicit Filter(const CollisionLayers& layers) : layers_(layers) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;
    return layers_.meet(PhysicsWorld::layerOf(a), PhysicsWorld::layerOf(b));
  }

 private:
  const CollisionLayers& layers_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene),
      gravity_(kDefaultGravity),
      filter_(std::make_unique<Filter>(layers_)),
      world_(std::make_unique<b2World>(toB2(kDefaultGravity))) {
  world_->SetAllowSleeping(false);  // a sleeping body would miss a trigger moved onto it
  // Box2D keeps a plain pointer to the filter, so filter_ has to live as long as world_ uses it.
  world_->SetContactFilter(filter_.get());
  // Applied forces are dropped after each step, so a continuous force has to be applied again for
  // every step.
  world_->SetAutoClearForces(true);
  filteredLayersVersion_ = layers_.version();
}

PhysicsWorld::~PhysicsWorld() {
  if (!bodies_.empty() || !colliders_.empty())
    Log::warning("Physics: the world of scene '" + scene_->name() +
                 "' ends while bodies or colliders of another scene still use it");
  for (Rigidbody2D* rb : bodies_) {
    rb->state_.world = nullptr;
    rb->state_.body = nullptr;
  }
  for (Collider2D* c : colliders_) {
    // With the world pointer null, the collider's later OnDisable or destructor makes no call into
    // this world.
    auto& s = c->state_;
    s.world = nullptr;
    s.body = nullptr;
    s.attached = nullptr;
    s.ownsBody = false;
    s.fixtures.clear();
  }
  world_.reset();
}

int PhysicsWorld::layerOf(b2Fixture* fixture) { return colliderOf(fixture)->state_.builtLayer; }

void PhysicsWorld::setGravity(Vec2 gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
    Log::warning("Physics: non-finite gravity ignored");
    return;
  }
  gravity_ = gravity;
  world_->SetGravity(toB2(gravity));
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

// --- registration ---

void PhysicsWorld::addBody(Rigidbody2D& rb) {
  if (rb.state_.world) return;
  const Transform& t = rb.transform();
  const Rigidbody2DDef& d = rb.def_;
  b2BodyDef def;
  if (!poseOf(t, def.position, def.angle)) {
    warnBadPose(rb.gameObject());
    def.position.SetZero();
    def.angle = 0.0f;
  }
  def.type = toB2(d.bodyType);
  def.linearVelocity = toB2(d.velocity);
  def.angularVelocity = d.angularVelocity * kDeg2Rad;
  def.linearDamping = d.drag;
  def.angularDamping = d.angularDrag;
  def.allowSleep = false;
  def.awake = true;
  def.fixedRotation = d.freezeRotation;
  def.gravityScale = d.gravityScale;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.state_.body = world_->CreateBody(&def);
  rb.state_.world = this;
  // The body was just created from this version, so syncBodies does not teleport it at the next
  // step. After a bad pose this also prevents a second warning until the transform changes.
  rb.state_.syncedVersion = t.version();
  bodies_.push_back(&rb);
  // There are no fixtures yet, so this takes the shapeless fallback; the configured mass then
  // holds even before the next step.
  applyMass(rb);
  // Colliders on this object and below move onto the body at the next step.
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
  if (rb.state_.world != this) return;
  b2Body* body = rb.state_.body;
  // The velocities go back into the definition that addBody starts from, so a body removed and
  // added again moves on as before.
  rb.def_.velocity = fromB2(body->GetLinearVelocity());
  rb.def_.angularVelocity = body->GetAngularVelocity() * kRad2Deg;
  // These colliders stay registered. Their fixture pointers must be forgotten because DestroyBody
  // frees the fixtures; with a null body, syncColliders then attaches them to the next enclosing
  // body or to a static one of their own.
  for (Collider2D* c : colliders_) {
    auto& s = c->state_;
    if (s.attached != &rb) continue;
    s.fixtures.clear();  // destroyed with the body
    s.body = nullptr;
    s.attached = nullptr;
    s.dirty = true;
  }
  world_->DestroyBody(body);
  std::erase(bodies_, &rb);
  rb.state_.world = nullptr;
  rb.state_.body = nullptr;
}

void PhysicsWorld::addCollider(Collider2D& collider) {
  if (collider.state_.world) return;
  collider.state_.world = this;
  collider.state_.dirty = true;
  colliders_.push_back(&collider);
}

void PhysicsWorld::removeCollider(Collider2D& collider) {
  if (collider.state_.world != this) return;
  // Pairs in touching_ are left alone: the next findContacts no longer finds them and so queues
  // their end events.
  detach(collider);
  std::erase(colliders_, &collider);
  collider.state_.world = nullptr;
}

// --- attachment and shapes ---

Rigidbody2D* PhysicsWorld::bodyFor(const Collider2D& collider) const {
  // Walking upwards from the collider's own object makes the nearest registered body win. This
  // runs for each collider on every step, so its cost grows with depth times the number of bodies.
  for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
    for (Rigidbody2D* rb : bodies_)
      if (&rb->gameObject() == o) return rb;
  return nullptr;
}

void PhysicsWorld::destroyFixtures(Collider2D& collider) {
  auto& s = collider.state_;
  // Fixtures on a body the collider owns are not destroyed one by one, since detach destroys that
  // whole body next.
  if (s.body && !s.ownsBody)
    for (b2Fixture* f : s.fixtures) s.body->DestroyFixture(f);
  s.fixtures.clear();
  s.parts.clear();
  if (s.attached) s.attached->state_.massDirty = true;
}

void PhysicsWorld::detach(Collider2D& collider) {
  // Must come before the attachment is cleared, because it marks the mass of the old body as dirty
  // through that pointer.
  destroyFixtures(collider);
  auto& s = collider.state_;
  if (s.body && s.ownsBody) world_->DestroyBody(s.body);
  s.body = nullptr;
  s.ownsBody = false;
  s.attached = nullptr;
  s.dirty = true;
}

b2Body* PhysicsWorld::createStaticBody(const Collider2D& collider) {
  b2BodyDef def;
  def.type = b2_staticBody;
  if (!poseOf(collider.transform(), def.position, def.angle)) {
    warnBadPose(collider.gameObject());
    def.position.SetZero();
    def.angle = 0.0f;
  }
  return world_->CreateBody(&def);
}

// Only picks the body; the dirty flag makes syncColliders build the fixtures. Call detach first,
// since the old body pointer is overwritten here without being released.
void PhysicsWorld::attach(Collider2D& collider, Rigidbody2D* rb) {
  auto& s = collider.state_;
  s.attached = rb;
  s.ownsBody = rb == nullptr;
  s.body = rb ? rb->state_.body : createStaticBody(collider);
  s.dirty = true;
}

void PhysicsWorld::computeParts(const Collider2D& collider, ColliderParts& out) const {
  const b2Body* body = collider.state_.body;
  // The frame is measured against the pose Box2D holds, so the body must already be at its new
  // place when this runs.
  const ColliderFrame frame =
      ColliderFrame::relativeTo(collider.transform(), fromB2(body->GetPosition()), body->GetAngle());
  out.clear();
  collider.buildParts(frame, out);
}

void PhysicsWorld::buildFixtures(Collider2D& collider) {
  auto& s = collider.state_;
  if (s.body)
    for (b2Fixture* f : s.fixtures) s.body->DestroyFixture(f);
  s.fixtures.clear();
  // The trigger state and layer are recorded as built. Contact filtering and the overlap search
  // read these copies, so a change made between steps waits for the next sync.
  s.builtTrigger = collider.isTrigger();
  s.builtLayer = collider.gameObject().layer();
  b2FixtureDef def;
  def.density = 0.0f;  // mass is set explicitly (PhysicsWorld::applyMass)
  def.friction = kFriction;
  def.isSensor = s.builtTrigger;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
  for (const ColliderPart& part : s.parts) {
    if (part.kind == ColliderPart::Kind::circle) {
      // CreateFixture clones the shape, so a local one is enough.
      b2CircleShape shape;
      shape.m_p = toB2(part.center);
      shape.m_radius = part.radius * kMetresPerUnit;
      def.shape = &shape;
      s.fixtures.push_back(s.body->CreateFixture(&def));
    } else {
      b2Vec2 points[4];
      for (int i = 0; i < part.pointCount; ++i) points[i] = toB2(part.points[static_cast<std::size_t>(i)]);
      b2PolygonShape shape;
      // Set computes the convex hull itself, so the corner order, which a mirrored axis reverses,
      // does not matter.
      shape.Set(points, part.pointCount);
      def.shape = &shape;
      s.fixtures.push_back(s.body->CreateFixture(&def));
    }
  }
  if (s.attached) s.attached->state_.massDirty = true;
}

void PhysicsWorld::applyMass(Rigidbody2D& rb) {
  rb.state_.massDirty = false;
  b2Body* body = rb.state_.body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // The shapes give the centre and the spread of the mass; the mass itself is set.
  // Solid shapes count; a body of triggers only spreads it over those.
  b2MassData total{0.0f, b2Vec2(0.0f, 0.0f), 0.0f};
  // The second pass runs only if the first found no mass, so its sums still start from zero.
  for (bool solidOnly : {true, false}) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      if (solidOnly && f->IsSensor()) continue;
      b2MassData md;
      f->GetShape()->ComputeMass(&md, 1.0f);
      total.mass += md.mass;
      total.center += md.mass * md.center;
      total.I += md.I;
    }
    if (total.mass > 0.0f) break;
  }
  const float mass = rb.def_.mass;
  b2MassData data;
  data.mass = mass;
  data.center.SetZero();
  float centralI = 0.0f;  // about the centre of mass
  if (total.mass > b2_epsilon) {
    data.center = (1.0f / total.mass) * total.center;
    // ComputeMass gives inertia about the body's origin, so the part due to the centre's distance
    // is taken off before scaling. Shape mass 2 centred at (3, 0) with inertia 20 leaves 20 - 2 ×
    // 9 = 2; for a body mass of 80 that becomes 2 × 40 = 80. Adding back 80 × 9 = 720 below gives
    // data.I = 800.
    centralI = (total.I - total.mass * b2Dot(data.center, data.center)) * (mass / total.mass);
  }
  // Box2D asserts a positive central inertia and subtracts m·|c|² from what it is
  // given: keep it clear of rounding (and give shapeless bodies a half-unit disc's).
  const float r = 0.5f * kMetresPerUnit;
  // With no shapes the centre is zero and only the disc term counts: r is 0.0625 m, so a mass of
  // 80 gets 80 × 0.001953125 = 0.15625 kg·m².
  const float floorI = mass * (0.5f * r * r + 1e-3f * b2Dot(data.center, data.center));
  data.I = std::max(centralI, floorI) + mass * b2Dot(data.center, data.center);
  // SetMassData alters the linear velocity of a spinning body when its centre of mass shifts,
  // hence the save and restore.
  const b2Vec2 velocity = body->GetLinearVelocity();
  body->SetMassData(&data);
  body->SetLinearVelocity(velocity);  // the mass changes, the velocity stays
}

// --- the step ---

void PhysicsWorld::step(double dtSec) {
  // Bodies go first because collider shapes are measured against their body's pose; a stale pose
  // would shift the shapes by the distance of the teleport.
  syncBodies();
  syncColliders();
  // Follows syncColliders, which marks the mass dirty whenever it adds or removes fixtures on a
  // body.
  for (Rigidbody2D* rb : bodies_)
    if (rb->state_.massDirty) applyMass(*rb);
  world_->Step(static_cast<float>(dtSec), kVelocityIterations, kPositionIterations);
  writeBack();
  findContacts();
}

void PhysicsWorld::syncBodies() {
  for (Rigidbody2D* rb : bodies_) {
    const Transform& t = rb->transform();
    const std::uint64_t version = t.version();
    if (version == rb->state_.syncedVersion) continue;
    // Recorded before the pose is checked, so a bad transform is reported once and not on every
    // step.
    rb->state_.syncedVersion = version;
    b2Vec2 position;
    float angle = 0.0f;
    if (poseOf(t, position, angle)) rb->state_.body->SetTransform(position, angle);
    else warnBadPose(rb->gameObject());
  }
}

void PhysicsWorld::syncColliders() {
  const bool layersChanged = layers_.version() != filteredLayersVersion_;
  filteredLayersVersion_ = layers_.version();
  ColliderParts parts;
  for (Collider2D* c : colliders_) {
    auto& s = c->state_;
    // Looked up afresh on each step, so a new parent, or a body added or removed above the
    // collider, takes effect without any notice to the collider.
    Rigidbody2D* wanted = bodyFor(*c);
    if (!s.body || wanted != s.attached) {
      detach(*c);
      attach(*c, wanted);
    }
    const Transform& t = c->transform();
    const std::uint64_t version = t.version();
    const int layer = c->gameObject().layer();
    const bool moved = version != s.syncedVersion;
    bool poseOk = true;
    // Only a static collider's own body is moved here; a body with a Rigidbody2D was already
    // placed by syncBodies.
    if (s.ownsBody && moved) {
      b2Vec2 position;
      float angle = 0.0f;
      poseOk = poseOf(t, position, angle);
      if (poseOk) s.body->SetTransform(position, angle);
      else warnBadPose(c->gameObject());
    }
    // The failedVersion test stops a transform that gave unusable shapes from being tried, and
    // warned about, on every step. The dirty flag stays set meanwhile, so the shapes are built
    // once the transform changes to a usable one.
    if ((s.dirty || moved || s.builtTrigger != c->isTrigger()) && version != s.failedVersion) {
      s.syncedVersion = version;
      computeParts(*c, parts);
      if (!usable(parts)) {
        // Keeps the shapes it had, if any, until its transform changes again.
        s.failedVersion = version;
        // If the pose itself was bad, the warning was already given above.
        if (poseOk) warnBadPose(c->gameObject());
        continue;
      }
      // A collider that moved along with its body has a new version but nearly the same parts, so
      // its fixtures and their contacts survive. Dirty forces a rebuild even for equal parts,
      // because removeBody drops the fixtures but leaves the old parts in place.
      if (s.dirty || s.builtTrigger != c->isTrigger() || !sameParts(parts, s.parts)) {
        s.parts.swap(parts);
        buildFixtures(*c);
      }
      s.dirty = false;
    }
    if (layer != s.builtLayer || layersChanged) {
      // Set before Refilter, because the filter reads builtLayer when Box2D checks the contacts
      // again in the coming step.
      s.builtLayer = layer;
      for (b2Fixture* f : s.fixtures) f->Refilter();
    }
  }
}

void PhysicsWorld::writeBack() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->state_.body;
    if (body->GetType() == b2_staticBody) continue;
    Transform& t = rb->transform();
    const Vec2 position = fromB2(body->GetPosition());
    const Vec3 current = t.position();
    // The factor of 1/8 is exact in floating point, so a body at rest compares equal: 5 units are
    // 0.625 m and read back as 5. The transform is then not written at all. Its z is kept, since
    // the body has none.
    if (position.x != current.x || position.y != current.y) t.setPosition({position.x, position.y, current.z});
    if (!rb->def_.freezeRotation) {
      const float turn = body->GetAngle() - bodyAngleOf(t.rotation());
      // Only the difference is applied, about the world's z axis, so a half turn about y that
      // mirrors the object is preserved.
      if (std::abs(turn) > 1e-6f) t.setRotation(angleAxis(turn * kRad2Deg, {0.0f, 0.0f, 1.0f}) * t.rotation());
    }
    // Takes in the version produced by these writes; otherwise syncBodies would treat them as a
    // move by game code.
    rb->state_.syncedVersion = t.version();
  }
}

// --- contacts ---

void PhysicsWorld::addPair(Collider2D& a, Collider2D& b, ContactKind kind) {
  Pair p;
  // Ordering by id gives a pair the same key whichever collider reported it, so duplicates compare
  // equal.
  Collider2D* lo = a.instanceId() < b.instanceId() ? &a : &b;
  Collider2D* hi = lo == &a ? &b : &a;
  p.first = lo->instanceId();
  p.second = hi->instanceId();
  p.kind = kind;
  p.a = lo;
  p.b = hi;
  // Null for a static collider and for one on the body's own object, which would otherwise be
  // notified twice.
  auto bodyObject = [](const Collider2D& c) -> GameObject* {
    Rigidbody2D* rb = c.state_.attached;
    return rb && &rb->gameObject() != &c.gameObject() ? &rb->gameObject() : nullptr;
  };
  p.bodyObjectA = bodyObject(*lo);
  p.bodyObjectB = bodyObject(*hi);
  found_.push_back(std::move(p));
}

void PhysicsWorld::findContacts() {
  found_.clear();
  for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext())
    if (k->IsTouching() && k->IsEnabled())
      addPair(*colliderOf(k->GetFixtureA()), *colliderOf(k->GetFixtureB()), ContactKind::collision);

  struct Query final : b2QueryCallback {
    PhysicsWorld* world = nullptr;
    Collider2D* self = nullptr;
    b2Fixture* fixture = nullptr;
    bool ReportFixture(b2Fixture* other) override {
      Collider2D* c = colliderOf(other);
      // Returning true continues the query. Colliders on the same body never form a pair, so a
      // fighter's own hit boxes do not trigger each other.
      if (c == self || other->GetBody() == fixture->GetBody()) return true;
      // Two triggers: the one created first reports the pair.
      if (c->state_.builtTrigger && c->instanceId() < self->instanceId()) return true;
      if (!world->layers_.meet(self->state_.builtLayer, c->state_.builtLayer)) return true;
      // The query only compares bounding boxes, which can overlap while the shapes are apart; this
      // tests the real shapes. Child index 0 is enough because circles and polygons have a single
      // child.
      if (b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, fixture->GetBody()->GetTransform(),
                        other->GetBody()->GetTransform()))
        world->addPair(*self, *c, ContactKind::trigger);
      return true;
    }
  } query;
  query.world = this;
  for (Collider2D* c : colliders_) {
    if (!c->state_.builtTrigger) continue;
    query.self = c;
    for (b2Fixture* f : c->state_.fixtures) {
      query.fixture = f;
      world_->QueryAABB(&query, f->GetAABB(0));
    }
  }

  auto less = [](const Pair& x, const Pair& y) {
    return pairLess(x.first, x.second, static_cast<int>(x.kind), y.first, y.second, static_cast<int>(y.kind));
  };
  auto same = [](const Pair& x, const Pair& y) {
    return x.first == y.first && x.second == y.second && x.kind == y.kind;
  };
  // Colliders with several parts can report the same pair more than once. Sorting must come first,
  // since unique removes only neighbouring duplicates.
  std::sort(found_.begin(), found_.end(), less);
  found_.erase(std::unique(found_.begin(), found_.end(), same), found_.end());

  // Both lists are sorted: ended contacts are in the old one only, begun ones in the new.
  std::vector<Event> begun;
  std::size_t i = 0;
  std::size_t j = 0;
  // With touching_ = [A, B] and found_ = [B, C], A sorts first and is queued as ended, B is in
  // both and gives no event, and C is left over and counts as begun.
  while (i < touching_.size() || j < found_.size()) {
    if (j == found_.size() || (i < touching_.size() && less(touching_[i], found_[j]))) {
      events_.push_back({false, touching_[i++]});
    } else if (i == touching_.size() || less(found_[j], touching_[i])) {
      begun.push_back({true, found_[j++]});
    } else {
      ++i;
      ++j;
    }
  }
  // Begun contacts are appended after all ended ones, so a pair that changes kind gets its exit
  // before its enter.
  for (Event& e : begun) events_.push_back(std::move(e));
  // The current pairs become the baseline for the next step; the old list is cleared there before
  // reuse.
  touching_.swap(found_);
}

void PhysicsWorld::deliverContacts() {
  std::vector<Event> events;
  // The queue is emptied before any handler runs, so delivery loops over a list that handlers
  // cannot change.
  events.swap(events_);
  for (const Event& e : events) deliver(e);
}

void PhysicsWorld::deliver(const Event& event) {
  const Pair& p = event.pair;
  // For (a, b): a's side hears about b, then b's side about a.
  struct Side {
    const Ref<Collider2D>* self;
    const Ref<GameObject>* bodyObject;
    const Ref<Collider2D>* other;
  };
  for (const Side side : {Side{&p.a, &p.bodyObjectA, &p.b}, Side{&p.b, &p.bodyObjectB, &p.a}}) {
    Collider2D* self = side.self->get();
    // Checked again for the second side, because handlers on the first may have destroyed either
    // collider; the rest of the event is then dropped.
    if (!self || !side.other->get()) return;
    notify(self->gameObject(), event, *side.other->get());
    // Fetched after the first notify, whose handlers may have destroyed the body's object or the
    // other collider.
    if (GameObject* owner = side.bodyObject->get())
      if (side.other->get()) notify(*owner, event, *side.other->get());
  }
}

void PhysicsWorld::notify(GameObject& target, const Event& event, Collider2D& other) {
  if (target.isDestroying()) return;
  // Handlers may add or destroy components: call a snapshot, skipping the dead.
  std::vector<Ref<Component>> components;
  components.reserve(target.components().size());
  for (Component* c : target.getComponents<Component>()) components.emplace_back(c);
  const Ref<Collider2D> otherRef(&other);
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    // A handler earlier in the snapshot may have destroyed the other collider, and the remaining
    // components must not receive a dangling reference.
    if (!c || !otherRef) continue;
    const bool trigger = event.pair.kind == ContactKind::trigger;
    if (trigger && event.begin) c->OnTriggerEnter2D(other);
    else if (trigger) c->OnTriggerExit2D(other);
    else if (event.begin) c->OnCollisionEnter2D(other);
    else c->OnCollisionExit2D(other);
  }
}

}  // namespace tempest
