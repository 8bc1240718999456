/*
 * Produces a repeatable stream of 64-bit numbers from one seed and reduces it to integers and
 * reals. reseed() expands the seed into four state words, next() advances them, and the range and
 * value methods draw through next(), so the order of calls decides what each caller gets.
 */
#include "platform/os/Random.h"

namespace tempest {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
// k must lie between 1 and 63, since a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  // The four words come from four different counter values through a one-to-one mix, so at most
  // one can be zero. An all-zero state would yield zeros for ever.
  for (auto& word : s_) word = splitmix(x);
}

std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because the span can exceed an int. For a span of 10 the limit ends in 610, and
  // the six top values ending in 610 to 615 are redrawn.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling: no modulo bias.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r = next();
  while (r >= limit) r = next();
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

// The top 53 bits fill a double exactly, so the largest result is 1 - 2^-53.
double Random::value() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

float Random::range(float minInclusive, float maxInclusive) {
  // Dividing by 2^53 - 1 instead of 2^53 lets unit reach exactly 1, so the upper end can occur.
  const double unit = static_cast<double>(next() >> 11) / static_cast<double>((1ULL << 53) - 1);
  // In double, so a span wider than the largest float does not overflow; rounding
  // back to float could step just past an end, so clamp.
  const double lo = minInclusive, hi = maxInclusive;
  const float r = static_cast<float>(lo + (hi - lo) * unit);
  if (minInclusive <= maxInclusive) return r < minInclusive ? minInclusive : r > maxInclusive ? maxInclusive : r;
  // The ends were given in reverse order, so the clamp is reversed too.
  return r > minInclusive ? minInclusive : r < maxInclusive ? maxInclusive : r;
}

}  // namespace tempest
