// Colour tables: the standard system tables, nearest-colour lookup, seeds and the packed 'clut' form.
//
// Packed 'clut' resource (big-endian): u32 ctSeed, u16 ctFlags, i16 ctSize (entries - 1), then
// ctSize + 1 entries of {i16 value, u16 red, u16 green, u16 blue}. In memory a table is the
// native-endian ColorTable record of qdtypes.h in a handle of the memory layer.
#pragma once

#include "platform/core/draw/qdtypes.h"

// The standard table of a depth: 1, 2, 4 or 8 bits (the 8-bit table is the 6x6x6 colour cube
// with red, green, blue and gray ramps, white at index 0 and black at 255). Any other id: null.
// The caller disposes the copy.
CTabHandle GetCTable(SInt16 ctID);
void DisposeCTable(CTabHandle table);

// A new table of count entries, values 0..count-1; null when memory is short.
CTabHandle NewColorTable(const RGBColor* colors, int count);
CTabHandle CopyColorTable(CTabHandle table);
int ColorTableCount(CTabHandle table);

// A seed no table has had before in this run.
SInt32 GetCTSeed();
void CTabChanged(CTabHandle table);

// Index of the entry nearest to the colour (squared distance of the 16-bit components; the
// lowest index wins a tie), and the colour of an entry (black for an index out of range).
int NearestColorIndex(CTabHandle table, const RGBColor& color);
RGBColor ColorOfIndex(CTabHandle table, int index);

// A native table from packed 'clut' data; null for data too short for its own count.
CTabHandle ClutDataToCTab(const void* data, Size size);
