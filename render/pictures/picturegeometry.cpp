// Where a picture object's picture goes: destinations, fitting, resetting and following the spot.
#include "render/pictures/picturegeometry.h"

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/mapping.h"
#include "render/mapspot.h"
#include "render/pictures/pictinfo.h"
#include "render/pictures/picturecache.h"
#include "render/spotfields.h"
#include "store/altlists.h"
#include "store/objectrecords.h"
#include "values/geometry.h"

namespace {

// Derives rectangles from the spot's rectangle, the cached picture's bounds and the picture info
// record in the alt list. Routines that change the record read it into a local PictInfo, alter
// that and write it back, so nothing else may write the record between the two steps.
// SetPictInfoHandle and ChangeSpotRect also resize the spot itself, while offsetpicturerects
// relies on the spot still having its old rectangle.
constexpr SInt16 kPolygonStyle = 104;
constexpr SInt16 kArcStyle = 107;
constexpr UInt32 kLockedFlag = 0x1000;

SInt16 width(const Rect& r) { return SInt16(r.right - r.left); }
SInt16 height(const Rect& r) { return SInt16(r.bottom - r.top); }
Rect sized(SInt16 top, SInt16 left, SInt16 w, SInt16 h) {
  return Rect{top, left, SInt16(top + h), SInt16(left + w)};
}

}  // namespace

Rect picturebox(const spot* s) {
  Rect box = s->rect;
  if (s->type == kImageWellStyle) InsetRect(&box, kImageWellInset, kImageWellInset);
  return box;
}

Rect aspectrect(SInt16 aspect, const Rect& box, const Rect& source) {
  const SInt16 w = width(source), h = height(source);
  switch (UInt16(aspect)) {
    case aspectclip: return sized(box.top, box.left, w, h);
    case aspectfit:
    case aspectcenter: {
      // A 200 x 100 source in a 100 x 100 box becomes 100 x 50, and center then moves it down by
      // 25.
      SInt16 fw = w, fh = h;
      if (w > 0 && h > 0 && width(box) > 0 && height(box) > 0) {
        MyProportionallyScale(&fw, &fh, width(box), height(box), 1);
      } else {
        fw = fh = 0;  // nothing to scale: no area
      }
      Rect r = sized(box.top, box.left, fw, fh);
      if (UInt16(aspect) == aspectcenter) MyCenterRectInRect(&r, &box);
      return r;
    }
    case aspectfill:
    case aspectreset:
    case aspectrepeat: return box;
    default: return Rect{0, 0, 0, 0};
  }
}

Rect naturaldest(const spot* s, const PictInfo& info) {
  return sized(s->rect.top, s->rect.left, width(info.imageRect), height(info.imageRect));
}

// Has two results: the record gets the natural destination, while out gets the aspect mode's
// rectangle, or the plain box when there is no record to read.
void calcdestrect(spot* s, Rect* out) {
  const Rect box = picturebox(s);
  if (!s->alts) {
    *out = box;
    return;
  }
  PictInfo info;
  if (!readpictinfo(s->alts, &info)) {
    *out = box;
    return;
  }
  info.destRect = naturaldest(s, info);
  writepictinfo(s->alts, info);
  *out = aspectrect(SInt16(info.aspect & 0xFFFF), box, info.sourceRect);
}

void ResetDestRect(Handle alts, spot* s) {
  PictInfo info;
  if (!readpictinfo(alts, &info)) return;
  info.destRect = naturaldest(s, info);
  writepictinfo(alts, info);
}

