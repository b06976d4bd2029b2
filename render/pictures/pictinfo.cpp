// The picture info of picture objects: the packed record, defaults, accessors and change records.
#include "render/pictures/pictinfo.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/draw/region.h"
#include "render/pictures/picturecache.h"
#include "render/pictures/picturegeometry.h"
#include "store/altlists.h"
#include "store/objectrecords.h"

#include <algorithm>
#include <cstring>

namespace {

// Keeps a picture object's settings as a packed big-endian record in its alt list, next to the
// picture, filter and matrix entries. Getters unpack the record into a PictInfo and fall back to
// defaults when it is missing; setters go through change(), which unpacks, alters and repacks it.
// Only New_PictInfoHandle creates the record, so setters do nothing on a spot that lacks one.
// SetAltToPicInfo applies several changes at once, chosen by a mask.
float getbefloat(const UInt8* p) {
  const UInt32 bits = getbe32(p);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
void putbefloat(UInt8* p, float f) {
  UInt32 bits;
  // Copies the bits, not the value: 1.0 is stored as 3F 80 00 00.
  std::memcpy(&bits, &f, 4);
  putbe32(p, bits);
}
Rect getberect(const UInt8* p) { return Rect{getbe16s(p), getbe16s(p + 2), getbe16s(p + 4), getbe16s(p + 6)}; }
void putberect(UInt8* p, const Rect& r) {
  putbe16(p, UInt16(r.top)), putbe16(p + 2, UInt16(r.left)), putbe16(p + 4, UInt16(r.bottom)),
      putbe16(p + 6, UInt16(r.right));
}

constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// What a spot's alt list offers the getters.
enum class Holding { noalts, norecord, noblock, record };

// Tells apart no alt list, no record entry, and an entry whose block is gone or too short. Fills
// info only when it answers record.
Holding holding(Handle alts, PictInfo* info) {
  if (!alts) return Holding::noalts;
  Handle record = getaltdata(alts, altpictinfo);
  if (!record) return Holding::norecord;
  if (!*record || GetHandleSize(record) < kPictInfoSize) return Holding::noblock;
  unpackpictinfo(reinterpret_cast<const UInt8*>(*record), info);
  return Holding::record;
}

// The record a getter reads: the spot's own, or a reset one for a list without a record.
// Answers false when the getter should give its value for a spot without alt list.
bool readable(Handle alts, PictInfo* info) {
  switch (holding(alts, info)) {
    case Holding::record: return true;
    case Holding::norecord:
      *info = PictInfo{};
      SetPictInfo_NotValid(info);
      return true;
    default: return false;
  }
}

// Applies a change to the spot's own record; without one nothing is written.
template <class Change>
void change(Handle alts, Change&& apply) {
  // The whole record is read and written back, so apply must not call another setter: the final
  // write would undo that setter's change.
  PictInfo info;
  if (holding(alts, &info) != Holding::record) return;
  apply(info);
  writepictinfo(alts, info);
}

// The sign survives because division truncates toward zero: 450 gives 90, -450 gives -90.
SInt16 remainder360(SInt32 degrees) { return SInt16(degrees - 360 * (degrees / 360)); }

// The record stores transparency, the inverse of opacity: 30 is kept as 70 with the flag set.
// Values of 100 or more store 0 and clear the flag; negative ones count as 0.
void applyopacity(PictInfo& info, SInt32 opacity) {
  if (opacity < 0) {
    info.transparency = 100;
    info.flags |= pictflagtransparency;
  } else if (opacity >= 100) {
    info.transparency = 0;
    info.flags &= ~UInt32(pictflagtransparency);
  } else {
    info.transparency = SInt16(100 - opacity);
    info.flags |= pictflagtransparency;
  }
}

// Values below 1 become 1 with the flag cleared, while exactly 1 sets the flag.
void applymagnify(PictInfo& info, float f) {
  info.flags &= ~UInt32(pictflagmagnify);
  if (f < 1.0f) {
    f = 1.0f;
  } else {
    info.flags |= pictflagmagnify;
  }
  info.magnify = f;
}

void setsource(PictInfo& info, const Rect& r) {
  // A rectangle reaching outside the image is ignored and the old source stays.
  if (rectinside(r, info.imageRect)) info.sourceRect = r;
}

}  // namespace

// Clipping r to the image must leave it unchanged: a right edge of 120 in an image 100 wide is
// clipped to 100, so the test fails.
bool rectinside(const Rect& r, const Rect& image) {
  Rect both;
  SectRect(&r, &image, &both);
  return EqualRect(&both, &r);
}

// Writes bytes 0 to 101 at fixed offsets without padding. unpackpictinfo reads the same offsets,
// so a field moved in one must move in the other.
void packpictinfo(const PictInfo& info, UInt8 out[kPictInfoSize]) {
  putbe32(out, UInt32(info.storageMode));
  putberect(out + 4, info.imageRect);
  putberect(out + 12, info.sourceRect);
  putberect(out + 20, info.destRect);
  putbe32(out + 28, info.flags);
  putbe32(out + 32, info.changeMask);
  putbe32(out + 36, UInt32(info.aspect));
  putbe16(out + 40, UInt16(info.rotation));
  putbe16(out + 42, info.opColor.red), putbe16(out + 44, info.opColor.green), putbe16(out + 46, info.opColor.blue);
  putbefloat(out + 48, info.zoom);
  putbe16(out + 52, UInt16(info.clickThroughLevel));
  putbefloat(out + 54, info.magnify);
  putbe16(out + 58, UInt16(info.transparency));
  putbe16(out + 60, UInt16(info.offset.v)), putbe16(out + 62, UInt16(info.offset.h));
  for (int i = 0; i < 3; ++i) putbe16(out + 64 + 2 * i, UInt16(info.reserved[std::size_t(i)]));
  putberect(out + 70, info.frameRect);
  putberect(out + 78, info.requestedSourceRect);
  // Each corner takes four bytes, v before h; the last one lies at 98 and 100.
  for (int i = 0; i < 4; ++i) {
    putbe16(out + 86 + 4 * i, UInt16(info.quad[std::size_t(i)].v));
    putbe16(out + 88 + 4 * i, UInt16(info.quad[std::size_t(i)].h));
  }
}

// The reverse of packpictinfo. It does no size check, so callers must make sure that the whole
// record is there, as holding() does.
void unpackpictinfo(const UInt8 in[kPictInfoSize], PictInfo* info) {
  info->storageMode = getbe32s(in);
  info->imageRect = getberect(in + 4);
  info->sourceRect = getberect(in + 12);
  info->destRect = getberect(in + 20);
  info->flags = getbe32(in + 28);
  info->changeMask = getbe32(in + 32);
  info->aspect = getbe32s(in + 36);
  info->rotation = getbe16s(in + 40);
  info->opColor = RGBColor{getbe16(in + 42), getbe16(in + 44), getbe16(in + 46)};
  info->zoom = getbefloat(in + 48);
  info->clickThroughLevel = getbe16s(in + 52);
  info->magnify = getbefloat(in + 54);
  info->transparency = getbe16s(in + 58);
  info->offset = Point{getbe16s(in + 60), getbe16s(in + 62)};
  for (int i = 0; i < 3; ++i) info->reserved[std::size_t(i)] = getbe16s(in + 64 + 2 * i);
  info->frameRect = getberect(in + 70);
  info->requestedSourceRect = getberect(in + 78);
  for (int i = 0; i < 4; ++i) info->quad[std::size_t(i)] = Point{getbe16s(in + 86 + 4 * i), getbe16s(in + 88 + 4 * i)};
}

bool readpictinfo(Handle alts, PictInfo* info) { return holding(alts, info) == Holding::record; }

// Overwrites an existing record in place and never creates or resizes one; answers false when
// there is none to write to.
bool writepictinfo(Handle alts, const PictInfo& info) {
  Handle record = alts ? getaltdata(alts, altpictinfo) : nullptr;
  if (!record || !*record || GetHandleSize(record) < kPictInfoSize) return false;
  packpictinfo(info, reinterpret_cast<UInt8*>(*record));
  return true;
}

// Resets the drawing settings to neutral values. Storage mode, aspect, frame rectangle and
// requested source keep what they had, so a fresh PictInfo needs those set separately.
void SetPictInfo_NotValid(PictInfo* info) {
  info->imageRect = info->sourceRect = info->destRect = Rect{0, 0, 0, 0};
  info->flags = 0;
  info->changeMask = 0;
  info->rotation = 0;
  info->opColor = kWhite;
  info->zoom = 1.0f;
  info->clickThroughLevel = 0;
  info->magnify = 1.0f;
  info->transparency = 0;
  info->offset = Point{0, 0};
  info->reserved = {0, 0, 0};
  info->quad = {};
}

// Gives the spot a default record and an empty picture entry, making the alt list if there is
// none. Answers 1 on success and 0 when memory runs out.
short New_PictInfoHandle(spot* s) {
  if (!s) return 0;
  if (!s->alts) {
    s->alts = NewHandle(0);
    if (!s->alts) return 0;
  }
  PictInfo info{};
  SetPictInfo_NotValid(&info);
  info.storageMode = 0;
  info.aspect = aspectfill;
  // Must come after the reset, which clears all flags.
  info.flags = pictflagframefollows;
  UInt8 bytes[kPictInfoSize];
  packpictinfo(info, bytes);
  Handle record = nullptr;
  if (PtrToHand(bytes, &record, kPictInfoSize) != noErr || !record || !*record) return 0;
  // Both handles are made before either is attached, so a failure here does not leave a record
  // without its picture entry.
  Handle picture = NewHandle(0);
  if (!picture) {
    DisposeHandle(record);
    return 0;
  }
  setaltdata(s->alts, record, altpictinfo);
  setaltdata(s->alts, picture, altpicture);
  return 1;
}

// Removes the four picture entries but keeps the alt list while other entries remain in it. An
// emptied list is disposed and the field set to null, which the getters take as no alt list.
void DeletePictInfo(spot* s) {
  if (!s || !s->alts) return;
  for (SInt32 type : {altpictinfo, altpicture, altfilters, altmatrix}) deletealt(s->alts, type);
  if (GetHandleSize(s->alts) == 0) {
    DisposeHandle(s->alts);
    s->alts = nullptr;
  }
}

void SetPath() {}

// Without a full record the answer is 0, the same as for mode 0, so GetPictDataHandle still
// returns the picture entry then.
SInt16 getStorageMode(Handle alts) {
  PictInfo info;
  switch (holding(alts, &info)) {
    case Holding::record: return SInt16(info.storageMode & 0xFFFF);
    default: return 0;
  }
}

// The picture entry serves both modes: it counts as data in mode 0 and as a path in mode 1. This
// getter and GetPictPathHandle each answer null in the other's mode.
Handle GetPictDataHandle(Handle alts) {
  return alts && getStorageMode(alts) == 0 ? getaltdata(alts, altpicture) : nullptr;
}

Handle GetPictPathHandle(Handle alts) {
  return alts && getStorageMode(alts) == 1 ? getaltdata(alts, altpicture) : nullptr;
}

void GetImageRect(Handle alts, Rect* r) {
  PictInfo info;
  *r = readable(alts, &info) ? info.imageRect : Rect{0, 0, 0, 0};
}
void GetSourceRect(Handle alts, Rect* r) {
  PictInfo info;
  *r = readable(alts, &info) ? info.sourceRect : Rect{0, 0, 0, 0};
}
void GetDestRect(Handle alts, Rect* r) {
  PictInfo info;
  *r = readable(alts, &info) ? info.destRect : Rect{0, 0, 0, 0};
}
SInt16 GetAspectMode(Handle alts) {
  PictInfo info;
  // The fallback applies without an alt list or with an unusable record; a list with no record
  // entry reads the reset record instead.
  return readable(alts, &info) ? SInt16(info.aspect & 0xFFFF) : SInt16(aspectfill);
}
void GetOpColor(Handle alts, RGBColor* c) {
  PictInfo info;
  *c = readable(alts, &info) ? info.opColor : kWhite;
}
float GetZoom(Handle alts) {
  PictInfo info;
  return readable(alts, &info) ? info.zoom : 1.0f;
}
float GetMag(Handle alts) {
  PictInfo info;
  return readable(alts, &info) ? info.magnify : 1.0f;
}
SInt16 GetOpacity(Handle alts) {
  PictInfo info;
  // Turns stored transparency back into opacity, 70 into 30. A spot without an alt list answers 0,
  // but a list without a record answers 100.
  return readable(alts, &info) ? SInt16(100 - info.transparency) : SInt16(0);
}
SInt16 GetClickThrough(Handle alts) {
  PictInfo info;
  return readable(alts, &info) && (info.flags & pictflagclickthrough) ? 1 : 0;
}
SInt16 GetClickThroughThreshold(Handle alts) {
  PictInfo info;
  return readable(alts, &info) ? info.clickThroughLevel : SInt16(0);
}
// Uses holding() directly because a record whose block is missing or short must answer 1, do not
// cache, where the other cases without a record answer 0.
SInt16 GetDontCacheMode(Handle alts) {
  PictInfo info;
  switch (holding(alts, &info)) {
    case Holding::record: return (info.flags & pictflagdontcache) ? 1 : 0;
    case Holding::noblock: return 1;
    default: return 0;
  }
}
void GetOffset(Handle alts, Point* p) {
  PictInfo info;
  *p = readable(alts, &info) ? info.offset : Point{0, 0};
}
void GetQuad(Handle alts, Point quad[4]) {
  PictInfo info;
  // The caller's array is left as it was when nothing is readable, so it should be initialised
  // beforehand.
  if (readable(alts, &info)) std::copy(info.quad.begin(), info.quad.end(), quad);
}
Handle GetPictFilterHandle(Handle alts) { return alts ? getaltdata(alts, altfilters) : nullptr; }

// Answers 0 and leaves m untouched when there is no complete matrix.
short GetPictMatrix(Handle alts, MatrixRecord* m) {
  Handle data = alts ? getaltdata(alts, altmatrix) : nullptr;
  if (!data || !*data || GetHandleSize(data) < kPackedMatrixSize) return 0;
  UnpackMatrix(reinterpret_cast<const UInt8*>(*data), m);
  return 1;
}

void SetStorageMode(Handle alts, SInt32 mode) {
  change(alts, [&](PictInfo& i) { i.storageMode = mode; });
}
void SetAspectMode(Handle alts, SInt32 mode) {
  change(alts, [&](PictInfo& i) { i.aspect = mode; });
}
void SetOpColor(Handle alts, const RGBColor* c) {
  change(alts, [&](PictInfo& i) {
    i.opColor = *c;
    i.flags |= pictflagopcolor;
  });
}
void SetZoom(Handle alts, float f) {
  change(alts, [&](PictInfo& i) {
    i.zoom = f;
    // Exactly 1 clears the flag here, unlike applymagnify, which sets it for 1.
    if (f != 1.0f)
      i.flags |= pictflagzoom;
    else
      i.flags &= ~UInt32(pictflagzoom);
  });
}
void SetMag(Handle alts, float f) {
  change(alts, [&](PictInfo& i) { applymagnify(i, f); });
}
void SetOpacity(Handle alts, SInt32 opacity) {
  change(alts, [&](PictInfo& i) { applyopacity(i, opacity); });
}
void SetClickThrough(Handle alts, short on) {
  change(alts, [&](PictInfo& i) {
    if (on)
      i.flags |= pictflagclickthrough;
    else
      i.flags &= ~UInt32(pictflagclickthrough);
  });
}
void SetClickThroughThreshold(Handle alts, SInt32 n) {
  // Kept within 0 to 255: 300 becomes 255 and -5 becomes 0.
  change(alts, [&](PictInfo& i) { i.clickThroughLevel = SInt16(std::clamp<SInt32>(n, 0, 255)); });
}
void SetOffset(Handle alts, SInt16 h, SInt16 v) {
  change(alts, [&](PictInfo& i) {
    // The arguments come as h, v but Point takes v first.
    i.offset = Point{v, h};
    i.flags |= pictflagoffset;
  });
}
void SetSource1Rect(Handle alts, const Rect* r) {
  change(alts, [&](PictInfo& i) { setsource(i, *r); });
}
void SetSourceRect(Handle alts, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  // The arguments run left, top, right, bottom, while Rect takes top, left, bottom, right.
  const Rect r{top, left, bottom, right};
  SetSource1Rect(alts, &r);
}
void SetDest1Rect(Handle alts, const Rect* r) {
  change(alts, [&](PictInfo& i) { i.destRect = *r; });
}
void SetDestRect(Handle alts, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  const Rect r{top, left, bottom, right};
  SetDest1Rect(alts, &r);
}
void SetPictFilterHandle(Handle alts, Handle filters) {
  if (alts) setaltdata(alts, filters, altfilters);
}

// The cached image is dropped whether the mode goes on or off, and even when the spot has no
// record to change.
void SetDontCacheMode(spot* s, short on) {
  if (!s) return;
  killpictbuffer(s);
  change(s->alts, [&](PictInfo& i) {
    i.flags &= ~UInt32(pictflagdontcache);
    if (on) i.flags |= pictflagdontcache;
  });
}

void SetPictMatrix(Handle alts, const MatrixRecord& m) {
  if (!alts) return;
  UInt8 bytes[kPackedMatrixSize];
  PackMatrix(m, bytes);
  Handle h = nullptr;
  // When the copy cannot be made, the earlier matrix stays in place.
  if (PtrToHand(bytes, &h, kPackedMatrixSize) == noErr) setaltdata(alts, h, altmatrix);
}

// Copies from c only the settings named in its changeMask. Don't-cache and aspect go first through
// their own setters; the rest share a single rewrite of the record.
short SetAltToPicInfo(spot* s, const PictInfo* c) {
  if (!s || !s->alts || !c) return 0;
  const UInt32 mask = c->changeMask;
  if (mask & pictchangedontcache) SetDontCacheMode(s, (c->flags & pictflagdontcache) ? 1 : 0);
  if (mask & pictchangeaspect) {
    SetAspectMode(s->alts, c->aspect);
    Rect dest;
    // The new aspect is stored before the destination is calculated, and the result is then
    // written as a separate change.
    calcdestrect(s, &dest);
    SetDest1Rect(s->alts, &dest);
  }
  // Reads the record afresh, so the aspect and destination written above are kept.
  change(s->alts, [&](PictInfo& i) {
    if (mask & pictchangeopcolor) {
      i.opColor = c->opColor;
      i.flags |= pictflagopcolor;
    }
    if (mask & pictchangemagnify) applymagnify(i, c->magnify);
    if (mask & pictchangesource) {
      setsource(i, c->sourceRect);
      // Remembered even when setsource refused the rectangle for reaching outside the image.
      i.requestedSourceRect = c->sourceRect;
    }
    if (mask & pictchangerotation) i.rotation = remainder360(c->rotation);
    if (mask & pictchangequad) i.quad = c->quad;
    if (mask & pictchangeclickthrough)
      i.flags = (i.flags & ~UInt32(pictflagclickthrough)) | (c->flags & pictflagclickthrough);
    if (mask & pictchangeclicklevel) i.clickThroughLevel = SInt16(std::clamp<SInt32>(c->clickThroughLevel, 0, 255));
    // In a change record the transparency field carries an opacity: 30 here ends up stored as 70.
    if (mask & pictchangeopacity) applyopacity(i, c->transparency);
  });
  constexpr UInt32 known = pictchangedontcache | pictchangeaspect | pictchangeopcolor | pictchangemagnify |
                           pictchangesource | pictchangerotation | pictchangequad | pictchangeclickthrough |
                           pictchangeclicklevel | pictchangeopacity;
  // Reports that the mask named a known change, not that one was written; without a record the
  // answer can still be 1.
  return (mask & known) ? 1 : 0;
}
