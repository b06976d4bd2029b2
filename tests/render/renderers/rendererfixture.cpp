// The renderer tests' world and spots.
#include "tests/render/renderers/rendererfixture.h"

#include <cstring>

#include "platform/core/memory.h"
#include "render/offscreen.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tests/support/guiapplication.h"

// The globals are set before makeworld runs. currentclut is the same handle as table, not a copy,
// so a test that changes one changes the other.
void RendererTest::SetUp() {
  EnsureGuiApplication();
  table = GetCTable(8);
  mainglobals.colourdrawing = 1;
  mainglobals.currentclut = table;
  mainglobals.current = wind{};
  // A document window: its theme brush is the document background.
  windowrecord = NewHandleClear(Size(sizeof(windowobject)));
  reinterpret_cast<windowobject*>(*windowrecord)->theme = 1;
  mainglobals.current.windowrecord = windowrecord;
  mainglobals.portdrawing = 0;
  mainglobals.drawspotlist = nullptr;
  mainglobals.drawspotindex = -1;
  offscreen().depth = 32;
  makeworld(32);
}

// The world goes first, then the globals drop their handles, and only then are the window record
// and the table disposed.
void RendererTest::TearDown() {
  world.reset();
  mainglobals.current = wind{};
  DisposeHandle(windowrecord);
  mainglobals.currentclut = nullptr;
  mainglobals.colourdrawing = 0;
  offscreen().depth = 0;
  DisposeCTable(table);
}

// The old world is destroyed before the new one is built; assignment alone would have both alive
// for a moment. Font and size belong to the port, so they are set again for each world.
void RendererTest::makeworld(int depth) {
  world.reset();
  world = std::make_unique<TestWorld>(depth, 200, 150);
  TextFont(3);
  TextSize(12);
}

// The right and bottom edges are excluded, as QuickDraw rectangles have it.
int RendererTest::inkinside(const Rect& r) const {
  int n = 0;
  for (int v = r.top; v < r.bottom; ++v)
    for (int h = r.left; h < r.right; ++h) n += !white(h, v);
  return n;
}

// The limits 150 and 200 repeat the size makeworld uses and must change with it.
int RendererTest::inkoutside(const Rect& r) const {
  int n = 0;
  for (int v = 0; v < 150; ++v)
    for (int h = 0; h < 200; ++h)
      if (h < r.left || h >= r.right || v < r.top || v >= r.bottom) n += !white(h, v);
  return n;
}

// display[1] and display[3] stay 0, so a spot has neither fill nor frame until a test switches
// them on.
spot makespot(SInt16 type, SInt16 spotclass, const Rect& r) {
  spot s{};
  s.type = type;
  s.spotclass = spotclass;
  s.flags = spotflagvisible;
  s.rect = r;
  s.penwidth = s.penheight = 1;
  s.fillpattern.fill(0xFF);
  s.penpattern.fill(0xFF);
  s.display[5] = 0;    // fill fore: white
  s.display[9] = 0;    // fill back
  s.display[7] = 255;  // pen fore: black
  s.display[11] = 0;
  s.textfont = 3;
  s.textsize = 12;
  return s;
}

// The name is kept as a length byte followed by the characters, so "ab" is stored as 2, a, b. The
// single length byte limits a name to 255 characters.
void setname(spot& s, const std::string& name) {
  DisposeHandle(s.name);
  s.name = NewHandle(Size(name.size() + 1));
  **s.name = char(name.size());
  std::memcpy(*s.name + 1, name.data(), name.size());
  s.flags |= spotflagshowname;
}

void disposespotdata(spot& s) {
  DisposeHandle(s.name);
  DisposeHandle(s.data);
  DisposeHandle(s.userprops);
  s.name = s.data = s.userprops = nullptr;
}