void offsetpicturerects(spot* s, const Rect* newrect) {
  PictInfo info;
  if (!s || !readpictinfo(s->alts, &info)) return;
  // The shift is that of the right and bottom edges, so widening a spot from 100 to 130 at its
  // right shifts by 30 although the left edge stays.
  const SInt16 dh = SInt16(newrect->right - s->rect.right), dv = SInt16(newrect->bottom - s->rect.bottom);
  OffsetRect(&info.frameRect, dh, dv);
  // The request moves without limits and sourceRect is derived from it, so a spot dragged beyond
  // the image's edge and back finds its old source again.
  OffsetRect(&info.requestedSourceRect, dh, dv);
  if (info.flags & pictflagsourcefollows) {
    const Rect req = info.requestedSourceRect, img = info.imageRect;
    const SInt16 w = width(req), h = height(req);
    Rect c;
    if (rectinside(req, img)) {
      c = req;
    } else if (!SectRect(&req, &img, &c)) {
      // Without overlap the request slides to the nearest edge at full size: in an image from 0 to
      // 100, 120 to 150 becomes 70 to 100.
      c = req;
      if (c.right < img.left || c.left < img.left) c.left = img.left, c.right = SInt16(c.left + w);
      if (c.left > img.right || c.right > img.right) c.right = img.right, c.left = SInt16(c.right - w);
      if (c.bottom < img.top || c.top < img.top) c.top = img.top, c.bottom = SInt16(c.top + h);
      if (c.top > img.bottom || c.bottom > img.bottom) c.bottom = img.bottom, c.top = SInt16(c.bottom - h);
    } else {
      // The side that was cut stays on the image's edge and the opposite one moves to restore the
      // size: 80 to 120, cut to 80 to 100, becomes 60 to 100.
      if (c.left == img.left) c.right = SInt16(c.left + w);
      if (c.right == img.right) c.left = SInt16(c.right - w);
      if (c.top == img.top) c.bottom = SInt16(c.top + h);
      if (c.bottom == img.bottom) c.top = SInt16(c.bottom - h);
    }
    // A request larger than the image still sticks out here, and the previous source is kept.
    if (rectinside(c, img)) info.sourceRect = c;
  } else if (info.flags & pictflagframefollows) {
    info.frameRect = *newrect;
  }
  info.destRect = naturaldest(s, info);
  writepictinfo(s->alts, info);
}

void SetPictInfoHandle(spot* s, Handle picture, short embedded) {
  if (!s || !s->alts) return;
  setaltdata(s->alts, picture, altpicture);
  SetStorageMode(s->alts, embedded ? 0 : 1);
  pictbuffer entry;
  if (!getcachepicture(s, &entry)) {
    DeletePictInfo(s);
    return;
  }
  PictInfo info;
  if (!readpictinfo(s->alts, &info)) return;
  info.imageRect = entry.bounds;
  OffsetRect(&info.imageRect, SInt16(-entry.bounds.left), SInt16(-entry.bounds.top));
  if (picture && !(s->flags & kLockedFlag)) {
    Rect fresh = sized(s->rect.top, s->rect.left, width(info.imageRect), height(info.imageRect));
    // Polygon and arc are mapped from the old rectangle to the new one, so both must be done
    // before s->rect is assigned.
    if (s->type == kPolygonStyle && s->data) MapPoly(reinterpret_cast<PolyHandle>(s->data), &s->rect, &fresh);
    if (s->type == kArcStyle) {
      Rect arc = arcrect(*s);
      MapRect(&arc, &s->rect, &fresh);
      setarcrect(*s, arc);
    }
    // Outset so that picturebox gives back the picture's size: a picture 32 wide makes a spot 40
    // wide.
    if (s->type == kImageWellStyle) InsetRect(&fresh, -kImageWellInset, -kImageWellInset);
    s->rect = fresh;
  }
  info.sourceRect = info.imageRect;
  // calcdestrect reads the stored record and writes it again, so this copy has to be stored first.
  writepictinfo(s->alts, info);
  Rect dest;
  calcdestrect(s, &dest);
  SetDest1Rect(s->alts, &dest);
}

void ChangeSpotRect(Handle alts, Handle spots, SInt16 index) {
  if (!alts || !spots || index < 0 || Size(index + 1) * Size(sizeof(spot)) > GetHandleSize(spots)) return;
  spot* s = recordsof<spot>(spots) + index;
  pictbuffer entry;
  if (!getcachepicture(s, &entry)) return;
  Rect b = entry.bounds;
  if (entry.kind == pictkindbits && entry.buffer.pixMap) b = (**entry.buffer.pixMap).bounds;
  const Rect moved = sized(s->rect.top, s->rect.left, width(b), height(b));
  mapspot(spots, index, &moved, 0);
  s = recordsof<spot>(spots) + index;  // the list may have moved
  PictInfo info;
  // Read only after mapspot, which may have rewritten the record through offsetpicturerects.
  if (!readpictinfo(alts, &info)) return;
  if (rectinside(b, info.imageRect)) info.sourceRect = b;
  info.destRect = sized(s->rect.top, s->rect.left, width(b), height(b));
  writepictinfo(alts, info);
}
