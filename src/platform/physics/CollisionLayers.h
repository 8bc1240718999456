// Which collision layers meet: per-scene data of the physics world.
//
// An object's layer is GameObject::layer() (0..31). Two colliders can touch (solid
// collision or trigger contact) only when their layers meet. By default every layer
// meets every layer; a scene turns pairs off while it is built, e.g.
//   scene.extension<PhysicsWorld>().layers().ignore(kLayerEffects, kLayerEffects);
// Changes made later take effect at the next physics step. A layer outside 0..31
// meets nothing.
#pragma once

#include <array>
#include <cstdint>

namespace tempest {

class CollisionLayers {
 public:
  static constexpr int kCount = 32;

  CollisionLayers() { masks_.fill(~0u); }

  bool meet(int a, int b) const {
    if (!valid(a) || !valid(b)) return false;
    return (masks_[static_cast<std::size_t>(a)] >> b) & 1u;
  }
  // Symmetric: a with b and b with a. Out-of-range layers are ignored.
  void setMeet(int a, int b, bool meet);
  void ignore(int a, int b) { setMeet(a, b, false); }
  // Every layer meets every layer again.
  void reset();

  // Changes on every edit, so the world can tell when to re-filter.
  std::uint64_t version() const { return version_; }

  static bool valid(int layer) { return layer >= 0 && layer < kCount; }

 private:
  std::array<std::uint32_t, kCount> masks_{};
  std::uint64_t version_ = 0;
};

}  // namespace tempest
