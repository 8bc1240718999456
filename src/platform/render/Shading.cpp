/*
 * Turns paints and textures into premultiplied ARGB pixels and blends them into a surface, one
 * horizontal span at a time. A SpanShader is first set up with setPaint() or setTexture(), which
 * fix the kind, the blend mode and, except for solid colours, a map from pixel space; shade() then
 * evaluates that map at pixel centres. Gradient colours come from RampCache tables that the shader
 * only points to, so those must stay unchanged until shading is done. The SSE2 and scalar loops
 * round alike, so a pixel's result doesn't depend on which one handled it.
 */
#include "platform/render/Shading.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tempest::shading {

// The colour factors carry the alpha too, so a premultiplied texel stays premultiplied after
// apply(). White at opacity 0.5 gives 128 for all four: 0.5 * 255 + 0.5.
Tint Tint::of(Color c, float opacity) {
  const float a = std::clamp(c.a * opacity, 0.0f, 1.0f);
  const auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {q(a), q(c.r * a), q(c.g * a), q(c.b * a)};
}

std::uint32_t Tint::apply(std::uint32_t p) const {
  const auto m = [](std::uint32_t v, std::uint32_t k) {
    // Rounded division by 255 without a divide: 200 * 128 + 128 = 25728, plus 100 and shifted by 8
    // gives 100, where the true quotient is 100.39.
    const std::uint32_t t = v * k + 128;
    return (t + (t >> 8)) >> 8;
  };
  return m(p >> 24, a) << 24 | m((p >> 16) & 0xff, r) << 16 | m((p >> 8) & 0xff, g) << 8 | m(p & 0xff, b);
}

// In normal mode `src` must be premultiplied: with no channel above alpha, src plus the
// destination times (255 - alpha) / 255 stays within 255, and nothing carries into the next
// channel.
void blendSpan(std::uint32_t* dst, int length, std::uint32_t src, BlendMode mode) {
  if (mode == BlendMode::additive) {
    for (int i = 0; i < length; ++i) dst[i] = addSaturated(dst[i], src);
    return;
  }
  const std::uint32_t alpha = src >> 24;
  if (alpha == 255) {
    std::fill(dst, dst + length, src);
    return;
  }
  if (alpha == 0 && src == 0) return;
  const std::uint32_t inverse = 255u - alpha;
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time in 16-bit lanes; the same rounding as scale().
  const __m128i zero = _mm_setzero_si128();
  const __m128i inv16 = _mm_set1_epi16(static_cast<short>(inverse));
  const __m128i half = _mm_set1_epi16(128);
  const __m128i source = _mm_set1_epi32(static_cast<int>(src));
  for (; i + 4 <= length; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    // The largest lane value, 255 * 255 + 128 = 65153, fits 16 unsigned bits, even after its own
    // high byte is added; hence the logical shifts below.
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv16), half);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv16), half);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), source));
  }
#endif
  for (; i < length; ++i) dst[i] = src + scale(dst[i], inverse);
}

#if defined(__SSE2__)
namespace {
// Four premultiplied pixels of `s` over four of `d`, rounded exactly as scale().
inline __m128i over4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  // Copies each pixel's alpha into both 16-bit halves of its 32-bit lane; the unpacks below double
  // that to four, one factor per channel, in step with the widened destination pixels.
  __m128i alpha = _mm_srli_epi32(s, 24);
  alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
  const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  const __m128i half = _mm_set1_epi16(128);
  __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(inv, inv)), half);
  __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(inv, inv)), half);
  lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
  hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
  return _mm_add_epi8(_mm_packus_epi16(lo, hi), s);
}
}  // namespace
#endif

void blendPixels(std::uint32_t* dst, const std::uint32_t* src, int length, BlendMode mode) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= length; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i r = mode == BlendMode::additive ? _mm_adds_epu8(d, s) : over4(d, s);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
  }
#endif
  for (; i < length; ++i) dst[i] = mode == BlendMode::additive ? addSaturated(dst[i], src[i]) : over(dst[i], src[i]);
}

