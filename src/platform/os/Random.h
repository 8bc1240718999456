// The game's one source of randomness, seedable so that fights replay exactly.
//
// The generator (xoshiro256**) and the range reductions are our own, so a seed gives
// the same numbers on every compiler and platform.
#pragma once

#include <array>
#include <cstdint>

namespace tempest {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  std::uint64_t next();
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Uniform real in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  // Uniform real in [0, 1).
  double value();

 private:
  std::uint64_t seed_ = 0;
  std::array<std::uint64_t, 4> s_{};
};

}  // namespace tempest
