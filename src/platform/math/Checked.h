// Conversions of numbers that may come from outside (a replay, a script, a stick, a
// saved file) into integers: defined for every input, NaN and infinities included,
// where a plain cast of an out-of-range real is undefined behaviour.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

namespace tempest {

// `v` truncated toward zero and clamped into I; NaN gives 0. For signed I the range
// is symmetric (-max..max), so the result can always be negated.
template <class I>
constexpr I saturatingInteger(double v) {
  static_assert(std::is_integral_v<I>);
  using Limits = std::numeric_limits<I>;
  if (std::isnan(v)) return 0;
  const double lowest = std::is_signed_v<I> ? -static_cast<double>(Limits::max()) : 0.0;
  // The largest doubles below max + 1 (max itself may round up when I is 64 bits).
  if (v <= lowest) return std::is_signed_v<I> ? static_cast<I>(-Limits::max()) : 0;
  if (v >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<I>(v);
}

// `v` as an I when it is a whole number I can hold, else nothing.
template <class I>
constexpr std::optional<I> exactInteger(double v) {
  static_assert(std::is_integral_v<I>);
  using Limits = std::numeric_limits<I>;
  if (!std::isfinite(v) || std::trunc(v) != v) return std::nullopt;
  // Compared in double: ±2^63 and 2^64 bound what converts at all.
  if (v < static_cast<double>(Limits::min()) || v >= 2.0 * (static_cast<double>(Limits::max() / 2 + 1)))
    return std::nullopt;
  return static_cast<I>(v);
}

}  // namespace tempest