// Folds opacity into the solid colour or the gradient table, so shade() has just the coverage left
// to apply. Without `hold`, a later get() on the same cache may overwrite the table this shader
// points to.
void SpanShader::setPaint(const Paint& paint, const Affine2& pixelToLocal, float opacity, RampCache& ramps,
                          bool hold) {
  mode_ = paint.blend;
  texture_ = nullptr;
  ramp_ = nullptr;
  if (paint.kind == Paint::Kind::solid) {
    kind_ = Kind::solid;
    solid_ = paint.color.withAlpha(paint.color.a * opacity).premultiplied();
    return;
  }
  ramp_ = &ramps.get(paint, opacity, paint.kind == Paint::Kind::radial, hold);
  if (paint.kind == Paint::Kind::linear) {
    kind_ = Kind::linear;
    const Vec2 axis = paint.to - paint.from;
    // The floor keeps coincident ends from dividing by zero; the axis is then zero and the whole
    // span gets offset 0.
    const float len2 = std::max(glm::dot(axis, axis), 1e-12f);
    // offset = dot(local - from, axis) / |axis|²
    const Affine2 toGradient{axis.x / len2, 0, axis.y / len2, 0, -glm::dot(paint.from, axis) / len2, 0};
    // From (1, 0) to (5, 0) the factors are a = 4 / 16 and tx = -4 / 16, so local x = 3 lands on
    // 0.75 - 0.25 = 0.5.
    map_ = toGradient * pixelToLocal;
  } else {
    kind_ = Kind::radial;
    const Vec2 r{std::max(std::fabs(paint.radius.x), 1e-6f), std::max(std::fabs(paint.radius.y), 1e-6f)};
    // Moves the centre to the origin and the rim to distance 1, so u² + v² is the squared offset
    // shade() looks up.
    const Affine2 toUnit{1 / r.x, 0, 0, 1 / r.y, -paint.center.x / r.x, -paint.center.y / r.y};
    map_ = toUnit * pixelToLocal;
  }
}

namespace {
std::uint32_t lookupIn(const Ramp& ramp, float t) {
  const int i = static_cast<int>(std::clamp(t, 0.0f, 1.0f) * 255.0f + 0.5f);
  return ramp.lut[static_cast<std::size_t>(i)];
}
}  // namespace

RampCache::Slot& RampCache::freeSlot() {
  // Round robin over the first kSlots; a held slot is skipped, and when all are
  // held a new slot is added.
  const std::size_t base = std::min(slots_.size(), kSlots);
  for (std::size_t tried = 0; tried < base; ++tried) {
    Slot& s = *slots_[next_ % base];
    next_ = (next_ + 1) % base;
    if (!s.held) return s;
  }
  for (std::size_t i = base; i < slots_.size(); ++i)
    if (!slots_[i]->held) return *slots_[i];
  // Slots sit behind unique_ptr, so growing the vector moves no table and earlier references from
  // get() stay valid.
  slots_.push_back(std::make_unique<Slot>());
  return *slots_.back();
}

const Ramp& RampCache::get(const Paint& paint, float opacity, bool squared, bool hold) {
  // Without stops the paint's own colour fills the table: not worth a key.
  const bool cacheable = paint.stopCount > 0;
  const auto stopBytes = sizeof(GradientStop) * static_cast<std::size_t>(std::max(0, paint.stopCount));
  if (cacheable)
    for (auto& slot : slots_) {
      Slot& r = *slot;
      // Compares only the stops in use and the exact bits of the opacity. A table built for a
      // linear paint lacks the squared part and can't serve a radial one, while the reverse works.
      if (r.stopCount != paint.stopCount || std::memcmp(&r.opacity, &opacity, sizeof opacity) != 0 ||
          std::memcmp(r.stops.data(), paint.stops.data(), stopBytes) != 0 || (squared && !r.hasSquared))
        continue;
      r.held = r.held || hold;
      return r.ramp;
    }
  Slot& slot = freeSlot();
  Ramp& ramp = slot.ramp;
  for (int i = 0; i < 256; ++i) {
    const Color c = paint.colorAt(static_cast<float>(i) / 255.0f);
    ramp.lut[static_cast<std::size_t>(i)] = c.withAlpha(c.a * opacity).premultiplied();
  }
  if (squared) {
    // Indexed by the squared offset, so no square root per pixel.
    for (std::size_t i = 0; i < ramp.lutSquared.size(); ++i)
      ramp.lutSquared[i] = lookupIn(ramp, std::sqrt(static_cast<float>(i) / static_cast<float>(ramp.lutSquared.size() - 1)));
  }
  slot.stops = paint.stops;
  // -1 equals no positive stop count, so a table without stops is never matched later.
  slot.stopCount = cacheable ? paint.stopCount : -1;
  slot.opacity = opacity;
  slot.hasSquared = squared;
  slot.held = hold;
  return ramp;
}

// Call once pending drawing is finished: held tables may be overwritten afterwards, and slots past
// the first 32 are destroyed along with their tables.
void RampCache::release() {
  for (auto& s : slots_) s->held = false;
  // A frame with many gradients grew the cache; give the extra back.
  if (slots_.size() > 4 * kSlots) slots_.resize(4 * kSlots);
}

void SpanShader::setTexture(const Surface& texture, const Affine2& pixelToTexel, Tint tint, BlendMode mode,
                            bool smooth) {
  kind_ = Kind::texture;
  ramp_ = nullptr;
  texture_ = &texture;
  map_ = pixelToTexel;
  tint_ = tint;
  mode_ = mode;
  smooth_ = smooth;
}

std::uint32_t SpanShader::lookup(float t) const { return lookupIn(*ramp_, t); }

