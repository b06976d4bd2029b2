// Pictures and TIFF images in field text: their baseline from the picture's comments, the import
// of TIFF data as a picture, and their disposal.
#include "fields/fieldobjects.h"

#include "fields/objectkinds.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/imagefiles.h"

using fieldobjects::kPicture;

namespace {

constexpr UInt32 kBaselineMark = 0xB7787072;
constexpr UInt32 kBaselineSignature[2] = {0x47728970, 0x68AF626A};
enum : SInt16 { kBaselineComment = 100, kSignedBaselineComment = 498 };
// What the image importer answers for data that is not of its type.
constexpr SInt32 kNotValid = 190;

// Shared by all texts: the descent the last picture's comments gave.
SInt16 picturedescent = 0;

// Nothing of the picture is drawn while its comments are read.
void drawnothing(GrafVerb, const Rect*) {}
void drawnorrect(GrafVerb, const Rect*, SInt16, SInt16) {}
void drawnoarc(GrafVerb, const Rect*, SInt16, SInt16) {}
void drawnopoly(GrafVerb, PolyHandle) {}
void drawnorgn(GrafVerb, RgnHandle) {}
void drawnoline(Point) {}
void drawnotext(SInt16, const void*, Point, Point) {}
void drawnobits(const BitMap*, const Rect*, const Rect*, SInt16, RgnHandle) {}

constexpr CQDProcs kCommentReader{drawnotext, drawnoline, drawnothing, drawnorrect, drawnothing,
                                  drawnoarc,  drawnopoly, drawnorgn,   drawnobits,  _TXProcessPictureComment};

// Minus the descent the picture's comments give, 0 without them.
SInt16 picturebaseline(PicHandle picture) {
  picturedescent = 0;
  GrafPtr port = CurrentPort();
  if (port == nullptr || picture == nullptr) return 0;
  const CQDProcs* saved = port->grafProcs;
  SetPortGrafProcs(port, &kCommentReader);
  Rect bounds{};
  QDGetPictureBounds(picture, &bounds);
  DrawPicture(picture, &bounds);
  SetPortGrafProcs(port, saved);
  return SInt16(-picturedescent);
}

}  // namespace

void _TXProcessPictureComment(SInt16 kind, SInt16 dataSize, Handle data) {
  if (data == nullptr) return;
  const Size held = GetHandleSize(data);
  const auto* bytes = reinterpret_cast<const UInt8*>(*data);
  const UInt16 size = UInt16(dataSize);
  if (kind == kBaselineComment && size >= 12 && held >= 12 && getbe32(bytes) == kBaselineMark && getbe16(bytes + 4) == 0)
    picturedescent = getbe16s(bytes + 8);
  else if (kind == kSignedBaselineComment && size == 24 && held >= 24 && getbe32(bytes + 16) == kBaselineSignature[0] &&
           getbe32(bytes + 20) == kBaselineSignature[1])
    picturedescent = getbe16s(bytes + 4);
}

OSErr HandleNewPicture(Point* size, TXObjectHandle object) {
  (**object).objectType = kPicture;
  auto picture = reinterpret_cast<PicHandle>((**object).hData);
  Rect bounds{};
  QDGetPictureBounds(picture, &bounds);
  *size = Point{SInt16(bounds.bottom - bounds.top), SInt16(bounds.right - bounds.left)};
  GrafPtr port = CurrentPort();
  if (port) (*(**object).owner)->port = port;
  const SInt16 baseline = picturebaseline(picture);
  (**object).size = *size;
  (**object).baseline = baseline;
  return HandleNewIota(size, object);
}

// Data that is no TIFF image stays a 'TIFF' object, which draws nothing.
OSErr HandleNewTIFF(Point* size, TXObjectHandle object) {
  Handle data = (**object).hData;
  if (data == nullptr) return noErr;
  PicHandle picture = nullptr;
  const SInt32 imported = ImportImageDataAs(*data, GetHandleSize(data), "tiff", &picture);
  if (imported == kNotValid) return noErr;
  if (imported != 0) return noteembedresult(OSErr(imported));
  const OSType type = (**object).objectType;
  // The TIFF data stays the object's until the picture has taken its place.
  (**object).hData = reinterpret_cast<Handle>(picture);
  if (const OSErr err = HandleNewPicture(size, object)) {
    KillPicture(picture);
    (**object).hData = data;
    (**object).objectType = type;
    return err;
  }
  DisposeHandle(data);
  return noErr;
}

OSErr HandleDisposePicture(TXObjectHandle object) {
  if (auto picture = reinterpret_cast<PicHandle>((**object).hData)) KillPicture(picture);
  (**object).hData = nullptr;
  return MemError();
}

OSErr HandleDisposeTIFF(TXObjectHandle object) {
  if (Handle data = (**object).hData) DisposeHandle(data);
  (**object).hData = nullptr;
  return MemError();
}
