// Temporary buffers: caller-owned offscreen worlds over one rectangle, locked for their whole
// life, in the colour table the current card draws with.
#pragma once

#include "platform/gui/draw/gworld.h"

struct TempBuffer {
  GWorldPtr world;       // null when none
  Rect rect;
  SInt16 depth;          // 1, 8, 16 or 32
  PixMapHandle pixMap;
  SInt16 rowBytes;       // masked with 0x3FFF
};

// Creates a locked world of the depth (other depths than 1, 8, 16, 32 become 1); false when it
// cannot be made (depth and rect are filled in all the same).
Boolean CreateTempBuffer(SInt32 depth, const Rect* rect, TempBuffer* buffer);
// Disposes the buffer's world, if any, and clears it; a null buffer is ignored.
void DeleteTempBuffer(TempBuffer* buffer);
// Nothing to do: buffers never move; the picture-moving code calls it all the same.
void MoveTempBuffer(TempBuffer* buffer);
// The colour table of the current card window's drawing: the card's, or the background's when
// its precedence is the lower of the two.
CTabHandle currentdrawingclut();
