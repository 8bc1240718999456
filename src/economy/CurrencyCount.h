// The currency bars' count animation, shared by the store, the shop and the lucky
// spin: for half a second after a change a balance shows the rounded-down
// interpolation from its previous value to its current one, then the exact value.
#pragma once

#include <cstdint>

namespace tempest {

struct CurrencyCount {
  static constexpr double kDuration = 0.5;

  // The balance shown `elapsed` seconds after it changed from `from` to `to`.
  static std::int64_t shown(std::int64_t from, std::int64_t to, double elapsed);
};

}  // namespace tempest
