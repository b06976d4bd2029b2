// The state of one picture gathering and what its drawing routines share: the list being built,
// the open brackets (group, polygon, text block, banded image) and the records they append.
//
// The routines are the drawing procedures of a private port and take no context, so the state is
// one record for the process; a gathering resets it at its start, and a nested gathering (of a
// group's picture) runs only after its parent has finished.
#pragma once

#include "platform/gui/draw/picture.h"
#include "store/objectrecords.h"

#include <string>
#include <vector>

// A band of a banded image: its destination and 8-bit rows.
struct gatheredband {
  Rect rect;
  SInt16 rowbytes;
  std::string rows;
};

// The rectangle that adding to leaves as the first added one.
inline constexpr Rect kEmptyAccumulator{32767, 32767, -32768, -32768};

struct gatherstate {
  Handle list = nullptr;     // spot records in drawing order
  Rect pictrect{};           // the picture's frame after normalising
  bool memerror = false;     // an allocation failed: the list comes back empty
  SInt16 groupon = 0;        // nesting depth of group comments
  Rect grouprect = kEmptyAccumulator;  // bounds drawn inside the outermost group
  PicHandle groupic = nullptr;  // the picture recording that drawing
  bool polyon = false, roundon = false;  // inside polygon comments; the polygon is smoothed
  std::vector<Point> polypoints;         // the commented polygon's points
  UInt8 polyshowpen = 0, polyshowfill = 0;
  Pattern polypenpat{}, polyfillpat{};
  UInt8 polypenfore = 0, polypenback = 0, polyfillfore = 0, polyfillback = 0;
  SInt16 polywidth = 0, polyheight = 0, polymode = 0;
  bool bitson = false;                   // inside a banded image
  Rect bitsrect{};
  std::vector<gatheredband> bands;
  SInt16 lastmode = 0, lastcolor = 0;
  bool texton = false;                   // inside a text block
  Rect textrect = kEmptyAccumulator;
  std::string textchars;                 // the block's characters
  std::string textruns;                  // its 20-byte style runs
  SInt16 textruncount = 0;
  SInt16 textjust = 0;
};

gatherstate& gathering();

void accumulate(Rect* into, const Rect& r);
inline bool isemptyaccumulator(const Rect& r) {
  return r.top == kEmptyAccumulator.top && r.left == kEmptyAccumulator.left && r.bottom == kEmptyAccumulator.bottom &&
         r.right == kEmptyAccumulator.right;
}

// The scrap colour table's index of the colour; 255 (fore) or 0 (back) past its entries.
UInt8 colourindex(const RGBColor& c, bool fore);
// The pattern a verb draws with in the current port.
Pattern gatherpat(GrafVerb verb);
// A record of the style from the object defaults, class graphic, a new id of the list.
spot gatheredrecord(SInt16 style, const Rect& r);
// Appends the record; on failure its data handle is freed and memerror set.
void appendgathered(spot& s);

// The picture-comment, text and bits routines of the gathering port.
void PscrapRTgathercom(SInt16 kind, SInt16 dataSize, Handle dataHandle);
void PscrapRTgathertext(SInt16 byteCount, const void* textBuf, Point numer, Point denom);
void PscrapRTgatherbits(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, SInt16 mode,
                        RgnHandle maskRgn);
