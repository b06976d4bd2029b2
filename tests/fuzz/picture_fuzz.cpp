// Fuzz entry of the picture reader and player: any bytes as a picture, played into 1-, 8- and
// 32-bit worlds through a bits procedure, with its info read.
//
// Built as a libFuzzer target with -DKV_FUZZ=ON under clang; the drawing suite replays the corpus
// (tests/fuzz/corpus/picture_fuzz) and mutations of it. A broken invariant traps, so both report
// it as a crash.
#include <cstddef>
#include <cstdint>

#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"

namespace {


// Every bitmap the player hands over must be readable through its whole bounds.
void checkingBits(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, SInt16 mode, RgnHandle maskRgn) {
  fuzzcheck(srcBits && srcBits->baseAddr && srcRect && dstRect);
  const Rect& b = srcBits->bounds;
  fuzzcheck(b.right > b.left && b.bottom > b.top);
  const long rowBytes = srcBits->rowBytes & kRowBytesMask;
  volatile char last = srcBits->baseAddr[rowBytes * (b.bottom - b.top) - 1];
  (void)last;
  StdBits(srcBits, srcRect, dstRect, mode, maskRgn);
}

}  // namespace

namespace {

GWorldPtr worlds[3] = {};
CQDProcs procs;

void play(const std::uint8_t* data, std::size_t size) {
  Handle h = nullptr;
  if (PtrToHand(data, &h, Size(size)) != noErr) return;
  auto picture = reinterpret_cast<PicHandle>(h);
  PictInfoSummary info{};
  const OSErr err = GetPictInfo(picture, &info);
  fuzzcheck(err == noErr || err == paramErr || err == -1);
  fuzzcheck(info.depth >= 0 && info.depth <= 32);
  for (GWorldPtr world : worlds) {
    SetGWorld(world, nullptr);
    SetPortGrafProcs(world, &procs);
    Rect dst;
    QDGetPictureBounds(picture, &dst);
    // Played into its own frame and squeezed into the world.
    DrawPicture(picture, &dst);
    const Rect squeezed{2, 3, 40, 60};
    DrawPicture(picture, &squeezed);
    SetPortGrafProcs(world, nullptr);
    fuzzcheck(!IsPortPictureBeingDefined(world));
  }
  DisposeHandle(h);
}

}  // namespace

int fuzzpicture(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("picture");
  if (!worlds[0]) {
    const Rect bounds{0, 0, 48, 64};
    const SInt16 depths[3] = {1, 8, 32};
    for (int i = 0; i < 3; ++i) fuzzcheck(NewGWorld(&worlds[i], depths[i], &bounds, nullptr, nullptr, 0) == noErr);
    SetStdCProcs(&procs);
    procs.bitsProc = checkingBits;
  }
  if (size > 1 << 20) return 0;
  // The drawing layer fills its caches (standard tables, fonts) on first use; a leak repeats.
  long before = LiveHandleCount();
  play(data, size);
  if (LiveHandleCount() != before) {
    before = LiveHandleCount();
    play(data, size);
    fuzzcheck(LiveHandleCount() == before);
  }
  return 0;
}
