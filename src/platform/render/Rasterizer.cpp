#include "platform/render/Rasterizer.h"

#include <cmath>

namespace tempest {

void Rasterizer::reset(IRect clip) {
  for (int y = minRow_; y <= maxRow_; ++y) rows_[static_cast<std::size_t>(y - clip_.y)].clear();
  clip_ = clip;
  if (rows_.size() < static_cast<std::size_t>(std::max(0, clip.h))) rows_.resize(static_cast<std::size_t>(clip.h));
  minRow_ = clip.bottom();
  maxRow_ = clip.y - 1;
}

void Rasterizer::addContour(const Vec2* points, int count) {
  if (count < 3) return;
  for (int i = 0; i < count; ++i) addEdge(points[i], points[i + 1 == count ? 0 : i + 1]);
}

void Rasterizer::addEdge(Vec2 a, Vec2 b) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
  if (a.y == b.y || clip_.empty()) return;
  // Wholly above or below the clip's rows (with a row to spare for rounding in the
  // cuts below): nothing to add. Bands of a frame skip most edges here.
  if (std::max(a.y, b.y) < static_cast<float>(clip_.y) - 1 || std::min(a.y, b.y) > static_cast<float>(clip_.bottom()) + 1)
    return;
  // Outside the clip on the left or right, an edge still decides the winding of the
  // pixels inside: replace those parts by vertical edges just outside the clip.
  const float left = static_cast<float>(clip_.x) - 0.5f, right = static_cast<float>(clip_.right()) + 0.5f;
  float cuts[2];
  int cutCount = 0;
  const float dx = b.x - a.x;
  if (dx != 0) {
    for (float bound : {left, right}) {
      const float t = (bound - a.x) / dx;
      if (t > 0 && t < 1) cuts[cutCount++] = t;
    }
    if (cutCount == 2 && cuts[0] > cuts[1]) std::swap(cuts[0], cuts[1]);
  }
  float t0 = 0;
  Vec2 p0 = a;
  for (int i = 0; i <= cutCount; ++i) {
    const float t1 = i < cutCount ? cuts[i] : 1.0f;
    Vec2 p1 = i < cutCount ? a + (b - a) * t1 : b;
    const float midX = a.x + dx * (t0 + t1) * 0.5f;
    Vec2 q0 = p0, q1 = p1;
    if (midX < left) q0.x = q1.x = left;
    else if (midX > right) q0.x = q1.x = right;
    else {
      q0.x = std::clamp(q0.x, left, right);
      q1.x = std::clamp(q1.x, left, right);
    }
    clippedEdge(q0, q1);
    p0 = p1;
    t0 = t1;
  }
}

void Rasterizer::clippedEdge(Vec2 a, Vec2 b) {
  if (a.y == b.y) return;
  const float dir = a.y < b.y ? 1.0f : -1.0f;
  if (a.y > b.y) std::swap(a, b);
  const float dxdy = (b.x - a.x) / (b.y - a.y);
  const int firstRow = std::max(static_cast<int>(std::floor(a.y)), clip_.y);
  const int endRow = std::min(static_cast<int>(std::ceil(b.y)), clip_.bottom());
  if (firstRow >= endRow) return;
  // Rows the sweep visits (a row left without cells is skipped there).
  minRow_ = std::min(minRow_, firstRow);
  maxRow_ = std::max(maxRow_, endRow - 1);
  for (int row = firstRow; row < endRow; ++row) {
    const float y0 = std::max(a.y, static_cast<float>(row));
    const float y1 = std::min(b.y, static_cast<float>(row + 1));
    if (y1 <= y0) continue;
    addRowSegment(row, a.x + (y0 - a.y) * dxdy, a.x + (y1 - a.y) * dxdy, (y1 - y0) * dir);
  }
}

namespace {
// floor() for x > -1, which clipped x always is (the clip starts at 0 or more).
inline int floorAbove(float x) { return static_cast<int>(x + 1.0f) - 1; }
}  // namespace

// One straight piece inside one row, from x0 to x1, adding `winding` (signed height).
void Rasterizer::addRowSegment(int row, float x0, float x1, float winding) {
  std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row - clip_.y)];
  const float lo = std::min(x0, x1), hi = std::max(x0, x1);
  const int firstColumn = floorAbove(lo);
  const int lastColumn = floorAbove(hi);
  if (firstColumn == lastColumn || hi - lo < 1e-6f) {
    const int column = floorAbove((lo + hi) * 0.5f);
    const float fx = (lo + hi) * 0.5f - static_cast<float>(column);
    addCell(cells, column, winding, winding * (1.0f - fx));
    return;
  }
  const float perUnit = winding / (hi - lo);
  // Walk in the direction of travel so consecutive cells merge with the last one.
  const bool rightward = x1 >= x0;
  for (int k = 0; k <= lastColumn - firstColumn; ++k) {
    const int column = rightward ? firstColumn + k : lastColumn - k;
    const float c = static_cast<float>(column);
    const float px0 = std::max(lo, c), px1 = std::min(hi, c + 1.0f);
    if (px1 <= px0) continue;
    const float w = perUnit * (px1 - px0);
    const float fx = (px0 + px1) * 0.5f - c;
    addCell(cells, column, w, w * (1.0f - fx));
  }
}

}  // namespace tempest

namespace tempest {

void Rasterizer::sortRow(std::vector<Cell>& row) {
  // Rows often come in order already, or reversed (an edge walked leftwards across a
  // flat top). With every x distinct, any sort gives this same order.
  const std::size_t n = row.size();
  if (n < 2) return;
  std::size_t up = 1;
  while (up < n && row[up - 1].x < row[up].x) ++up;
  if (up == n) return;
  if (up == 1) {
    std::size_t down = 1;
    while (down < n && row[down - 1].x > row[down].x) ++down;
    if (down == n) {
      std::reverse(row.begin(), row.end());
      return;
    }
  }
  if (row.size() > 12) {
    std::sort(row.begin(), row.end(), [](const Cell& a, const Cell& b) { return a.x < b.x; });
    return;
  }
  for (std::size_t i = 1; i < row.size(); ++i) {
    const Cell c = row[i];
    std::size_t j = i;
    for (; j > 0 && row[j - 1].x > c.x; --j) row[j] = row[j - 1];
    row[j] = c;
  }
}

}  // namespace tempest
