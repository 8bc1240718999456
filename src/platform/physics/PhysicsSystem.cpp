#include "platform/physics/PhysicsSystem.h"

#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace tempest {

void PhysicsSystem::fixedStep(double dtSec) {
  std::vector<PhysicsWorld*> worlds;
  for (Scene* scene : engine_->scenes().loadedScenes())
    if (PhysicsWorld* world = scene->findExtension<PhysicsWorld>()) worlds.push_back(world);
  for (PhysicsWorld* world : worlds) world->step(dtSec);
  // Scenes are swapped only at the end of a frame: the worlds outlive the delivery.
  for (PhysicsWorld* world : worlds) world->deliverContacts();
}

PhysicsSystem& installPhysics(EngineContext& engine) {
  if (PhysicsSystem* existing = engine.system<PhysicsSystem>()) return *existing;
  return engine.addSystem<PhysicsSystem>(engine);
}

}  // namespace tempest
