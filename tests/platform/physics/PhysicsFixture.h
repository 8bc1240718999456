// A headless engine with physics at one fixed step per frame, and a component that
// writes the contacts its object hears about into a journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/Recorder.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace tempest::testing {

// "<object> <Hook> <other object>" for every contact hook called on its object.
class ContactLog : public ComponentOf<ContactLog> {
 public:
  explicit ContactLog(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
  void OnTriggerEnter2D(Collider2D& other) override { note("TriggerEnter", other); }
  void OnTriggerExit2D(Collider2D& other) override { note("TriggerExit", other); }
  void OnCollisionEnter2D(Collider2D& other) override { note("CollisionEnter", other); }
  void OnCollisionExit2D(Collider2D& other) override { note("CollisionExit", other); }

 private:
  void note(const char* hook, Collider2D& other) {
    journal_->push_back(gameObject().name() + " " + hook + " " + other.gameObject().name());
  }
  std::shared_ptr<Journal> journal_;
};

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() : EngineTest(EngineConfig{.frameTime = TimeState::kFixedDeltaTime}) { installPhysics(engine()); }

  std::shared_ptr<Journal> journal = std::make_shared<Journal>();

  // An object at `at` that logs its contacts.
  GameObject& object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject& o = scene().createObject(name, parent);
    if (parent) o.transform().setLocalPosition({at, 0.0f});
    else o.transform().setPosition({at, 0.0f});
    o.addComponent<ContactLog>(journal);
    return o;
  }
  // A dynamic body without gravity unless `def` says otherwise.
  Rigidbody2D& body(GameObject& o, Rigidbody2DDef def = {.gravityScale = 0.0f}) {
    return o.addComponent<Rigidbody2D>(def);
  }
  PhysicsWorld& world() { return scene().extension<PhysicsWorld>(); }

  // Steps frames (one fixed step each) and returns what was logged meanwhile.
  std::vector<std::string> run(int frames = 1) {
    journal->clear();
    engine().stepFrames(frames);
    return *journal;
  }
};

}  // namespace tempest::testing
