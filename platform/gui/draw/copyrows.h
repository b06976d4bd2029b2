// Whole-row loops for the copies effects and pictures make most: into 32-bit pixel maps, without
// a mask, in srcCopy or blend, from 32-bit or 8-bit sources, scaled or not.
#pragma once

#include "platform/core/draw/pixmap.h"
#include "platform/core/mactypes.h"

// One span of a destination row and where its pixels come from.
struct RowSpan {
  UInt8* dst;          // the first destination pixel of the span
  const UInt8* src;    // the source row
  const int* columns;  // the source column of each destination pixel of the span
  int count;           // pixels in the span
  int srcLeft;         // the source row's first column
  int srcRight;        // one past its last column
};

// How the source's values become destination values and how they meet the destination.
struct RowTransfer {
  int srcDepth;          // 8 or 32
  const UInt32* table;   // 8-bit sources: the destination value of each source value
  bool blend;            // blend by `weight`, else srcCopy
  UInt32 weight[3];      // the op colour's red, green and blue, 0..65535
};

// Whether a copy of this kind runs through CopyRowSpan.
bool RowCopyApplies(int srcDepth, int dstDepth, bool identity, bool hasTable, bool masked, bool straight,
                    bool blend);

// Copies one span. Columns outside the source row leave their destination pixels alone.
void CopyRowSpan(const RowSpan& span, const RowTransfer& transfer);
