// Named views of the spot fields that geometry and hit tests read: display bytes, ink, corner
// ovals, arc angles and the 8 bytes at 74 that hold a line's end points or an arc's oval.
#pragma once

#include "platform/core/draw/qdtypes.h"
#include "store/objectrecords.h"

enum : SInt16 {
  stylerectangle = 100,
  styleroundrect = 101,
  styleoval = 102,
  styleline = 103,
  stylepolygon = 104,
  styletext = 106,
  stylearc = 107,
  stylerectbutton = 200,
  styleroundrectbutton = 201,
  stylepolygonbutton = 202,
  styleradiobutton = 203,
  stylecheckbox = 204,
  stylebevelbutton = 205,
  styleroundbutton = 207,
  styleunhittable = 208,
  styletabs = 210,
  stylelastbutton = 230,
};
enum : UInt32 {
  spotflagvisible = 0x1,
  spotflagshowname = 0x2,
  spotflagshowlines = 0x10,
  spotflagwidemargins = 0x20,
  spotflagdisabled = 0x80,
  spotflagpoparrow = 0x8000,
  spotflagshowframe = 0x2000000,
  spotflagautodim = 0x8000000,
  spotflagfocusring = 0x10000000,
};
// Bit of the options byte set while a classic button shows an icon-family icon.
enum : UInt8 { optionfamilyicon = 8 };

// The display bytes at 22: theme fill and pen brushes (0: patterns and colours), whether fill and
// pen show, and the colour indexes of fill and pen, fore and back.
inline SInt8 themefill(const spot& s) { return SInt8(s.display[0]); }
inline bool showfill(const spot& s) { return s.display[1] != 0; }
inline SInt8 themepen(const spot& s) { return SInt8(s.display[2]); }
inline bool showpen(const spot& s) { return s.display[3] != 0; }
inline UInt8 fillfore(const spot& s) { return s.display[5]; }
inline UInt8 penfore(const spot& s) { return s.display[7]; }
inline UInt8 fillback(const spot& s) { return s.display[9]; }
inline UInt8 penback(const spot& s) { return s.display[11]; }
inline const Pattern& fillpat(const spot& s) { return *reinterpret_cast<const Pattern*>(s.fillpattern.data()); }
inline const Pattern& penpat(const spot& s) { return *reinterpret_cast<const Pattern*>(s.penpattern.data()); }
inline SInt16 ink(const spot& s) { return s.word54; }
// Round rectangles keep their corner oval, arcs their start and extent, in the words at 70 and 72.
inline SInt16 roundwidth(const spot& s) { return s.textfont; }
inline SInt16 roundheight(const spot& s) { return s.textsize; }
inline SInt16 startangle(const spot& s) { return s.textfont; }
inline SInt16 arcangle(const spot& s) { return s.textsize; }
// Buttons keep the face and alignment of their name in the words at 74 and 76, the icon id at 78.
inline SInt16 textstyle(const spot& s) { return s.word74; }
inline SInt16 textalign(const spot& s) { return s.word76; }
inline SInt32 iconid(const spot& s) { return SInt32(s.word78); }

// The 8 bytes at 74 as a rectangle: an arc's full oval.
inline Rect arcrect(const spot& s) {
  return Rect{s.word74, s.word76, SInt16(s.word78 >> 16), SInt16(s.word78 & 0xFFFF)};
}
inline void setarcrect(spot& s, const Rect& r) {
  s.word74 = r.top;
  s.word76 = r.left;
  s.word78 = (UInt32(UInt16(r.bottom)) << 16) | UInt16(r.right);
}
// The same bytes as a line's start and end points.
inline Point linestart(const spot& s) { return Point{s.word74, s.word76}; }
inline Point lineend(const spot& s) { return Point{SInt16(s.word78 >> 16), SInt16(s.word78 & 0xFFFF)}; }
inline void setlineends(spot& s, Point start, Point end) {
  s.word74 = start.v;
  s.word76 = start.h;
  s.word78 = (UInt32(UInt16(end.v)) << 16) | UInt16(end.h);
}
// An arc's start angle and extent.
inline void setarcangles(spot& s, SInt16 start, SInt16 extent) {
  s.textfont = start;
  s.textsize = extent;
}
