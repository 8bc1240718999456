#include "platform/render/Rasterizer.h"

#include <cmath>

namespace tempest {

void Rasterizer::reset(IRect clip) {
  clip_ = clip;
  cells_.clear();
}

void Rasterizer::addContour(const Vec2* points, int count) {
  if (count < 3) return;
  for (int i = 0; i < count; ++i) addEdge(points[i], points[i + 1 == count ? 0 : i + 1]);
}

int Rasterizer::coverageOf(float winding) {
  const float w = std::fabs(winding);
  return w >= 1.0f ? 255 : static_cast<int>(w * 255.0f + 0.5f);
}

void Rasterizer::addCell(int row, int column, float cover, float area) {
  const std::int64_t key = static_cast<std::int64_t>(row) << 32 | (column + kBias);
  if (!cells_.empty() && cells_.back().key == key) {
    cells_.back().cover += cover;
    cells_.back().area += area;
    return;
  }
  cells_.push_back({key, cover, area});
}

void Rasterizer::addEdge(Vec2 a, Vec2 b) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
  if (a.y == b.y || clip_.empty()) return;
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
  for (int row = firstRow; row < endRow; ++row) {
    const float y0 = std::max(a.y, static_cast<float>(row));
    const float y1 = std::min(b.y, static_cast<float>(row + 1));
    if (y1 <= y0) continue;
    addRowSegment(row, a.x + (y0 - a.y) * dxdy, a.x + (y1 - a.y) * dxdy, (y1 - y0) * dir);
  }
}

// One straight piece inside one row, from x0 to x1, adding `winding` (signed height).
void Rasterizer::addRowSegment(int row, float x0, float x1, float winding) {
  const float lo = std::min(x0, x1), hi = std::max(x0, x1);
  const int firstColumn = static_cast<int>(std::floor(lo));
  const int lastColumn = static_cast<int>(std::floor(hi));
  if (firstColumn == lastColumn || hi - lo < 1e-6f) {
    const int column = static_cast<int>(std::floor((lo + hi) * 0.5f));
    const float fx = (lo + hi) * 0.5f - static_cast<float>(column);
    addCell(row, column, winding, winding * (1.0f - fx));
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
    addCell(row, column, w, w * (1.0f - fx));
  }
}

}  // namespace tempest

namespace tempest {

void Rasterizer::sortCells() {
  if (cells_.size() < 2) return;
  int minRow = static_cast<int>(cells_[0].key >> 32), maxRow = minRow;
  for (const Cell& c : cells_) {
    const int row = static_cast<int>(c.key >> 32);
    minRow = std::min(minRow, row);
    maxRow = std::max(maxRow, row);
  }
  const int rows = maxRow - minRow + 1;
  rowStarts_.assign(static_cast<std::size_t>(rows) + 1, 0);
  for (const Cell& c : cells_) ++rowStarts_[static_cast<std::size_t>((c.key >> 32) - minRow) + 1];
  for (int r = 0; r < rows; ++r) rowStarts_[static_cast<std::size_t>(r) + 1] += rowStarts_[static_cast<std::size_t>(r)];
  sorted_.resize(cells_.size());
  std::vector<int>& next = rowStarts_;
  for (const Cell& c : cells_) sorted_[static_cast<std::size_t>(next[static_cast<std::size_t>((c.key >> 32) - minRow)]++)] = c;
  // next[r] now holds the end of row r, which is the start of row r + 1.
  std::size_t begin = 0;
  for (int r = 0; r < rows; ++r) {
    const auto end = static_cast<std::size_t>(next[static_cast<std::size_t>(r)]);
    auto first = sorted_.begin() + static_cast<std::ptrdiff_t>(begin), last = sorted_.begin() + static_cast<std::ptrdiff_t>(end);
    if (end - begin <= 16) {
      for (auto it = first + (first != last ? 1 : 0); it < last; ++it)
        for (auto j = it; j > first && (j - 1)->key > j->key; --j) std::iter_swap(j, j - 1);
    } else {
      std::sort(first, last, [](const Cell& l, const Cell& rr) { return l.key < rr.key; });
    }
    begin = end;
  }
  cells_.swap(sorted_);
}

}  // namespace tempest
