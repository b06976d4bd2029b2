// The visual-effect driver: composes each queued effect's target image in the shared offscreen
// world and shows it in the current card window through the effect, or by a plain copy.
#include "media/movieroutes.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/windowports.h"
#include "render/cardgeometry.h"
#include "render/cardmargins.h"
#include "render/controlroutes.h"
#include "render/economyflush.h"
#include "render/effectsequence.h"
#include "render/erasing.h"
#include "render/objectpasses.h"
#include "render/offscreen.h"
#include "render/redraw.h"
#include "render/visualeffects.h"
#include "render/windowfurniture.h"
#include "render/windowtheme.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"

namespace {

SInt16 copymode() { return getdepth() < 8 ? ditherCopy : srcCopy; }

// The card drawn into the current port over r, on the window's theme background.
void drawcard(const effectwindow& window, const Rect& r) {
  SetThemeBackground(getheme(window.entry), GetPixDepth(GetGWorldPixMap(GetOffScreenWorld())), true);
  if (window.metal)
    myEraseRect(&r, window.entry);
  else
    EraseRect(&r);
  backspot(0);
}

void painttarget(SInt16 target, const effectwindow& window, const Rect& r) {
  Pattern pattern;
  switch (target) {
    case effecttargetblack: FillRect(&r, GetQDGlobalsBlack(&pattern)); break;
    case effecttargetcard: drawcard(window, r); break;
    case effecttargetgray: FillRect(&r, GetQDGlobalsGray(&pattern)); break;
    case effecttargetinverse:
      drawcard(window, r);
      InvertRect(&r);
      break;
    case effecttargetwhite: FillRect(&r, GetQDGlobalsWhite(&pattern)); break;
    default: break;  // the offscreen image stays as it is
  }
}

// One named effect from the window's image to the offscreen one; false when it has no
// description anywhere.
bool runnamed(Handle name, SInt16 speed, const effectwindow& window, const Rect& effect, EffectSequence* seq) {
  Str255 text;
  const Size length = std::min<Size>(GetHandleSize(name), 255);
  text[0] = UInt8(length);
  BlockMove(*name, text + 1, length);
  Handle description = nullptr;
  if (getran(text, &description) != 0) return false;
  TransitionRequest request{GetPortPixMap(window.port), GetGWorldPixMap(GetOffScreenWorld()), effect, speed,
                            transitionprepare};
  RunTransition(&request, description, seq);
  request.step = transitionrun;
  RunTransition(&request, description, seq);
  DisposeHandle(description);
  return true;
}

// The offscreen image of the effect area copied to the window as it is; not flushed.
void exactcopy(const Rect& effect) {
  NormalizeThemeDrawingState();  // as for a plain copy, below
  CopyBits(GetPortBitMapForCopyBits(GetOffScreenWorld()), GetPortBitMapForCopyBits(CurrentPort()), &effect, &effect,
           copymode(), nullptr);
}

// Every queued entry in turn; true when one of them had the card as its target.
bool playqueue(const effectwindow& window, const Rect& effect) {
  bool showedcard = false;
  EffectSequence seq{};
  visualeffect entry;
  while (popeffect(&entry)) {
    showedcard |= entry.target == effecttargetcard;
    SetGWorld(GetOffScreenWorld(), nullptr);
    painttarget(entry.target, window, effect);
    SetPort(window.port);
    ClipRect(&effect);
    if (!entry.name) {
      plain(GetOffScreenWorld(), &effect);
      continue;
    }
    if (!runnamed(entry.name, entry.speed, window, effect, &seq)) plain(GetOffScreenWorld(), &effect);
    DisposeHandle(entry.name);
    exactcopy(effect);
  }
  return showedcard;
}

// The offscreen world moved onto the window's coordinates, with the window's regions, for the
// length of a scope; everything is put back on every path.
class OffscreenOverWindow {
 public:
  explicit OffscreenOverWindow(GrafPtr window) : world_(GetOffScreenWorld()) {
    Rect portbounds;
    GetPortBounds(window, &portbounds);
    PixMapHandle pix = GetGWorldPixMap(world_);
    pixbounds_ = (**pix).bounds;
    GetOffScreenBounds(&bounds_);
    Rect shifted = bounds_;
    OffsetRect(&shifted, portbounds.left, portbounds.top);
    SetOffScreenBounds(&shifted);
    OffsetRect(&(**pix).bounds, portbounds.left, portbounds.top);
    CopyRgn(world_->clipRgn, clip_);
    CopyRgn(world_->visRgn, vis_);
    CopyRgn(window->clipRgn, world_->clipRgn);
    CopyRgn(window->visRgn, world_->visRgn);
  }
  ~OffscreenOverWindow() {
    CopyRgn(clip_, world_->clipRgn);
    CopyRgn(vis_, world_->visRgn);
    DisposeRgn(clip_);
    DisposeRgn(vis_);
    (**GetGWorldPixMap(world_)).bounds = pixbounds_;
    SetOffScreenBounds(&bounds_);
  }
  OffscreenOverWindow(const OffscreenOverWindow&) = delete;
  OffscreenOverWindow& operator=(const OffscreenOverWindow&) = delete;

