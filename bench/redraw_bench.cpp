// A whole redraw of a 1024 x 768 card of 100 objects through drawedit, into a shown window on
// Qt's offscreen platform, with the real renderers: every graphic shape (rectangles, round
// rectangles, ovals, lines, polygons, text graphics, arcs), named classic buttons and fields
// with text drawn by the text engine.
#include <string>

#include "bench/benchwindow.h"
#include "fields/fieldhookinstall.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/offscreen.h"
#include "render/redraw.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "shell/shellroutes.h"
#include "shell/textkeys.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "tests/support/fixtureproject.h"
#include "textengine/txrecord.h"
#include "textengine/txroutes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr SInt16 kWidth = 1024, kHeight = 768;
constexpr int kObjects = 100;

// Copies a record into a new handle of its size, which the caller owns. Disposing of the handle
// runs no destructor, so Record must be plain data.
template <typename Record>
Handle recordhandle(const Record& r) {
  Handle h = NewHandleClear(Size(sizeof(Record)));
  *reinterpret_cast<Record*>(*h) = r;
  return h;
}

// Entries 0 to 3 are white, black, red and blue; object() picks its colours by these numbers.
Handle colourtable() {
  constexpr RGBColor colours[] = {{0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0}, {0xFFFF, 0, 0}, {0, 0, 0xFFFF}};
  // 8 bytes of header and 8 for each of four entries, 40 in all. ctSize holds the last index, 3,
  // not the count.
  Handle h = NewHandleClear(8 + 8 * 4);
  auto* table = reinterpret_cast<ColorTable*>(*h);
  table->ctSize = 3;
  for (int i = 0; i < 4; ++i) table->ctTable[i] = ColorSpec{SInt16(i), colours[i]};
  return h;
}

constexpr char kText[] = "Some words of a field or text graphic, wrapped over its lines by the text engine";

// Runs from the bottom left to the middle of the top, the bottom right and back to the start,
// which closes the shape. Object 4 spans 405 to 525 across, so its apex is at 465.
PolyHandle triangle(const Rect& r) {
  PolyHandle poly = OpenPoly();
  MoveTo(r.left, r.bottom);
  LineTo(SInt16((r.left + r.right) / 2), r.top);
  LineTo(r.right, r.bottom);
  LineTo(r.left, r.bottom);
  ClosePoly();
  return poly;
}

// A length byte and then the characters, without a terminator. The length must fit in one byte, as
// "Button 96" does with 9.
Handle pascalname(const std::string& name) {
  Handle h = NewHandle(Size(name.size() + 1));
  **h = char(name.size());
  BlockMove(name.data(), *h + 1, Size(name.size()));
  return h;
}

