// What happens to a paint selection outside the tools' drags: dropping it into the image,
// clearing it, selecting all, its bounding box and the lasso hit test.
#include <algorithm>

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "shell/globals.h"
#include "tools/paintopen.h"
#include "tools/paintpixels.h"
#include "tools/paintselection.h"

// Keeps the paint selection in step with the image it floats over. The selection's pixels live in
// a port of their own, placed by selectionrect, with lassoon or rectselecton telling its kind;
// killasso and killselect copy them into the image and clear the flag. clearbits and selallbits
// build on those two, and inplaceselect tells them whether the image still holds the same pixels
// underneath. bounder stands apart: it works on the image handle it is given and reads no shared
// state.
bool paintselected() {
  const globalrecord& g = mainglobals;
  return g.paintindex >= 0 && g.paintport && (g.lassoon || g.rectselecton);
}

// Copies through the mask, so only the lassoed pixels replace the image. Without an open paint
// graphic or a lasso it does nothing, so it can be called unconditionally.
void killasso() {
  globalrecord& g = mainglobals;
  if (g.paintindex < 0 || !g.paintport || !g.lassoon) return;
  portup(g.paintport);
  const Rect& r = g.selectionrect;
  CopyMask(bitsof(g.selectionport), bitsof(g.maskworld), bitsof(g.paintport), &r, &r, &r);
  g.lassoon = 0;
  redrawpaint();
}

// The counterpart of killasso for a rectangle: no mask, every pixel of selectionrect is replaced.
void killselect() {
  globalrecord& g = mainglobals;
  if (g.paintindex < 0 || !g.paintport || !g.rectselecton) return;
  portup(g.paintport);
  const Rect& r = g.selectionrect;
  CopyBits(bitsof(g.selectionport), bitsof(g.paintport), &r, &r, srcCopy, nullptr);
  g.rectselecton = 0;
  redrawpaint();
}

void clearbits() {
  globalrecord& g = mainglobals;
  if (g.paintindex < 0 || !g.paintport) return;
  g.paintchanged = 1;
  // A selection no longer in place is dropped by clearing its flags: its pixels never reach the
  // image.
  if (!g.inplaceselect) {
    g.rectselecton = g.lassoon = 0;
  } else {
    // In place, the image has the pixels too, so the area must be whitened. killselect leaves
    // selectionrect as it was, which whiten then uses.
    if (g.rectselecton) {
      killselect();
      whiten(g.paintimage, g.selectionrect, false);
    }
    if (g.lassoon) {
      killasso();
      whiten(g.paintimage, g.selectionrect, true);
    }
  }
  redrawpaint();
}

void selallbits() {
  globalrecord& g = mainglobals;
  if (g.paintindex < 0 || !g.paintport) return;
  g.paintchanged = 1;
  // Open text and any old selection go into the image first, so that the copy below includes them.
  killtext();
  killasso();
  killselect();
  g.selectionrect = g.paintrect;
  std::copy(*g.paintimage, *g.paintimage + g.paintimagesize, *g.selectionimage);
  g.rectselecton = g.inplaceselect = 1;
  redrawpaint();
}

short ptinlasso(Handle spots, Point pt) {
  const globalrecord& g = mainglobals;
  if (g.paintindex < 0 || !g.paintport || spots != g.paintspots || !g.lassoon) return 0;
  // The far edges are exclusive: a point at 10, 10 tests rows and columns 8 to 11, 16 pixels, less
  // what lies outside the image.
  const Rect square{SInt16(pt.v - 2), SInt16(pt.h - 2), SInt16(pt.v + 2), SInt16(pt.h + 2)};
  Rect r;
  if (!SectRect(&square, &g.paintrect, &r)) return 0;
  for (SInt16 v = r.top; v < r.bottom; ++v)
    for (SInt16 h = r.left; h < r.right; ++h)
      if (maskbit(v, h)) return 1;
  return 0;
}

namespace {

// The image's rows: each rowbytes long, with `per` pixels a byte.
struct imagerows {
  // Points straight into the handle's block, so nothing may move that block while the rows are
  // read.
  const UInt8* base;
  long rowbytes;
  int per;
  UInt8 at(int row, int column) const { return base[row * rowbytes + column]; }
};

bool rowzero(const imagerows& im, int row, int first, int last) {
  for (int c = first; c < last; ++c)
    if (im.at(row, c)) return false;
  return true;
}

// bits picks the pixels tested in each byte: 0xFF takes all eight, a single bit one pixel column.
bool columnzero(const imagerows& im, int column, int top, int bottom, UInt8 bits) {
  for (int row = top; row < bottom; ++row)
    if (im.at(row, column) & bits) return false;
  return true;
}

}  // namespace

short bounder(Handle image, const Rect* rect, SInt16 colour, Rect* result) {
  const int width = rect->right - rect->left, height = rect->bottom - rect->top;
  if (!image || width <= 0 || height <= 0) return 0;
  // Colour rows take a byte a pixel, padded to 4 bytes: width 10 gives 12. Others take a bit a
  // pixel, padded to 2 bytes: width 20 gives 4.
  const long rowbytes = colour ? (width + 3) & ~3 : ((width + 15) / 16) * 2;
  if (GetHandleSize(image) < rowbytes * height) return 0;
  const imagerows im{reinterpret_cast<const UInt8*>(*image), rowbytes, colour ? 1 : 8};
  const int columns = int(rowbytes);
  int top = 0, bottom = height;
  while (top < bottom && rowzero(im, top, 0, columns)) ++top;
  // An all-zero image has no bounds and *result stays untouched. Past this test some byte is
  // nonzero, which is what stops the unbounded loops below.
  if (top == bottom) return 0;
  while (rowzero(im, bottom - 1, 0, columns)) --bottom;
  int first = 0, last = columns;  // byte columns [first, last) holding a nonzero pixel
  while (columnzero(im, first, top, bottom, 0xFF)) ++first;
  while (columnzero(im, last - 1, top, bottom, 0xFF)) --last;
  int left = first * im.per, right = last * im.per;
  if (!colour) {
    // Narrows from bytes to pixels. If byte column 1 is the only one used and holds just 0x10,
    // left goes from 8 to 11 and right from 16 to 12: one pixel column.
    for (UInt8 bit = 0x80; columnzero(im, first, top, bottom, bit); bit >>= 1) ++left;
    for (UInt8 bit = 0x01; columnzero(im, last - 1, top, bottom, bit); bit <<= 1) --right;
  }
  right = std::min(right, width);  // padding past the last pixel is not the image's
  *result = Rect{SInt16(rect->top + top), SInt16(rect->left + left), SInt16(rect->top + bottom),
                 SInt16(rect->left + right)};
  return 1;
}
