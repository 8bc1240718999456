// Physics: one fixed step of a fight-sized world (target ≤ 20 µs per step).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace tempest;

// Begins and ends add to one counter, so an overlap that starts and later stops counts as two
// events on the object.
struct Hits : ComponentOf<Hits> {
  int count = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++count; }
  void OnTriggerExit2D(Collider2D&) override { ++count; }
};

// Two fighters (dynamic bodies, trigger capsules, pushed by a force every step, one
// turned to face the other) and 20 sensors: each fighter's 3 hit boxes, and 14
// blasts moved by their transforms across the arena, so contacts begin and end.
void BM_PhysicsStepTwoBodiesTwentySensors(benchmark::State& state) {
  Engine engine;
  installPhysics(engine);
  Scene& scene = engine.scenes().activeScene();
  std::vector<Rigidbody2D*> fighters;
  for (int f = 0; f < 2; ++f) {
    GameObject& fighter = scene.createObject("fighter" + std::to_string(f));
    fighter.transform().setPosition({f == 0 ? -40.0f : 40.0f, -105.0f, 0.0f});
    // The half turn about y mirrors the child boxes: their local x of 10 lands at world x 30,
    // facing the fighter at -40, whose own boxes are at -30.
    if (f == 1) fighter.transform().setEulerAngles({0, 180, 0});
    fighter.addComponent<Hits>();
    // The scene has no ground, so gravity is off; drag keeps the repeated pushes from building up
    // speed without limit.
    fighters.push_back(&fighter.addComponent<Rigidbody2D>(
        Rigidbody2DDef{.gravityScale = 0.0f, .drag = 10.0f, .freezeRotation = true}));
    fighter.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {12, 30}, .isTrigger = true});
    for (int h = 0; h < 3; ++h) {
      GameObject& box = scene.createObject("hitBox" + std::to_string(h), &fighter);
      // Local heights are -5, 1 and 7, a spacing equal to the box height, so the three boxes stack
      // edge to edge.
      box.transform().setLocalPosition({10.0f, -5.0f + 6.0f * static_cast<float>(h), 0.0f});
      box.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {6, 6}, .isTrigger = true});
    }
  }
  std::vector<Transform*> blasts;
  for (int b = 0; b < 14; ++b) {
    GameObject& blast = scene.createObject("blast" + std::to_string(b));
    // The blasts start from x = -120 to 101, spread over three rows at y = -105, -97 and -89.
    blast.transform().setPosition({-120.0f + 17.0f * static_cast<float>(b), -105.0f + static_cast<float>(b % 3) * 8, 0});
    blast.addComponent<Hits>();
    blast.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 4, .isTrigger = true});
    blasts.push_back(&blast.transform());
  }
  PhysicsWorld& world = scene.extension<PhysicsWorld>();
  // Overlaps present at the start are handled before timing, so the first measured step does not
  // carry them.
  world.step(TimeState::kFixedDeltaTime);
  world.deliverContacts();

  int step = 0;
  for (auto _ : state) {
    // The fighters are pushed towards each other in steps 0 to 49, apart in 50 to 99, and so on.
    const float push = (step / 50) % 2 == 0 ? 300.0f : -300.0f;
    fighters[0]->addForce({push, 0});
    fighters[1]->addForce({-push, 0});
    for (Transform* blast : blasts) {
      Vec3 p = blast->position();
      // After its first wrap a blast repeats every 82 steps: 81 moves take it from -121 to 122,
      // and the next sends it back.
      p.x = p.x > 121.0f ? -121.0f : p.x + 3.0f;  // 150 units/s
      blast->setPosition(p);
    }
    // The world is stepped directly instead of through the engine, so the time covers physics,
    // contact callbacks and the moves above, with no drawing.
    world.step(TimeState::kFixedDeltaTime);
    world.deliverContacts();
    ++step;
  }
  int events = 0;
  // Objects without a counter, such as the hit boxes, are skipped.
  for (const auto& o : scene.objects())
    if (Hits* h = o->getComponent<Hits>()) events += h->count;
  // The lower bound of 1 avoids dividing by zero if the loop never ran.
  state.counters["events/step"] = static_cast<double>(events) / std::max(step, 1);
}
BENCHMARK(BM_PhysicsStepTwoBodiesTwentySensors)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
