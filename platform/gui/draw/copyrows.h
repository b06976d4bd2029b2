// Whole-row loops for copies into 32-bit pixel maps without a mask, scaled or not: 32-bit and
// 8-bit sources in every transfer mode, 1-bit sources (text and icons) in all but hilite.
#pragma once

#include "platform/core/draw/pixmap.h"
#include "platform/core/mactypes.h"
#include "platform/gui/draw/transfer.h"

// One span of a destination row and where its pixels come from.
struct RowSpan {
  UInt8* dst;          // the first destination pixel of the span
  const UInt8* src;    // the source row
  const int* columns;  // the source column of each destination pixel, never decreasing along the span
  int count;           // pixels in the span
  int srcLeft;         // the source row's first column
  int srcRight;        // one past its last column
};

// How the source's values become destination values and how they meet the destination: the
// rules of transfer.h worked out once for the copy.
struct RowTransfer {
  int srcDepth = 32;              // 1, 8 or 32
  int mode = srcCopy;             // the base mode
  const UInt32* table = nullptr;  // 8-bit sources: the destination value of each source value
  bool plain = false;             // srcCopy of the source's values as they are (no colouring)
  ValueRule values;               // the boolean modes on pixel values
  InkRule ink[2];                 // 1 bit, boolean modes: what a clear and a set source bit do
  UInt32 weight[3] = {};          // the op colour's red, green and blue, 0..65535 (blend)
  UInt32 limit[3] = {};           // the op colour's components at 8 bits (the pin modes)
  UInt32 fore = 0, back = 0, hilite = 0;  // the port's colours as destination values
};

// Works out the row transfer of a copy in `baseMode` from a source of `srcDepth` bits into a
// 32-bit map; `table` is the destination value of each value of a source of 8 bits or fewer,
// null for a 32-bit source, which must need no conversion. False when the copy has no row loop.
bool RowTransferFor(int baseMode, int srcDepth, const UInt32* table, const TransferColors& colors, RowTransfer* out);

// Copies one span. Columns outside the source row leave their destination pixels alone.
void CopyRowSpan(const RowSpan& span, const RowTransfer& transfer);
