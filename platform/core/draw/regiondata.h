// Band form of regions used inside the drawing layer: rows grouped into bands of equal spans.
//
// A region is a list of bands ordered top to bottom, not overlapping; each band covers rows
// [top, bottom) and holds sorted, disjoint, non-touching spans [x0, x1) as a flat list
// x0, x1, x0, x1... Adjacent bands with equal spans are merged, and no band is empty, so two
// equal point sets have equal band lists.
#pragma once

#include "platform/core/draw/qdtypes.h"

#include <vector>

struct RegionBand {
  int top;
  int bottom;
  std::vector<int> xs;
  bool operator==(const RegionBand&) const = default;
};
using RegionData = std::vector<RegionBand>;

enum class RegionOp { unite, intersect, subtract, exclusive };

RegionData RegionOfRect(const Rect& r);
RegionData CombineRegionData(const RegionData& a, const RegionData& b, RegionOp op);
RegionData OffsetRegionData(const RegionData& data, int dh, int dv);
Rect BoundsOfRegionData(const RegionData& data);
// Whether every pixel of r (not empty) is in the region.
bool RegionDataHoldsRect(const RegionData& data, const Rect& r);

// Reads and writes the band form of a region handle. Writing resizes the handle; it returns
// false (the region left as it was) when memory is short.
RegionData ReadRegionData(RgnHandle rgn);
bool WriteRegionData(RgnHandle rgn, const RegionData& data);

// Collects spans row by row (in any order) and turns them into bands.
class RowSpans {
 public:
  void add(int row, int x0, int x1);
  RegionData bands() const;

 private:
  struct Span {
    int row, x0, x1;
  };
  std::vector<Span> spans_;
};
