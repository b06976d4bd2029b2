// Test doubles of what the visual effects call of the window records, the redraw pipeline, the
// object cache and the movies.
#include "effectharness.h"

#include <gtest/gtest.h>

#include "media/movieseams.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pixmap.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/region.h"
#include "render/effectsequence.h"
#include "render/redrawseams.h"
#include "render/visualeffects.h"
#include "shell/globals.h"
#include "store/objectcacheseams.h"
#include "store/objectrecords.h"
#include "tests/support/guiapplication.h"
#include "values/namekeys.h"

namespace {

EffectHarness* active = nullptr;
file* const kProject = reinterpret_cast<file*>(0x1000);

RGBColor rgbof(UInt32 value) {
  return RGBColor{UInt16(((value >> 16) & 0xFF) * 0x101), UInt16(((value >> 8) & 0xFF) * 0x101),
                  UInt16((value & 0xFF) * 0x101)};
}

Handle bytehandle(const std::string& bytes) {
  Handle h = NewHandle(Size(bytes.size()));
  BlockMove(bytes.data(), *h, Size(bytes.size()));
  return h;
}

}  // namespace

EffectHarness& harness() { return *active; }

EffectHarness::EffectHarness(SInt16 windowwidth, SInt16 windowheight, SInt16 cardwidth, SInt16 cardheight) {
  EnsureGuiApplication();
  const Rect windowrect{0, 0, windowheight, windowwidth};
  EXPECT_EQ(NewGWorld(&window, 32, &windowrect, nullptr, nullptr, 0), 0);
  offscreenbounds = Rect{0, 0, SInt16(windowheight + 50), SInt16(windowwidth + 50)};
  EXPECT_EQ(NewGWorld(&offscreen, 32, &offscreenbounds, nullptr, nullptr, 0), 0);
  current = effectwindow{reinterpret_cast<wind*>(0x2000), window, kProject, cardheight, cardwidth, 0};
  mainglobals.windcount = 1;
  mainglobals.transtep = 6;
  mainglobals.trandelay = 0;
  // An empty resource book until a test adds to it.
  std::string book(16, '\0');
  putbe16(book.data(), kindbook);
  objects[3] = bytehandle(book);
  active = this;
  cleareffect(0);
  SetEffectFrameObserver([](GrafPtr, SInt32 frame, SInt32 count) {
    harness().frames.emplace_back(frame, count);
    if (harness().onframe) harness().onframe(frame, count);
  });
}

EffectHarness::~EffectHarness() {
  cleareffect(0);
  SetEffectFrameObserver(nullptr);
  for (auto& [id, object] : objects) {
    if (kindof(object) == kindresource) {
      DisposeHandle(reinterpret_cast<res*>(*object)->name);
      DisposeHandle(reinterpret_cast<res*>(*object)->data);
    }
    DisposeHandle(object);
  }
  DisposeGWorld(window);
  DisposeGWorld(offscreen);
  mainglobals.windcount = 0;
  active = nullptr;
}

void EffectHarness::addprojecttran(SInt32 id, const std::string& name, const std::string& data) {
  const UInt32 storeid = UInt32(100 + objects.size());
  Handle object = NewHandleClear(Size(sizeof(res)));
  res* record = reinterpret_cast<res*>(*object);
  record->kind = kindresource;
  record->name = bytehandle(name);
  record->data = bytehandle(data);
  objects[storeid] = object;
  // One page per resource: the book grows a page entry, the page holds one entry.
  Str255 pname;
  pname[0] = UInt8(name.size());
  BlockMove(name.data(), pname + 1, Size(name.size()));
  UInt32 key = 0;
  getkey(pname, &key);
  std::string page(2, '\0');
  putbe16(page.data(), kindbookpage);
  appendbe32(&page, storeid);
  appendbe32(&page, UInt32(id));
  appendbe32(&page, key);
  appendbe32(&page, fourcc("tran"));
  const UInt32 pageid = storeid + 1000;
  objects[pageid] = bytehandle(page);
  Handle book = objects[3];
  std::string bytes(*book, size_t(GetHandleSize(book)));
  putbe16(bytes.data() + 14, UInt16(getbe16(bytes, 14) + 1));
  appendbe16(&bytes, 1);
  appendbe32(&bytes, pageid);
  DisposeHandle(book);
  objects[3] = bytehandle(bytes);
}

UInt32 EffectHarness::windowpixel(int h, int v) const {
  return ReadPixel(ViewOf(GetPortBitMapForCopyBits(window)), h, v);
}

void EffectHarness::fillwindow(UInt32 value) {
  for (int v = 0; v < window->portRect.bottom; ++v)
    for (int h = 0; h < window->portRect.right; ++h) WritePixel(ViewOf(GetPortBitMapForCopyBits(window)), h, v, value);
}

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

Boolean LockOffScreenGWorld() {
  if (!active->lockable) return false;
  ++active->lockcount;
  return true;
}
Boolean UnLockOffScreenGWorld() { return --active->lockcount > 0; }
GWorldPtr GetOffScreenWorld() { return active->offscreen; }
void GetOffScreenBounds(Rect* bounds) { *bounds = active->offscreenbounds; }
void SetOffScreenBounds(const Rect* bounds) { active->offscreenbounds = *bounds; }

void EconomyFlush(GrafPtr, RgnHandle) { ++active->flushes; }

// The effect tests' window, else the current port (the picture tests draw without a harness).
void getinterior(Rect* interior) { GetPortBounds(active ? active->window : CurrentPort(), interior); }
void clipup() {
  Rect interior;
  getinterior(&interior);
  ClipRect(&interior);
}
void clipdown() {
  Rect bounds = active->offscreenbounds;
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
void myEraseRect(const Rect* r) { EraseRect(r); }
void SquashControls(wind*) { ++active->squashes; }
void UnsquashDefaults(wind*, SInt16 flag) {
  if (active) active->unsquashes.push_back(flag);
}
SInt16 getheme(wind*) { return 1; }
void SetThemeBackground(SInt16, SInt16, Boolean) {}
void drawedit(wind*, const Rect*) { ++active->drawedits; }
void updatemovies(wind*) {}

SInt16 getvir(file* f, UInt32 storeid, Handle* object) {
  if (f != kProject) return 0x68;
  const auto found = active->objects.find(storeid);
  if (found == active->objects.end()) return 0x69;
  *object = found->second;
  ++active->uses;
  return 0;
}

SInt16 putvir(file* f, UInt32) {
  if (f != kProject) return 0x68;
  --active->uses;
  return 0;
}
