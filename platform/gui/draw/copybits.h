// Copying pixels between bitmaps and pixel maps: CopyBits with scaling, transfer mode and mask
// region, CopyMask and CopyDeepMask, ScrollRect, and the standard bits procedure.
//
// The source rectangle is mapped onto the destination rectangle; a different size scales by
// nearest pixel. A 1-bit source is ink for the mode (set bits take the fore colour in srcCopy);
// deeper sources are converted to the destination's format (nearest colour of its table at
// indexed depths) and combined by the mode (transfer.h). Colours come from the current port.
// When the destination is the current port's pixel map, the copy goes through the port's bits
// procedure and is limited to its visible and clip regions; every copy is limited to the
// destination's bounds and, when given, to the mask region (destination coordinates). The
// source and destination may be the same pixel map, overlapping.
#pragma once

#include "platform/core/draw/qdtypes.h"

void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect, SInt16 mode,
              RgnHandle maskRgn);

// Copies the source where the mask (a 1-bit bitmap over maskRect) has set bits, in srcCopy.
void CopyMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits, const Rect* srcRect,
              const Rect* maskRect, const Rect* dstRect);
// As CopyMask with a mode and a mask region; a deeper mask weighs each component: black takes
// the source fully, white keeps the destination, grays mix (indexed destinations take the
// source where the mask is darker than middle gray).
void CopyDeepMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits, const Rect* srcRect,
                  const Rect* maskRect, const Rect* dstRect, SInt16 mode, RgnHandle maskRgn);

// Moves the pixels of r in the current port by (dh, dv), within r and the port's visible and
// clip regions; the vacated part is erased with the background pattern and, when updateRgn is
// given, returned in it.
void ScrollRect(const Rect* r, SInt16 dh, SInt16 dv, RgnHandle updateRgn);

// The standard bits procedure: copies into the current port.
void StdBits(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, SInt16 mode, RgnHandle maskRgn);

// Fills dstRect of the current port with copies of the source's srcRect at natural size, side by
// side from dstRect's top-left, in srcCopy: one pass over the destination, however small the
// tile. Limited to the port's drawable area; nothing for an empty tile or one outside the source.
void TileBits(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect);
// Copies without any port's regions or colours (black on white); used to carry pixels across
// when a world is re-made.
void CopyBitsUnclipped(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect,
                       SInt16 mode);
