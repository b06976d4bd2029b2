// Fuzz entry of image import: any bytes as image data of a format the toolkit reads, turned into
// a direct-bits picture, which must then play into a small world; a failed import leaves nothing.
#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/imagefiles.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

constexpr SInt32 kImported = 0;

void importanddraw(const std::uint8_t* data, std::size_t size) {
  PicHandle picture = nullptr;
  const SInt32 result = ImportImageData(data, Size(size), &picture);
  fuzzcheck((result == kImported) == (picture != nullptr));
  if (picture == nullptr) return;
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 16, 16};
  fuzzcheck(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr);
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&saved, &device);
  SetGWorld(world, nullptr);
  DrawPicture(picture, &bounds);
  SetGWorld(saved, device);
  DisposeGWorld(world);
  KillPicture(picture);
}

}  // namespace

// The first run of an input may fill caches of the drawing layer that live on; the second must
// leave every handle as it found it.
int fuzzimagefiles(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("imagefiles");
  if (size > 1 << 16) return 0;
  importanddraw(data, size);
  const handlebalance balance;
  importanddraw(data, size);
  return 0;
}
