// A movie's frame taken as a picture: to the clipboard, or to a picture file.
#include "media/movies/movieframecopy.h"

#include <algorithm>

#include "exchange/export/imagedelivery.h"
#include "media/movies/movietable.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"

Handle movieframepicture(moov& record) {
  std::vector<std::uint32_t> pixels;
  drawmovie(record);
  if (record.pixels.empty()) return nullptr;
  pixels = record.pixels;
  const Rect source{0, 0, SInt16(record.frameheight), SInt16(record.framewidth)};
  // A left beyond the right, or a top below the bottom, is brought back to it.
  Rect frame{0, 0, SInt16(record.box.bottom - record.box.top), SInt16(record.box.right - record.box.left)};
  frame.right = std::max(frame.left, frame.right);
  frame.bottom = std::max(frame.top, frame.bottom);
  if (EmptyRect(&frame)) return nullptr;
  GWorldPtr movieframe = nullptr, canvas = nullptr;
  if (NewGWorldFromPtr(&movieframe, 32, &source, nullptr, nullptr, 0, reinterpret_cast<Ptr>(pixels.data()),
                       SInt32(record.framewidth * 4)) != noErr)
    return nullptr;
  PicHandle picture = nullptr;
  if (NewGWorld(&canvas, 32, &frame, nullptr, nullptr, 0) == noErr) {
    CGrafPtr savedport = nullptr;
    GDHandle saveddevice = nullptr;
    GetGWorld(&savedport, &saveddevice);
    SetGWorld(canvas, nullptr);
    picture = OpenPicture(&frame);
    if (picture != nullptr) {
      CopyBits(GetPortBitMapForCopyBits(movieframe), GetPortBitMapForCopyBits(canvas), &source, &frame, srcCopy, nullptr);
      ClosePicture();
    }
    SetGWorld(savedport, saveddevice);
    DisposeGWorld(canvas);
  }
  DisposeGWorld(movieframe);
  return reinterpret_cast<Handle>(picture);
}

short copymovieframe(moov& record, Handle path) {
  Handle picture = movieframepicture(record);
  if (picture == nullptr) return 0;
  // Without a path the picture takes the clipboard's place: the objects copied before it are gone.
  const short err = path != nullptr ? newimagefile(path, picture, fourcc("PICT"))
                                    : pictoscrap(reinterpret_cast<PicHandle>(picture));
  KillPicture(reinterpret_cast<PicHandle>(picture));
  return err;
}