// Needs a texture with at least one texel each way, since the clamps run to w - 1 and h - 1.
// Coordinates outside repeat the edge texels.
std::uint32_t SpanShader::sample(float u, float v) const {
  const Surface& tex = *texture_;
  const int w = tex.width(), h = tex.height();
  if (!smooth_) {
    const int x = std::clamp(static_cast<int>(std::floor(u)), 0, w - 1);
    const int y = std::clamp(static_cast<int>(std::floor(v)), 0, h - 1);
    return tex.pixel(x, y);
  }
  // Texel centres lie at half units: u = 2.5 gives 2 with weight 0, while u = 3 gives 2.5 and
  // mixes texels 2 and 3 by 127 and 128.
  const float fu = std::clamp(u - 0.5f, 0.0f, static_cast<float>(w - 1));
  const float fv = std::clamp(v - 0.5f, 0.0f, static_cast<float>(h - 1));
  const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
  const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
  const auto wx = static_cast<std::uint32_t>((fu - static_cast<float>(x0)) * 255.0f + 0.5f);
  const auto wy = static_cast<std::uint32_t>((fv - static_cast<float>(y0)) * 255.0f + 0.5f);
  const auto mix = [](std::uint32_t p, std::uint32_t q, std::uint32_t k) {
    return scale(p, 255u - k) + scale(q, k);
  };
  const std::uint32_t top = mix(tex.pixel(x0, y0), tex.pixel(x1, y0), wx);
  const std::uint32_t bottom = mix(tex.pixel(x0, y1), tex.pixel(x1, y1), wx);
  return mix(top, bottom, wy);
}

// Builds the span in stack buffers of 64 pixels, thins them by the coverage, then blends. `source`
// gets the index from the start of the span, not of the chunk, so gradients run on across chunks.
template <BlendMode Mode, class Source>
inline void SpanShader::run(std::uint32_t* dst, int length, int coverage, Source&& source) const {
  const auto k = static_cast<std::uint32_t>(coverage);
  constexpr int kChunk = 64;
  std::uint32_t buffer[kChunk];
  for (int start = 0; start < length; start += kChunk) {
    const int n = std::min(kChunk, length - start);
    for (int i = 0; i < n; ++i) buffer[i] = source(start + i);
    if (k < 255)
      for (int i = 0; i < n; ++i) buffer[i] = scale(buffer[i], k);
    blendPixels(dst + start, buffer, n, Mode);
  }
}

// The span has to lie inside the target, as no clipping happens here; `coverage` runs from 0 to
// 255.
void SpanShader::shade(Surface& target, int y, int x, int length, int coverage) const {
  std::uint32_t* dst = target.row(y) + x;
  const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
  const auto dispatch = [&](auto&& source) {
    if (mode_ == BlendMode::additive) run<BlendMode::additive>(dst, length, coverage, source);
    else run<BlendMode::normal>(dst, length, coverage, source);
  };
  switch (kind_) {
    case Kind::solid: {
      const std::uint32_t src = coverage >= 255 ? solid_ : scale(solid_, static_cast<std::uint32_t>(coverage));
      blendSpan(dst, length, src, mode_);
      return;
    }
    case Kind::linear: {
      const float t0 = map_.a * px + map_.c * py + map_.tx, dt = map_.a;
      if (dt == 0.0f) {
        // Constant along the row (a vertical gradient: backgrounds, skies): one colour
        // for the span, blended as a solid one (the same rounding).
        const std::uint32_t src = lookup(t0);
        blendSpan(dst, length, coverage >= 255 ? src : scale(src, static_cast<std::uint32_t>(coverage)), mode_);
        return;
      }
      dispatch([&](int i) { return lookup(t0 + dt * static_cast<float>(i)); });
      return;
    }
    case Kind::radial: {
      const float u0 = map_.a * px + map_.c * py + map_.tx, v0 = map_.b * px + map_.d * py + map_.ty;
      const float du = map_.a, dv = map_.b;
      constexpr float kLast = static_cast<float>(std::tuple_size_v<decltype(Ramp::lutSquared)> - 1);
      const std::uint32_t* lutSquared = ramp_->lutSquared.data();
      dispatch([&](int i) {
        const float u = u0 + du * static_cast<float>(i), v = v0 + dv * static_cast<float>(i);
        // Beyond the rim the last colour holds; at half the radius t2 is 0.25 and the index 256.
        const float t2 = std::min(u * u + v * v, 1.0f);
        return lutSquared[static_cast<std::size_t>(t2 * kLast + 0.5f)];
      });
      return;
    }
    case Kind::texture: {
      const float u0 = map_.a * px + map_.c * py + map_.tx, v0 = map_.b * px + map_.d * py + map_.ty;
      const float du = map_.a, dv = map_.b;
      const bool white = tint_.isWhite();
      dispatch([&](int i) {
        const std::uint32_t s = sample(u0 + du * static_cast<float>(i), v0 + dv * static_cast<float>(i));
        return white || s == 0 ? s : tint_.apply(s);
      });
      return;
    }
  }
}

}  // namespace tempest::shading