// Object i of a 10 by 10 grid of overlapping objects, the kinds in turn, filled and framed.
spot object(int i) {
  // Nine kinds in turn: 100 objects give eleven of each, and object 99 is a twelfth of type 100.
  constexpr SInt16 styles[] = {100, 101, 102, 103, 104, 106, 107, 200, 300};
  spot s{};
  s.type = styles[i % std::size(styles)];
  // The higher limit is tested first, since a field's 300 would also pass the test for 200.
  s.spotclass = s.type >= 300 ? classfield : s.type >= 200 ? classbutton : classgraphic;
  s.flags = 1;
  // Object 57 is in column 7 of row 5, so left is 705 and top 380. Cells are 100 by 75 but objects
  // 120 by 90, so neighbours overlap by 20 and 15.
  const SInt16 left = SInt16((i % 10) * 100 + 5), top = SInt16((i / 10) * 75 + 5);
  s.rect = Rect{top, left, SInt16(top + 90), SInt16(left + 120)};
  s.display[1] = s.type != 103;          // fill
  s.display[3] = 1;                      // pen
  s.display[5] = UInt8(2 + i % 2);       // fill colour
  s.display[7] = 1;                      // pen colour
  s.display[11] = 0;
  s.fillpattern.fill(0xFF);
  s.penpattern.fill(0xFF);
  s.penwidth = s.penheight = SInt16(1 + i % 3);
  // These two fields mean different things by type: corners here, angles for arcs, and font and
  // size for text. The switch below replaces them where needed.
  s.textfont = s.textsize = 16;          // round rectangles' corners
  switch (s.type) {
    case 103:
      // Object 3 starts at top 5, left 305 and ends at bottom 95, right 425, packed as 95 << 16 |
      // 425. The UInt16 casts keep a negative coordinate from spilling into the other half.
      s.word74 = s.rect.top;
      s.word76 = s.rect.left;
      s.word78 = (UInt32(UInt16(s.rect.bottom)) << 16) | UInt16(s.rect.right);  // the end points
      break;
    case 104: s.data = reinterpret_cast<Handle>(triangle(s.rect)); break;
    case 107:
      setarcrect(s, s.rect);
      s.textfont = 45;   // start angle
      s.textsize = 200;  // arc angle
      break;
    case 200:
      s.display[5] = 0;  // a white face under the name
      s.name = pascalname("Button " + std::to_string(i));
      s.flags |= spotflagshowname;
      s.textfont = 3;
      s.textsize = 12;
      break;
    case 106:
    case 300:
      // The spot owns this handle, as it does a button's name; ~BenchCard disposes of both.
      s.data = fixturepackedtext(kText, {});
      s.textfont = 3;
      s.textsize = 12;
      break;
    default: break;
  }
  return s;
}

// Builds the card by hand, with no project file, and enters it in the window list. It owns the
// handles in entry, which the destructor releases.
struct BenchCard {
  WindowRef window = nullptr;
  wind entry{};
  BenchCard() {
    window = openbenchwindow("redraw_bench", kWidth, kHeight);
    mainglobals.colourdrawing = 1;
    // The hooks connect the text engine and field code to the renderers, so they are installed
    // before anything is drawn.
    installtexthooks();
    installfieldhooks();
    shellhooks.weinsert = weinsert;
    back b{};
    b.cardheight = kHeight;
    b.cardwidth = kWidth;
    entry.window = window;
    entry.windowrecord = recordhandle(windowobject{});
    entry.backrecord = recordhandle(b);
    entry.backspots = NewHandle(0);
    entry.cardspots = NewHandle(Size(kObjects * sizeof(spot)));
    // The right side of an assignment is evaluated first, so object(i) has finished its
    // allocations before *entry.cardspots is read. Reading it anew for each i also avoids keeping
    // a pointer across them.
    for (int i = 0; i < kObjects; ++i) reinterpret_cast<spot*>(*entry.cardspots)[i] = object(i);
    entry.backclut = colourtable();
    entry.cardclut = colourtable();
    entry.tool = toolbrowse;
    // Comes after the handles and tool are set, so the list and mainglobals.current receive a
    // complete entry.
    addwind(&entry);
    mainglobals.current = entry;
  }
  ~BenchCard() {
    // Taken off the window list before its handles and window are disposed of, so the list does
    // not keep an entry for them.
    dumpwind(window);
    for (int i = 0; i < kObjects; ++i) {
      spot& s = reinterpret_cast<spot*>(*entry.cardspots)[i];
      // object() sets no liverecord, so one found here was made later. It is a text engine record
      // and needs TXDispose, not DisposeHandle.
      if (s.liverecord) TXDispose(static_cast<TXHandle>(s.liverecord));
      for (Handle h : {s.data, s.name}) DisposeHandle(h);
    }
    for (Handle h : {entry.windowrecord, entry.backrecord, entry.backspots, entry.cardspots, entry.backclut, entry.cardclut})
      DisposeHandle(h);
    DisposeWindow(window);
    DisposeOffScreen();
  }
};

void BM_RedrawCardOf100Objects(benchmark::State& state) {
  BenchCard card;
  for (auto _ : state) {
    drawedit(&card.entry, nullptr);
  }
  // Counts objects, so the reported rate is objects drawn per second, 100 for each redraw.
  state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_RedrawCardOf100Objects)->Unit(benchmark::kMillisecond);

}  // namespace
