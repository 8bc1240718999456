// The physics world of one scene: a Box2D world, the scene's collision layers, and
// the contacts found by each step.
//
// Reached as scene.extension<PhysicsWorld>() (created on first use; a scene builder
// sets its layers there). Rigidbody2D and Collider2D register themselves when
// enabled; the physics system (physics/PhysicsSystem.h) calls step() then
// deliverContacts() once per fixed step. See physics/Physics.h for units and the
// order of a step.
//
// Contact delivery. Contacts are found after the Box2D step, from the positions the
// bodies have then (a body teleported by its transform before the step is seen at
// its new place), and delivered afterwards, never during the step:
//   * every ended contact first, then every begun one; within each, solid collisions
//     before trigger contacts, pairs in the order of their colliders' creation;
//   * each contact to both sides: for the pair (a, b), the components of a's object
//     get the hook with b, then those of b's object with a; when a collider belongs to
//     a body on another object (a hit box below a fighter), that body's object gets it
//     too, after the collider's own object;
//   * every component of the object is called, enabled or not, except objects that
//     are being destroyed; a handler may destroy objects, disable colliders or switch
//     them between trigger and solid: later deliveries skip what was destroyed, and
//     everything else takes effect at the next step.
// Contacts are found only between shapes that exist at the step: a contact begins
// at the first step at which two shapes overlap (solid collisions: the first step at
// which Box2D finds them touching, which can be one step later) and ends at the
// first step at which they do not, or one of them is gone. Triggers have no
// continuous detection: keep a trigger wider than what moves through it per step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/CollisionLayers.h"

class b2World;
class b2Body;
class b2Fixture;

namespace tempest {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld final : public SceneExtension {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Scene& scene() const { return *scene_; }
  CollisionLayers& layers() { return layers_; }
  const CollisionLayers& layers() const { return layers_; }

  // Gravity before each body's gravity scale, units/s² (default kDefaultGravity).
  Vec2 gravity() const { return gravity_; }
  void setGravity(Vec2 gravity);

  // One fixed step of `dtSec` seconds: sync, Box2D step, write-back, contacts.
  void step(double dtSec);
  // Delivers the contacts the last step found (see above) and forgets them.
  void deliverContacts();

  // Box2D bodies alive in this world (bodies and static colliders), for tests.
  int bodyCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class Filter;

  enum class ContactKind : std::uint8_t { collision, trigger };
  struct Pair {
    std::uint64_t first = 0;   // the lower collider id
    std::uint64_t second = 0;  // the higher collider id
    ContactKind kind = ContactKind::trigger;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    // The objects of the bodies the colliders belonged to, when not their own.
    Ref<GameObject> bodyObjectA;
    Ref<GameObject> bodyObjectB;
  };
  struct Event {
    bool begin = false;
    Pair pair;
  };

  void addBody(Rigidbody2D& body);
  void removeBody(Rigidbody2D& body);
  void addCollider(Collider2D& collider);
  void removeCollider(Collider2D& collider);

  // Step phases.
  void syncBodies();
  void syncColliders();
  void writeBack();
  void findContacts();

  Rigidbody2D* bodyFor(const Collider2D& collider) const;
  void detach(Collider2D& collider);
  void attach(Collider2D& collider, Rigidbody2D* body);
  void buildFixtures(Collider2D& collider);
  void destroyFixtures(Collider2D& collider);
  void computeParts(const Collider2D& collider, ColliderParts& out) const;
  b2Body* createStaticBody(const Collider2D& collider);
  static int layerOf(b2Fixture* fixture);
  void applyMass(Rigidbody2D& body);
  void addPair(Collider2D& a, Collider2D& b, ContactKind kind);
  void deliver(const Event& event);
  void notify(GameObject& target, const Event& event, Collider2D& other);

  Scene* scene_;
  CollisionLayers layers_;
  std::uint64_t filteredLayersVersion_ = 0;
  Vec2 gravity_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<b2World> world_;
  std::vector<Rigidbody2D*> bodies_;     // registration order
  std::vector<Collider2D*> colliders_;   // registration order
  std::vector<Pair> touching_;           // sorted; as of the last step
  std::vector<Pair> found_;              // scratch for the next list
  std::vector<Event> events_;            // found by the last step, not yet delivered
};

}  // namespace tempest
