// Test doubles of what the visual effects call of the window records, the redraw pipeline, the
// object cache and the movies.
#include "effectharness.h"

#include <gtest/gtest.h>

#include "media/movieroutes.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/core/draw/pixmap.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/theme/brushes.h"
#include "render/cardgeometry.h"
#include "render/economyflush.h"
#include "render/effectsequence.h"
#include "render/erasing.h"
#include "render/objectpasses.h"
#include "render/offscreen.h"
#include "render/redraw.h"
#include "render/controlroutes.h"
#include "render/visualeffects.h"
#include "render/windowfurniture.h"
#include "render/windowtheme.h"
#include "shell/globals.h"
#include "tests/support/guiapplication.h"

namespace {

// Stands in for the window, redraw and control calls that visual effects make, so that effects can
// run over two small 32-bit worlds. The constructor builds both worlds, sets the effect globals
// and makes itself the active harness; the doubles then take their answers from it or record their
// calls in it. Effects are cleared at both ends of a harness's life, and the destructor takes down
// the hooks and the observer before the worlds go. Only getcurrentcardwindow and getinterior check
// for a missing harness, so the doubles that record calls need one alive.
EffectHarness* active = nullptr;

// Multiplying an 8-bit channel by 0x101 repeats the byte in both halves: 0xFF becomes 0xFFFF and
// 0x33 becomes 0x3333.
RGBColor rgbof(UInt32 value) {
  return RGBColor{UInt16(((value >> 16) & 0xFF) * 0x101), UInt16(((value >> 8) & 0xFF) * 0x101),
                  UInt16((value & 0xFF) * 0x101)};
}

}  // namespace

EffectHarness& harness() { return *active; }

EffectHarness::EffectHarness(SInt16 windowwidth, SInt16 windowheight, SInt16 cardwidth, SInt16 cardheight) {
  EnsureGuiApplication();
  const Rect windowrect{0, 0, windowheight, windowwidth};
  EXPECT_EQ(NewGWorld(&window, 32, &windowrect, nullptr, nullptr, 0), 0);
  const Rect offscreenrect{0, 0, SInt16(windowheight + 50), SInt16(windowwidth + 50)};
  SetOffScreenBounds(&offscreenrect);
  EXPECT_TRUE(CreateOffScreen(32));
  offscreen = GetOffScreenWorld();
  // The wind pointer is a made-up non-null address. The doubles here ignore their wind arguments,
  // and nothing may dereference it.
  current = effectwindow{reinterpret_cast<wind*>(0x2000), window, nullptr, cardheight, cardwidth, 0};
  mainglobals.windcount = 1;
  mainglobals.transtep = 6;
  mainglobals.trandelay = 0;
  // Set before the hooks and the observer go in, since their captureless lambdas can reach the
  // harness only through this pointer.
  active = this;
  controlhooks.SquashControls = [](wind*) { ++active->squashes; };
  controlhooks.UnsquashDefaults = [](wind*, SInt16 flag) { active->unsquashes.push_back(flag); };
  cleareffect(0);
  // The frame is recorded before onframe runs, so a callback finds the current frame already last
  // in the list.
  SetEffectFrameObserver([](GrafPtr, SInt32 frame, SInt32 count) {
    harness().frames.emplace_back(frame, count);
    if (harness().onframe) harness().onframe(frame, count);
  });
}

EffectHarness::~EffectHarness() {
  cleareffect(0);
  controlhooks = controlroutes{};
  SetEffectFrameObserver(nullptr);
  DisposeGWorld(window);
  DisposeOffScreen();
  mainglobals.windcount = 0;
  active = nullptr;
}

// described_ keeps gathering resources, and the fixture file is rebuilt from all of them on each
// call. The old file is released before the new one is made, and current.project then has to be
// set to the new project.
void EffectHarness::addprojecttran(SInt32 id, const std::string& name, const std::string& data) {
  addresource(described_, fourcc("tran"), id, name, data);
  project_.reset();
  project_ = std::make_unique<FixtureFile>(described_);
  current.project = project_->project();
}

Rect EffectHarness::offscreenbounds() {
  Rect bounds;
  GetOffScreenBounds(&bounds);
  return bounds;
}

// The leading :: picks the global function; inside the struct the plain name means the member
// world pointer.
int EffectHarness::lockcount() { return ::offscreen().lockCount; }

// Clears the shared record's pointer and the harness's copy together, so that neither is left
// pointing at a disposed world.
void EffectHarness::dropoffscreen() {
  DisposeGWorld(::offscreen().world);
  ::offscreen().world = offscreen = nullptr;
}

UInt32 EffectHarness::windowpixel(int h, int v) const {
  return ReadPixel(ViewOf(GetPortBitMapForCopyBits(window)), h, v);
}

void EffectHarness::fillwindow(UInt32 value) {
  for (int v = 0; v < window->portRect.bottom; ++v)
    for (int h = 0; h < window->portRect.right; ++h) WritePixel(ViewOf(GetPortBitMapForCopyBits(window)), h, v, value);
}

// Builds a 10-byte big-endian header, with four bytes of type, two of flag and four of length,
// then the parameters: five parameter bytes make 15 in all.
std::string effectdescription(OSType type, SInt16 reverse, const std::string& params) {
  std::string out;
  appendbe32(&out, type);
  appendbe16(&out, UInt16(reverse));
  appendbe32(&out, UInt32(params.size()));
  return out + params;
}

// ---- the doubles ----

Boolean getcurrentcardwindow(effectwindow* out) {
  if (!active || !active->hascardwindow) return false;
  *out = active->current;
  return true;
}
SInt16 getdepth() { return 32; }
void ValidWindowRect(wind*, const Rect* r) { active->validated.push_back(*r); }

void EconomyFlush(GrafPtr, RgnHandle) { ++active->flushes; }

// The window's interior while a harness is active; the picture tests draw into the current port.
void getinterior(Rect* interior) { GetPortBounds(active ? active->window : CurrentPort(), interior); }
void clipup() {
  Rect interior;
  getinterior(&interior);
  ClipRect(&interior);
}
// Clips to the shared world's size from a zero origin, whatever origin its bounds were recorded
// with.
void clipdown() {
  Rect bounds = EffectHarness::offscreenbounds();
  OffsetRect(&bounds, SInt16(-bounds.left), SInt16(-bounds.top));
  ClipRect(&bounds);
}
void drawgrow(wind*) {}

void backspot(SInt16) {
  const RGBColor color = rgbof(active->cardcolor);
  RGBColor saved;
  GetForeColor(&saved);
  RGBForeColor(&color);
  const Rect card{0, 0, active->current.cardheight, active->current.cardwidth};
  PaintRect(&card);
  RGBForeColor(&saved);
}
void myEraseRect(const Rect* r, wind*) { EraseRect(r); }
SInt16 getheme(wind*) { return 1; }
void SetThemeBackground(SInt16, SInt16, Boolean) {}
void drawedit(wind*, const Rect*) { ++active->drawedits; }

