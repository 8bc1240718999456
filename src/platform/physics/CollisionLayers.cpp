/*
 * Edits the symmetric layer masks and raises the version on each accepted edit, even one that
 * changes no bit, so the world filters again.
 */
#include "platform/physics/CollisionLayers.h"

namespace tempest {

void CollisionLayers::setMeet(int a, int b, bool meet) {
  if (!valid(a) || !valid(b)) return;
  const auto ua = static_cast<std::size_t>(a);
  const auto ub = static_cast<std::size_t>(b);
  if (meet) {
    masks_[ua] |= 1u << b;
    masks_[ub] |= 1u << a;
  } else {
    masks_[ua] &= ~(1u << b);
    masks_[ub] &= ~(1u << a);
  }
  ++version_;
}

void CollisionLayers::reset() {
  masks_.fill(~0u);
  ++version_;
}

}  // namespace tempest
