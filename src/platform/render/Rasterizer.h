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
  bool hasCells() const { return maxRow_ >= minRow_; }

  // Calls sink(y, x, length, coverage 1..255) for every run of equal coverage, rows
  // top to bottom, each row left to right.
  template <class Sink>
  void sweep(Sink&& sink);

 private:
  struct Cell {
    int x;
    float cover;  // winding added to every pixel right of this one
    float area;   // winding added to this pixel
  };
  void addRowSegment(int row, float x0, float x1, float winding);
  static void addCell(std::vector<Cell>& r, int column, float cover, float area) {
    if (!r.empty() && r.back().x == column) {
      r.back().cover += cover;
      r.back().area += area;
      return;
    }
    r.push_back({column, cover, area});
  }
  void clippedEdge(Vec2 a, Vec2 b);
  static int coverageOf(float winding) {
    const float w = winding < 0 ? -winding : winding;
    return w >= 1.0f ? 255 : static_cast<int>(w * 255.0f + 0.5f);
  }
  static void sortRow(std::vector<Cell>& row);

  IRect clip_;
  // Cells by row (index: row − clip.y); rows keep their storage between shapes.
  std::vector<std::vector<Cell>> rows_;
  int minRow_ = 1, maxRow_ = 0;
};

template <class Sink>
void Rasterizer::sweep(Sink&& sink) {
  const int clipLeft = clip_.x, clipRight = clip_.right();
  for (int y = minRow_; y <= maxRow_; ++y) {
    std::vector<Cell>& cells = rows_[static_cast<std::size_t>(y - clip_.y)];
    if (cells.empty()) continue;
    sortRow(cells);
    float winding = 0;
    std::size_t i = 0;
    while (i < cells.size()) {
      const int x = cells[i].x;
      float area = 0, cover = 0;
      while (i < cells.size() && cells[i].x == x) {
        area += cells[i].area;
        cover += cells[i].cover;
        ++i;
      }
      if (x >= clipLeft && x < clipRight) {
        const int c = coverageOf(winding + area);
        if (c > 0) sink(y, x, 1, c);
      }
      winding += cover;
      const int nextX = i < cells.size() ? cells[i].x : clipRight;
      const int spanStart = std::max(x + 1, clipLeft), spanEnd = std::min(nextX, clipRight);
      if (spanEnd > spanStart) {
        const int c = coverageOf(winding);
        if (c > 0) sink(y, spanStart, spanEnd - spanStart, c);
      }
    }
  }
}

}  // namespace tempest
