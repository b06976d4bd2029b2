// Paint image codec: pixel buffers of one-bit and eight-bit paint objects to and from their packed stream.
//
// A pixel buffer holds the image's rows top to bottom without gaps. One-bit rows take
// ((width + 15) / 16) * 2 bytes, leftmost pixel in the high bit; eight-bit rows take
// (width + 3) & ~3 bytes, one colour index per pixel. The bits or bytes after the last pixel of
// a row (the row tail) are cleared before packing.
//
// Packed stream (no header, no terminator; width, height and depth come from the owner's
// rectangle and colour flag): one row record per row, in row order. A record is a row code
// byte and the data that code needs.
//
//   one-bit codes                               eight-bit codes
//   00        raw row (rowbytes bytes)          00        raw row
//   01-0F     copy of the row k above           01-0F     copy of the row k above
//   10-17     every byte 00 FF AA 55 DD 77 22 88  10 b      every byte b
//   18 b      every byte b                      11 w w    every 16-bit word w
//   19 w w    every 16-bit word w               12 line   horizontal prediction
//   1A line   horizontal prediction             13 line   row minus the row above
//   1B line   row XOR the row above             14 line   row minus the row two above
//   1C line   row XOR the row two above
//
// Horizontal prediction replaces each byte after the first by its difference from its left
// neighbour (modulo 256). A run byte 80+n (n 1-127) in place of a code says that this row and
// the next n-1 rows use the previous row's code, each still followed by that code's data.
//
// A coded line (the "line" above) codes the transformed row, mostly zero, until rowbytes bytes
// are produced:
//   00        the rest of the line is zero
//   10-7F     low nibble zero bytes, then high nibble (1-7) literal bytes
//   80-BF     low 6 bits (1-63) literal bytes
//   C0-FF     low 6 bits (1-63) zero bytes
// Bytes 01-0F are never written; a reader takes them as that many zeros.
#pragma once

#include <span>
#include <vector>

#include "platform/core/mactypes.h"

// Bytes per row of each depth.
long imagerowbytes(long width);
long colorrowbytes(long width);

// Packed stream of a buffer (none when memory is short or the rectangle is unusable); the row
// tails of the given buffer are cleared first.
Handle packimage(const Rect& rect, Handle bits);
Handle packcolor(const Rect& rect, Handle bits);
// A new pixel buffer decoded from a packed stream (none when memory is short or the rectangle
// is unusable). Damaged streams decode as far as they make sense; the rest stays zero.
Handle unpackimage(const Rect& rect, Handle packed);
Handle unpackcolor(const Rect& rect, Handle packed);

// The two depths behind one call: colour flag 0 is one-bit. 0, or -108 when nothing came back.
OSErr packbits(Handle bits, const Rect& rect, SInt16 colorflag, Handle* out);
OSErr unpackbits(Handle packed, const Rect& rect, SInt16 colorflag, Handle* out);

// Row coders: code the row at index `row` of `image` (rows of rowbytes bytes) after a row coded
// with `previous` (-1 for none), appending to `out`; the result is the bytes appended, the row
// code first. `work` is a scratch row of rowbytes bytes.
long nextimage(std::span<UInt8> work, int previous, long row, const UInt8* image, std::vector<UInt8>& out,
               long rowbytes);
long nextquick(std::span<UInt8> work, int previous, long row, const UInt8* image, std::vector<UInt8>& out,
               long rowbytes);

// Appends the coded line of a transformed row; returns its length.
long codelinex(std::span<const UInt8> row, std::vector<UInt8>& out);
// Decodes one coded line from `in` into `row` (never beyond either); returns the bytes read.
long uncodelinex(std::span<const UInt8> in, std::span<UInt8> row);

// Row routines of the coders.
int bestprevx(const UInt8* image, long row, long rowbytes);
int corrhorx(const UInt8* row, long rowbytes);
int corrverx(const UInt8* row, const UInt8* other, long rowbytes);
void subcolx(UInt8* row, long n);
void addcolx(UInt8* row, long n);
void doeorx(const UInt8* source, UInt8* destination, long n);
void addrowx(const UInt8* source, UInt8* destination, long n);
void subrowx(const UInt8* source, UInt8* destination, long n);
void clearimage(UInt8* bits, long rowbytes, long width, long rows);
void clearquick(UInt8* bits, long rowbytes, long width, long rows);
