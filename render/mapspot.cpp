// Mapping an object to a new rectangle: the rectangle, and the geometry the object carries with
// it (line ends, polygon points, arc ovals, picture rectangles, group members, bitmap bits).
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/mapping.h"
#include "platform/gui/draw/pattern.h"
#include "render/mapspot.h"
#include "render/pictures/picturegeometry.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "values/fieldrecords.h"

namespace {

// The paint codec's bound: larger bits could never be stored again.
constexpr UInt32 kLargestBits = 64u << 20;

SInt16 width(const Rect& r) { return SInt16(r.right - r.left); }
SInt16 height(const Rect& r) { return SInt16(r.bottom - r.top); }

void mapline(spot& s, const Rect& to) {
  const Rect& from = s.rect;
  const auto side = [&](Point p) {
    return Point{p.v == from.top ? to.top : to.bottom, p.h == from.left ? to.left : to.right};
  };
  const Point a = side(linestart(s)), b = side(lineend(s));
  s.word74 = a.v;
  s.word76 = a.h;
  s.word78 = UInt32(UInt16(b.v)) << 16 | UInt16(b.h);
}

// A rectangle of zero width or height would collapse the polygon's points onto a line for good.
void widen(Rect* r) {
  if (r->right == r->left) r->right = SInt16(r->right + 1);
  if (r->bottom == r->top) r->bottom = SInt16(r->bottom + 1);
}

// A world over the bits of a bitmap spot (row bytes as the paint codec packs them).
GWorldPtr wrap(Handle bits, SInt16 depth, const Rect& r, CTabHandle table) {
  UInt32 size = 0;
  SInt16 rowbytes = 0;
  calcsizewidth(depth, &r, &size, &rowbytes);
  if (!bits || UInt32(GetHandleSize(bits)) < size) return nullptr;
  GWorldPtr world = nullptr;
  if (NewGWorldFromPtr(&world, depth, &r, table, nullptr, 0, *bits, rowbytes) != noErr) return nullptr;
  return world;
}

// The bits rebuilt for the new rectangle, scaled or kept in place; false keeps the old ones.
bool rebuildbits(spot& s, const Rect& to, bool stretch) {
  const bool colour = s.textfont != 0;
  if (colour && !mainglobals.colourdrawing) return false;
  const SInt16 depth = colour ? 8 : 1;
  const wind& current = mainglobals.current;
  CTabHandle table = nullptr;
  if (colour)
    table = reinterpret_cast<CTabHandle>(current.editingbackground || !current.cardclut ? current.backclut
                                                                                           : current.cardclut);
  UInt32 size = 0;
  SInt16 rowbytes = 0;
  calcsizewidth(depth, &to, &size, &rowbytes);
  if (size == 0 || size > kLargestBits) return false;
  Handle fresh = NewHandleClear(Size(size));
  if (!fresh) return false;
  GWorldPtr source = wrap(s.data, depth, s.rect, table);
  GWorldPtr target = source ? wrap(fresh, depth, to, table) : nullptr;
  if (!target) {
    if (source) DisposeGWorld(source);
    DisposeHandle(fresh);
    return false;
  }
  CGrafPtr savedport = nullptr;
  GDHandle saveddevice = nullptr;
  GetGWorld(&savedport, &saveddevice);
  SetGWorld(target, nullptr);
  Pattern white{};
  BackPat(GetQDGlobalsWhite(&white));
  ClipRect(&to);
  EraseRect(&to);
  CopyBits(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(target), &s.rect, stretch ? &to : &s.rect,
           srcCopy, nullptr);
  SetGWorld(savedport, saveddevice);
  DisposeGWorld(source);
  DisposeGWorld(target);
  DisposeHandle(s.data);
  s.data = fresh;
  s.rect = to;
  return true;
}

void mapgroup(spot& s, const Rect& to) {
  Handle members = s.data;
  const SInt16 count = members ? SInt16(GetHandleSize(members) / Size(sizeof(spot))) : 0;
  for (SInt16 i = 0; i < count; ++i) {
    Rect r = recordsof<spot>(members)[i].rect;
    MapRect(&r, &s.rect, &to);
    mapspot(members, i, &r, 1);
  }
  if (count == 0) {
    s.rect = to;
    return;
  }
  calcbounds(members, &s.rect, boundsall);
}

}  // namespace

void mapspot(Handle spots, SInt16 index, const Rect* rect, SInt16 flag) {
  if (!spots || !rect || index < 0 || Size(index + 1) * Size(sizeof(spot)) > GetHandleSize(spots)) return;
  spot s = recordsof<spot>(spots)[index];
  Rect to = *rect;
  switch (s.type) {
    case stylerectangle:
    case styleroundrect:
    case styleoval:
    case styletext:
      offsetpicturerects(&s, &to);
      s.rect = to;
      break;
    case styleline:
      mapline(s, to);
      s.rect = to;
      break;
    case stylepolygon:
    case stylepolygonbutton: {
      widen(&to);
      Rect from = s.rect;
      widen(&from);
      if (s.data) MapPoly(reinterpret_cast<PolyHandle>(s.data), &from, &to);
      offsetpicturerects(&s, &to);
      s.rect = to;
      break;
    }
    case stylebitmap:
      if (width(to) == width(s.rect) && height(to) == height(s.rect))
        s.rect = to;
      else
        rebuildbits(s, to, flag != 0);
      break;
    case stylearc: {
      Rect oval = arcrect(s);
      MapRect(&oval, &s.rect, &to);
      setarcrect(s, oval);
      arcbounds(&oval, startangle(s), arcangle(s), &s.rect);
      break;
    }
    case stylegroup:
      mapgroup(s, to);
      break;
    case styletextfield:
    case styletextfield2:
      s.rect = to;
      resyncwerects(&s);
      break;
    case stylelistfield:
    case stylelistfield2:
      s.rect = to;
      break;
    default:
      if (s.type >= stylerectbutton && s.type <= stylelastbutton && s.type != styleunhittable) s.rect = to;
      break;
  }
  recordsof<spot>(spots)[index] = s;  // members may have moved the list's blocks, never this one
}