 private:
  GWorldPtr world_;
  Rect pixbounds_{};
  Rect bounds_{};
  RgnHandle clip_ = NewRgn();
  RgnHandle vis_ = NewRgn();
};

// Steps with the offscreen world locked: every queued entry (a plain card when none), the card
// itself when no entry showed it, then the window furniture.
void showqueue(const effectwindow& window, const Rect& effect, SInt16 frameflag) {
  OffscreenOverWindow over(window.port);
  if (queuedeffects() == 0) {
    const visualeffect plaincard{nullptr, 0, effecttargetcard, 0};
    pusheffect(&plaincard);
  }
  mainglobals.effectrunning = 1;
  const bool showedcard = playqueue(window, effect);
  cleareffect(0);
  mainglobals.effectrunning = 0;
  if (!showedcard) {
    SetGWorld(GetOffScreenWorld(), nullptr);
    drawcard(window, effect);
    SetPort(window.port);
    ClipRect(&effect);
    plain(GetOffScreenWorld(), &effect);
  }
  if (frameflag == 0) {
    ValidWindowRect(window.entry, &effect);
  } else {
    drawgrow(window.entry);
    clipdown();
    Rect shifted;
    GetOffScreenBounds(&shifted);
    ValidWindowRect(window.entry, &shifted);
    clipup();
  }
  if (mainglobals.moviecount > 0 && moviehooks.updatemovies) moviehooks.updatemovies(window.entry);
}

}  // namespace

void plain(GWorldPtr world, const Rect* r) {
  // Black on white, white background pattern: a port left with another background colour (the
  // window's theme background after a click on a themed button) would colour the copied white.
  NormalizeThemeDrawingState();
  StdBits(GetPortBitMapForCopyBits(world), r, r, copymode(), nullptr);
  GrafPtr port = CurrentPort();
  EconomyFlush(port, nullptr);
  NotifyEffectFrame(port, 0, 0);
}

void draweffect(SInt16 frameflag, RgnHandle region) {
  effectwindow window{};
  if (mainglobals.windcount == 0 || !getcurrentcardwindow(&window) || window.port->pnVis != 0) return;
  CGrafPtr savedport;
  GDHandle saveddevice;
  GetGWorld(&savedport, &saveddevice);
  if (controlhooks.SquashControls) controlhooks.SquashControls(window.entry);
  SetPort(window.port);
  PenNormal();
  const Rect card{0, 0, window.cardheight, window.cardwidth};
  Rect interior;
  getinterior(&interior);
  Rect effect;
  SectRect(&card, &interior, &effect);
  if (region) {
    SetClip(region);
    Rect bounds;
    GetRegionBounds(region, &bounds);
    SectRect(&effect, &bounds, &effect);
  }
  drawcardmargins(card, interior);

  ClipRect(&effect);
  if (!LockOffScreenGWorld()) {
    // No pixels to compose in: the card is redrawn in place and the queue dropped.
    cleareffect(0);
    drawedit(window.entry, nullptr);
  } else {
    showqueue(window, effect, frameflag);
    UnLockOffScreenGWorld();
  }
  if (region) {
    Rect whole;
    GetPortBounds(window.port, &whole);
    ClipRect(&whole);
  }
  if (controlhooks.UnsquashDefaults) controlhooks.UnsquashDefaults(window.entry, 1);
  SetGWorld(savedport, saveddevice);
}
