/*
 * Advances an effect's age in scaled time and hashes its object's id into repeatable noise.
 */
#include "look/EffectRenderer.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"

namespace tempest::look {

void EffectRenderer::Update() {
  age_ += static_cast<float>(Time::deltaTime());
  // Age grows first, so the object is destroyed in the same update its lifetime runs out.
  if (destroyWhenDone && done() && !gameObject().isDestroying()) destroy(gameObject());
}

std::uint32_t EffectRenderer::seed() const {
  // Counted within the engine, so an effect looks the same in every run.
  const std::uint64_t id = Engine::exists() ? Engine::current().localId(gameObject()) : gameObject().instanceId();
  return static_cast<std::uint32_t>(id ^ (id >> 32)) * 2654435761u;
}

float hash01(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  // Twenty-four bits fit a float exactly, so the largest result is 16777215 / 16777216, still
  // below 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

}  // namespace tempest::look
