// The paint selection on the clipboard and back: a 'PICT' whose frame is the selection rectangle
// holding the selected pixels (8 bits a pixel in the paint colour table), preceded for a lasso
// selection by picture comment 12345 with no data. A pasted 'PICT' carrying that comment becomes
// a lasso selection again; any other picture a rectangle selection. Pasted pictures come from
// other programs: a damaged one, or a frame of more than 32767 pixels a side, pastes nothing.
#include <algorithm>
#include <cstring>

#include "platform/core/bigendian.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/scrap.h"
#include "shell/globals.h"
#include "tools/paintopen.h"
#include "tools/paintpixels.h"
#include "tools/paintselection.h"
#include "values/guardedalloc.h"

namespace {

constexpr ScrapFlavorType kPict = fourcc("PICT");
constexpr SInt16 kLassoComment = 12345;
constexpr SInt16 kSelectKind = 312, kLassoKind = 303;
constexpr long kMaxSide = 32767;

// The selection recorded as a picture; null without one or when it cannot be made. It is
// recorded in the scratch world, which has the paint rectangle and colour table, so that a run
// without a window copies alike.
PicHandle selectionpicture() {
  if (!paintselected()) return nullptr;
  const globalrecord& g = mainglobals;
  inworld in(g.scratchport);
  RgnHandle clip = NewRgn();
  GetClip(clip);
  ClipRect(&g.selectionrect);
  PicHandle picture = OpenPicture(&g.selectionrect);
  if (picture) {
    if (g.lassoon) PicComment(kLassoComment, 0, nullptr);
    CopyBits(bitsof(g.selectionport), bitsof(g.scratchport), &g.selectionrect, &g.selectionrect, srcCopy, nullptr);
    ClosePicture();
  }
  SetClip(clip);
  DisposeRgn(clip);
  return picture;
}

short putselection(ScrapRef scrap, bool empty) {
  if (!paintselected()) return 0;
  PicHandle picture = selectionpicture();
  if (!picture) return kErrNoMemory;
  if (empty) {
    ClearCurrentScrap();
    GetCurrentScrap(&scrap);
  }
  const Handle bytes = reinterpret_cast<Handle>(picture);
  PutScrapFlavor(scrap, kPict, 0, GetHandleSize(bytes), *bytes);
  KillPicture(picture);
  return 0;
}

// The picture of the scrap with its frame made whole (a left past the right becomes the right, a
// top below the bottom the bottom); null when there is none, it is damaged or too large.
PicHandle scrappicture(ScrapRef scrap, Rect* frame) {
  Size size = 0;
  if (GetScrapFlavorSize(scrap, kPict, &size) != noErr || size <= 0) return nullptr;
  Handle bytes = NewHandle(size);
  if (!bytes) return nullptr;
  auto picture = reinterpret_cast<PicHandle>(bytes);
  PictInfoSummary info{};
  if (GetScrapFlavorData(scrap, kPict, &size, *bytes) != noErr || size != GetHandleSize(bytes) ||
      GetPictInfo(picture, &info) != noErr) {
    DisposeHandle(bytes);
    return nullptr;
  }
  Rect& r = *frame;
  QDGetPictureBounds(picture, &r);
  if (r.left > r.right) r.left = r.right;
  if (r.top > r.bottom) r.top = r.bottom;
  if (long(r.right) - r.left > kMaxSide || long(r.bottom) - r.top > kMaxSide) {
    DisposeHandle(bytes);
    return nullptr;
  }
  UInt8* at = (**picture).picFrame;
  putbe16(at, UInt16(r.top));
  putbe16(at + 2, UInt16(r.left));
  putbe16(at + 4, UInt16(r.bottom));
  putbe16(at + 6, UInt16(r.right));
  return picture;
}

// The frame at its own size centred on the paint rectangle.
Rect centred(const Rect& frame) {
  const Rect& p = mainglobals.paintrect;
  const long width = long(frame.right) - frame.left, height = long(frame.bottom) - frame.top;
  const auto half = [](long x) { return x >= 0 ? x / 2 : -((1 - x) / 2); };  // rounded down
  const long left = half(long(p.left) + p.right) - half(width);
  const long top = half(long(p.top) + p.bottom) - half(height);
  const auto coordinate = [](long x) { return SInt16(std::clamp(x, -32767L, 32767L)); };
  return Rect{coordinate(top), coordinate(left), coordinate(top + height), coordinate(left + width)};
}

void pastefrom(ScrapRef scrap) {
  globalrecord& g = mainglobals;
  if (g.paintindex < 0 || !g.paintport) return;
  g.paintchanged = 1;
  killtext();
  g.pastedkind = kSelectKind;
  Rect frame{};
  PicHandle picture = scrappicture(scrap, &frame);
  if (!picture) return;
  const bool intorectangle = g.rectselecton;
  if (!intorectangle) killasso();
  // The whole selection image starts white, so the shrinking mask sees only the picture.
  std::memset(*g.selectionimage, 0, size_t(g.paintimagesize));
  if (!intorectangle) {
    const Rect placed = centred(frame);
    if (!SectRect(&placed, &g.paintrect, &g.selectionrect)) g.selectionrect = Rect{};
    CQDProcs procs;
    SetStdCProcs(&procs);
    procs.commentProc = PpaintRTgathercom;
    inworld in(g.selectionport);
    SetPortGrafProcs(g.selectionport, &procs);
    DrawPicture(picture, &placed);
    SetPortGrafProcs(g.selectionport, nullptr);
    if (g.pastedkind == kLassoKind) {
      g.lassoon = 1;
      shrinkmask();
    } else {
      g.rectselecton = 1;
    }
  } else {
    inworld in(g.selectionport);
    DrawPicture(picture, &g.selectionrect);
  }
  DisposeHandle(reinterpret_cast<Handle>(picture));
  g.inplaceselect = 0;
  redrawpaint();
}

}  // namespace

short copybits() { return putselection(nullptr, true); }

short servicescopybits(ScrapRef scrap) { return putselection(scrap, false); }

void pastebits() {
  ScrapRef scrap = nullptr;
  if (GetCurrentScrap(&scrap) == noErr) pastefrom(scrap);
}

void servicespastebits(ScrapRef scrap) { pastefrom(scrap); }
