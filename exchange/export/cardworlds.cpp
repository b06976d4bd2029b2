// Offscreen drawing of the current card and of pictures for export. Every world is preceded by a
// memory test of its size, made in 64 bits, so that no rectangle can overflow it.
#include "exchange/export/cardworlds.h"

#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "render/erasing.h"
#include "render/objectpasses.h"
#include "render/screenlock.h"
#include "render/windowtheme.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"

#include <functional>

namespace {

// Draws cards and pictures into offscreen worlds for export. The functions get a world from
// newworld, which tests memory first and locks the pixels, and most then draw under an
// offscreenscope that redirects the port and the drawing flags. recordpicture disposes of its
// world once the picture is recorded; the others hand theirs to the caller.
constexpr short kErrNoMemory = 37;
constexpr SInt16 kPictureDepth = 32;

bool roomfor(const Rect& rect, SInt16 depth) {
  // 1000 by 800 pixels at depth 32 come to 3,200,000 bytes. An empty rectangle gives 0 and is
  // refused, which callers see as kErrNoMemory.
  const SInt64 bytes = SInt64(rect.right - rect.left) * SInt64(rect.bottom - rect.top) * depth / 8;
  return bytes > 0 && nomemory(Size(bytes)) == 0;
}

// The current world and the offscreen-drawing flags, put back on every path.
class offscreenscope {
 public:
  explicit offscreenscope(GWorldPtr world, const Rect& rect) {
    GetGWorld(&port_, &device_);
    wasdrawing_ = mainglobals.portdrawing;
    wasrect_ = mainglobals.portdrawrect;
    SetGWorld(world, nullptr);
    ClipRect(&rect);
    mainglobals.portdrawing = 1;
    mainglobals.portdrawrect = rect;
  }
  // Has to run while the world still exists, so the scope must end before the world is disposed
  // of.
  ~offscreenscope() {
    mainglobals.portdrawing = wasdrawing_;
    mainglobals.portdrawrect = wasrect_;
    SetGWorld(port_, device_);
  }
  offscreenscope(const offscreenscope&) = delete;
  offscreenscope& operator=(const offscreenscope&) = delete;

 private:
  CGrafPtr port_ = nullptr;
  GDHandle device_ = nullptr;
  SInt16 wasdrawing_ = 0;
  Rect wasrect_{};
};

// The card drawn into the current port: theme background unless transparent, then the objects.
void drawcard(const Rect& rect, SInt16 depth, bool transparent) {
  PenNormal();
  setwindowtheme(&mainglobals.current, depth);
  if (!transparent) myEraseRect(&rect, &mainglobals.current);
  backspot(0);
}

short newworld(GWorldPtr* world, const Rect& rect, SInt16 depth) {
  *world = nullptr;
  if (!roomfor(rect, depth) || NewGWorld(world, depth, &rect, nullptr, nullptr, noNewDevice) != noErr) {
    *world = nullptr;
    return kErrNoMemory;
  }
  // The pixels stay locked after return, so they cannot move while being drawn into or read.
  LockPixels(GetGWorldPixMap(*world));
  return 0;
}

}  // namespace

Rect currentcardrect() {
  const wind& current = mainglobals.current;
  const back* background = current.backrecord ? recordsof<back>(current.backrecord) : nullptr;
  // Without a background record the rectangle is empty, and newworld will refuse it.
  return background ? Rect{0, 0, background->cardheight, background->cardwidth} : Rect{};
}

short recordpicture(const Rect& rect, PicHandle* picture, const std::function<void()>& draw) {
  *picture = nullptr;
  GWorldPtr world = nullptr;
  if (newworld(&world, rect, kPictureDepth) != 0) return kErrNoMemory;
  {
    const offscreenscope scope(world, rect);
    *picture = OpenPicture(&rect);
    draw();
    if (*picture != nullptr) ClosePicture();
  }
  DisposeGWorld(world);
  Rect frame{};
  if (*picture != nullptr) QDGetPictureBounds(*picture, &frame);
  // QuickDraw reports running out of memory while recording by an empty picture frame, so an empty
  // frame for a rectangle that is not empty counts as failure.
  if (*picture == nullptr || (EmptyRect(&frame) && !EmptyRect(&rect))) {
    if (*picture != nullptr) KillPicture(*picture);
    *picture = nullptr;
    return kErrNoMemory;
  }
  return 0;
}

short cardtopict(PicHandle* picture, const Rect& rect, bool transparent) {
  lockscreen();
  const short result = recordpicture(rect, picture, [&] { drawcard(rect, kPictureDepth, transparent); });
  unlockscreen();
  return result;
}

short cardtogworld(GWorldPtr* world, const Rect& rect, SInt16 depth, bool transparent) {
  // Comes before lockscreen, so that the early return leaves no lock behind.
  if (const short err = newworld(world, rect, depth)) return err;
  lockscreen();
  {
    const offscreenscope scope(*world, rect);
    // A new world's pixels are undefined, and a transparent card does not paint its background.
    EraseRect(&rect);
    drawcard(rect, depth, transparent);
  }
  unlockscreen();
  return 0;
}

short pictogworld(PicHandle picture, GWorldPtr* world, const Rect& rect, SInt16 depth) {
  if (const short err = newworld(world, rect, depth)) return err;
  const offscreenscope scope(*world, rect);
  EraseRect(&rect);
  Rect frame{};
  QDGetPictureBounds(picture, &frame);
  // Drawn in the picture's own frame, without scaling; whatever lies outside rect is clipped away.
  DrawPicture(picture, &frame);
  return 0;
}

short gworldtogworld(GWorldPtr source, GWorldPtr* world, const Rect& rect, SInt16 depth) {
  if (const short err = newworld(world, rect, depth)) return err;
  LockPixels(GetGWorldPixMap(source));
  // The same rectangle on both sides copies pixel for pixel without scaling. No scope is needed,
  // as both bitmaps are named directly.
  CopyBitsUnclipped(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(*world), &rect, &rect, srcCopy);
  return 0;
}
