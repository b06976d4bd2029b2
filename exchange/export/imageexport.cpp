// The image forms of export: a picture for picture files, the clipboard and containers; an
// offscreen world for the image writers.
#include "exchange/export/imageexport.h"

#include "exchange/export/cardworlds.h"
#include "exchange/export/imagedelivery.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "render/offscreen.h"
#include "render/pictures/picturecache.h"
#include "script/chunkexpr.h"

namespace {

constexpr short kErrExportFailed = 226;
constexpr OSType kPictType = fourcc("PICT");

// The offscreen depth in use, or 32 when it is zero or negative, so new worlds are never asked for
// with such a depth.
SInt16 exportdepth() {
  const SInt32 depth = GetOffScreenDepth();
  return SInt16(depth > 0 ? depth : 32);
}

// Takes over the picture: it is killed after delivery whatever the destination or result, so
// callers must not touch it again. The default case serves picture files, since both callers send
// imagefile through deliverworld instead.
short deliverpicture(PicHandle picture, const imagetarget& target) {
  Handle bytes = reinterpret_cast<Handle>(picture);
  short result = 0;
  switch (target.destination) {
    case imagedestination::clipboard: result = pictoscrap(picture); break;
    case imagedestination::container: result = putbytes(target.container, *bytes, GetHandleSize(bytes)); break;
    default: result = newimagefile(target.path, bytes, kPictType); break;
  }
  KillPicture(picture);
  return result;
}

// Takes over the world in the same way and disposes of it even when writing fails. A container in
// the target wins over the path.
short deliverworld(GWorldPtr world, const Rect& rect, const imagetarget& target) {
  const short result = gworldtoimagefile(target.path, world, rect, target.kind, target.option, target.container);
  DisposeGWorld(world);
  return result;
}

// Records a new picture from the cache entry, which is pixels or a picture, and leaves the entry
// itself alone. An entry lacking the world or picture its kind calls for gives 226.
short cachedpicture(const pictbuffer& entry, const Rect& rect, bool transparent, PicHandle* picture) {
  if (entry.kind == pictkindbits) {
    if (entry.buffer.world == nullptr) return kErrExportFailed;
    return recordpicture(rect, picture, [&] {
      // Source and destination rectangles are the same, so pixels keep their place and size. The
      // copy is opaque over the rectangle, which is why transparent plays no part in this branch.
      CopyBits(GetPortBitMapForCopyBits(entry.buffer.world), GetPortBitMapForCopyBits(CurrentPort()), &rect, &rect,
               srcCopy, nullptr);
    });
  }
  if (entry.picture == nullptr) return kErrExportFailed;
  return recordpicture(rect, picture, [&] {
    if (!transparent) EraseRect(&rect);
    Rect frame{};
    // The picture is drawn at its own bounds, not fitted to the rectangle. With bounds (0, 0, 100,
    // 200) and a rectangle of (0, 0, 50, 50) the result shows the top left 50 by 50 at full size,
    // not a shrunken whole.
    QDGetPictureBounds(entry.picture, &frame);
    DrawPicture(entry.picture, &frame);
  });
}

}  // namespace

// Image writers need pixels, so imagefile renders the card into a world; the other destinations
// need picture data and record one. Whichever is made passes to a deliver function, which frees
// it.
short exportcardimage(const Rect& rect, bool transparent, const imagetarget& target) {
  if (target.destination == imagedestination::imagefile) {
    GWorldPtr world = nullptr;
    if (const short err = cardtogworld(&world, rect, exportdepth(), transparent)) return err;
    return deliverworld(world, rect, target);
  }
  PicHandle picture = nullptr;
  if (const short err = cardtopict(&picture, rect, transparent)) return err;
  return deliverpicture(picture, target);
}

short exportpictureimage(spot* s, const Rect& rect, bool transparent, const imagetarget& target) {
  pictbuffer entry{};
  // Without an image there is nothing to write: answering 0 would report an export that never
  // happened, and the file or container named keeps what it held.
  if (!getcachepicture(s, &entry)) return kErrExportFailed;
  if (target.destination == imagedestination::imagefile) {
    GWorldPtr world = nullptr;
    // Cached pixels are copied and a cached picture is drawn, both into a new world, so that
    // deliverworld can dispose of it without harming the cache entry. Neither call takes
    // transparent, which matters only on the picture route below.
    const short err = entry.kind == pictkindbits ? gworldtogworld(entry.buffer.world, &world, rect, exportdepth())
                                                 : pictogworld(entry.picture, &world, rect, exportdepth());
    if (err != 0) return err;
    return deliverworld(world, rect, target);
  }
  PicHandle picture = nullptr;
  if (const short err = cachedpicture(entry, rect, transparent, &picture)) return err;
  return deliverpicture(picture, target);
}
