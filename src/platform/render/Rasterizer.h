// Scan conversion of closed polygons with exact-area anti-aliasing.
//
// Edges are accumulated into cells (one per pixel an edge passes through), then each
// row is swept left to right: a cell's pixel gets the coverage of the edges inside it,
// and the pixels between cells get the constant coverage the edges to their left
// leave. Work is proportional to the outline's length plus the area filled.
//
// Winding: contours add up; coverage is |winding| clamped to 1, so overlapping parts
// of one shape with the same orientation merge, and a contour of opposite
// orientation cuts a hole.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Affine2.h"

namespace tempest {

class Rasterizer {
 public:
  // Starts a new shape; nothing outside `clip` (pixels) is ever produced.
  void reset(IRect clip);
  // One closed contour, in pixel coordinates (y down). Needs at least 3 points.
  void addContour(const Vec2* points, int count);
  void addEdge(Vec2 from, Vec2 to);
  bool hasCells() const { return !cells_.empty(); }

  // Calls sink(y, x, length, coverage 1..255) for every run of equal coverage, rows
  // top to bottom, each row left to right.
  template <class Sink>
  void sweep(Sink&& sink);

 private:
  struct Cell {
    std::int64_t key;  // row << 32 | column + bias: sorts by row, then column
    float cover;       // winding added to every pixel right of this one
    float area;        // winding added to this pixel
  };
  static constexpr std::int64_t kBias = 1 << 30;
  void addRowSegment(int row, float x0, float x1, float winding);
  void addCell(int row, int column, float cover, float area);
  void clippedEdge(Vec2 a, Vec2 b);
  static int coverageOf(float winding);
  // Orders cells by row, then column: a bucket pass by row, then each row by column.
  void sortCells();

  IRect clip_;
  std::vector<Cell> cells_;
  std::vector<Cell> sorted_;
  std::vector<int> rowStarts_;
};

template <class Sink>
void Rasterizer::sweep(Sink&& sink) {
  if (cells_.empty()) return;
  sortCells();
  const int clipLeft = clip_.x, clipRight = clip_.right();
  std::size_t i = 0;
  while (i < cells_.size()) {
    const std::int64_t rowKey = cells_[i].key >> 32;
    const int y = static_cast<int>(rowKey);
    float winding = 0;
    while (i < cells_.size() && (cells_[i].key >> 32) == rowKey) {
      const int x = static_cast<int>((cells_[i].key & 0xffffffff) - kBias);
      float area = 0, cover = 0;
      while (i < cells_.size() && cells_[i].key == (rowKey << 32 | (x + kBias))) {
        area += cells_[i].area;
        cover += cells_[i].cover;
        ++i;
      }
      if (x >= clipLeft && x < clipRight) {
        const int c = coverageOf(winding + area);
        if (c > 0) sink(y, x, 1, c);
      }
      winding += cover;
      const int nextX = (i < cells_.size() && (cells_[i].key >> 32) == rowKey)
                            ? static_cast<int>((cells_[i].key & 0xffffffff) - kBias)
                            : clipRight;
      const int spanStart = std::max(x + 1, clipLeft), spanEnd = std::min(nextX, clipRight);
      if (spanEnd > spanStart) {
        const int c = coverageOf(winding);
        if (c > 0) sink(y, spanStart, spanEnd - spanStart, c);
      }
    }
  }
}

}  // namespace tempest
