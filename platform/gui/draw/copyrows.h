// Whole-row loops for the copies effects, pictures and text make most: into 32-bit pixel maps,
// without a mask, scaled or not: 32-bit and 8-bit sources in srcCopy or blend, 1-bit sources (text
// and icons) in the boolean modes.
#pragma once

#include "platform/core/draw/pixmap.h"
#include "platform/core/mactypes.h"
#include "platform/gui/draw/transfer.h"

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
  int srcDepth = 32;              // 1, 8 or 32
  const UInt32* table = nullptr;  // 8-bit sources: the destination value of each source value
  bool blend = false;             // 8 and 32 bits: blend by `weight`, else srcCopy
  UInt32 weight[3] = {};          // the op colour's red, green and blue, 0..65535
  InkRule ink[2];                 // 1 bit: what a clear and a set source bit do
};

// Copies one span. Columns outside the source row leave their destination pixels alone.
void CopyRowSpan(const RowSpan& span, const RowTransfer& transfer);
