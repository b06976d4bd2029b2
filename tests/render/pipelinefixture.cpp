// The card window of tests/render/pipelinefixture.h.
#include "pipelinefixture.h"

#include <gtest/gtest.h>

#include "platform/core/memory.h"
#include "platform/core/draw/pixmap.h"
#include "platform/gui/windowports.h"
#include "render/offscreen.h"
#include "shell/globals.h"
#include "shell/windowlist.h"

namespace {

// Builds a real window showing a card, with the records, spot lists and colour tables the redraw
// code reads, and reads pixels back from its port. The constructor fills the entry first, then
// adds it to the window list and copies it to mainglobals.current; the destructor undoes this in
// the opposite direction. A test that changes fields of entry afterwards has to call update,
// because the current copy is separate.
Handle tablewith(const std::vector<RGBColor>& colours) {
  // Eight bytes of header and eight per entry, so the five fixture colours take 48 bytes.
  Handle h = NewHandleClear(Size(8 + 8 * colours.size()));
  auto* table = reinterpret_cast<ColorTable*>(*h);
  // ctSize holds the last index, not the count: 4 for five colours. An empty vector would give -1.
  table->ctSize = SInt16(colours.size() - 1);
  for (size_t i = 0; i < colours.size(); ++i) {
    table->ctTable[i].value = SInt16(i);
    table->ctTable[i].rgb = colours[i];
  }
  return h;
}

const std::vector<RGBColor> kColours{
    {0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0}, {0xFFFF, 0, 0}, {0, 0, 0xFFFF}, {0, 0xFFFF, 0}};

template <typename Record>
Handle recordhandle(const Record& r) {
  Handle h = NewHandleClear(Size(sizeof(Record)));
  *reinterpret_cast<Record*>(*h) = r;
  return h;
}

}  // namespace

spot rectgraphic(const Rect& r, bool fill, bool pen, UInt8 fillcolour) {
  spot s{};
  s.type = 100;
  s.spotclass = classgraphic;
  s.flags = 1;
  s.rect = r;
  s.display[1] = fill;
  s.display[3] = pen;
  s.display[5] = fillcolour;
  s.display[7] = black;
  s.display[9] = white;
  s.display[11] = white;
  // With all bits set, the pattern paints solid in the foreground colour.
  s.fillpattern.fill(0xFF);
  s.penpattern.fill(0xFF);
  s.penwidth = s.penheight = 1;
  return s;
}

// The window's corner is at 50,50 on the screen, so a 300 by 200 window gets the rectangle 50, 50,
// 250, 350 (top, left, bottom, right).
CardWindow::CardWindow(SInt16 width, SInt16 height, SInt16 cardwidth, SInt16 cardheight, SInt16 style)
    : window(Rect{50, 50, SInt16(50 + height), SInt16(50 + width)}) {
  const Rect offscreenbounds{0, 0, 768, 1024};
  SetOffScreenBounds(&offscreenbounds);
  EXPECT_TRUE(CreateOffScreen(32));
  windowobject w{};
  w.style = style;
  back b{};
  b.cardheight = cardheight;
  b.cardwidth = cardwidth;
  entry.window = window.ref();
  entry.windowrecord = recordhandle(w);
  entry.backrecord = recordhandle(b);
  entry.backspots = NewHandle(0);
  entry.cardspots = NewHandle(0);
  entry.backclut = tablewith(kColours);
  entry.cardclut = tablewith(kColours);
  entry.tool = toolbrowse;
  addwind(&entry);
  mainglobals.current = entry;
  SetPort(GetWindowPort(window));
}

CardWindow::~CardWindow() {
  // The window leaves the list before its handles are disposed, so the list never refers to freed
  // records.
  dumpwind(window.ref());
  for (Handle h : {entry.windowrecord, entry.backrecord, entry.backspots, entry.cardspots, entry.backclut, entry.cardclut})
    DisposeHandle(h);
  DisposeOffScreen();
}

void CardWindow::setspots(bool card, const std::vector<spot>& spots) {
  Handle list = card ? entry.cardspots : entry.backspots;
  // Resizing may move the block, so the list is dereferenced only afterwards. The handle stays the
  // same, and copies of the entry reach the new spots without update.
  SetHandleSize(list, Size(spots.size() * sizeof(spot)));
  std::copy(spots.begin(), spots.end(), reinterpret_cast<spot*>(*list));
}

void CardWindow::update() {
  putwind(window.ref(), &entry);
  mainglobals.current = entry;
}

UInt32 CardWindow::pixel(int h, int v) const {
  // The mask drops the top byte, so that colours compare as plain 0xRRGGBB.
  return ReadPixel(ViewOf(GetPortBitMapForCopyBits(GetWindowPort(window))), h, v) & 0xFFFFFF;
}

// Row by row from the top left: in a port starting at 0,0 the point h, v is at index v * width +
// h.
std::vector<UInt32> CardWindow::pixels() const {
  Rect bounds;
  GetWindowPortBounds(window, &bounds);
  std::vector<UInt32> out;
  for (int v = bounds.top; v < bounds.bottom; ++v)
    for (int h = bounds.left; h < bounds.right; ++h) out.push_back(pixel(h, v));
  return out;
}

void CardWindow::paint(const RGBColor& colour) {
  Rect bounds;
  GetWindowPortBounds(window, &bounds);
  PaintPortRect(window, bounds, colour);
}
