// The field tests' window, spots and records.
#include "tests/fields/fieldtesting.h"

#include "fields/fieldgeometry.h"
#include "fields/fieldhookinstall.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/offscreen.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/packedlists.h"
#include "store/fieldtext.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/support/fixtureproject.h"
#include "textengine/txrecord.h"
#include "textengine/txroutes.h"

// Sets up the window, globals, spots and records that the field tests share, and takes them down
// again. The hooks go in first, and the globals then get fixed sizes, a bar of 15 and a step of
// 10, on which the tests' expected numbers rest. openwindow fills mainglobals.current and enters
// it in the window list, which the teardown undoes. A spot list owns its spots' handles, and
// textrecord hangs the record on its spot so that releaselist can find it.
void FieldTest::SetUp() {
  EnsureWindowApplication();
  installtexthooks();
  installfieldhooks();
  mainglobals.scrollbarwidth = 15;
  mainglobals.smallscrollbarwidth = 11;
  mainglobals.fieldscrollstep = 10;
  mainglobals.openfield = -1;
  mainglobals.openfieldrec = nullptr;
  mainglobals.selectedgraphic = mainglobals.paintindex = -1;
  mainglobals.current = wind{};
  mainglobals.current.tool = toolbrowse;
}

void FieldTest::TearDown() {
  mainglobals.openfield = -1;
  mainglobals.openfieldrec = nullptr;
  // The list entries go while the windows still exist, since each is found by its window's
  // reference.
  for (const auto& w : windows_) dumpwind(w->ref());
  windows_.clear();
  mainglobals.current = wind{};
  DrainEvents();
}

WindowRef FieldTest::openwindow(Handle spots) {
  windows_.push_back(std::make_unique<TestWindow>(Rect{100, 100, 400, 500}));
  WindowRef window = windows_.back()->ref();
  SelectWindow(window);
  mainglobals.current.window = window;
  mainglobals.current.cardspots = spots;
  // A fresh serial is given before addwind is handed the record.
  mainglobals.current.keyserial = mainglobals.current.serial = ++mainglobals.serialclock;
  EXPECT_EQ(addwind(&mainglobals.current), 0);
  SetPort(GetWindowPort(window));
  // Events from showing the window are dropped, so a test's first event is its own.
  DrainEvents();
  return window;
}

spot fieldspot(SInt16 style, const Rect& r, const std::string& text) {
  spot s{};
  s.type = style;
  s.spotclass = classfield;
  s.flags = 0x08000007;
  s.rect = r;
  s.data = fixturepackedtext(text, {});
  return s;
}

Handle spotlist(const std::vector<spot>& spots) {
  Handle h = NewHandleClear(Size(spots.size() * sizeof(spot)));
  for (size_t i = 0; i < spots.size(); ++i) recordsof<spot>(h)[i] = spots[i];
  return h;
}

void releaselist(Handle spots) {
  if (spots == nullptr) return;
  for (long i = 0; i < countof<spot>(spots); ++i) {
    spot& s = recordsof<spot>(spots)[i];
    // Other styles may hold a list here instead of a text record, so list tests must dispose
    // theirs beforehand.
    if (s.liverecord && (s.type == styletextfield || s.type == styletextfield2))
      TXDispose(static_cast<TXHandle>(s.liverecord));
    for (Handle h : {s.data, s.name, s.script}) if (h) DisposeHandle(h);
    dumpalt(s.alts);
    dumprop(s.userprops);
  }
  DisposeHandle(spots);
}

TXHandle textrecord(Handle spots, SInt16 index, const std::string& text) {
  spot& s = recordsof<spot>(spots)[index];
  if (s.data) DisposeHandle(s.data);
  s.data = fixturepackedtext(text, {});
  LongRect dest{}, view{};
  ldestview(&s, &dest, &view);
  TXHandle rec = createwerec(&s, &dest, &view);
  s.liverecord = rec;
  return rec;
}

std::string longtext(int lines) {
  std::string t;
  for (int i = 1; i <= lines; ++i) t += (i > 1 ? "\r" : "") + ("line " + std::to_string(i));
  return t;
}

void expectrect(const Rect& got, const Rect& want) {
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.bottom, want.bottom);
  EXPECT_EQ(got.right, want.right);
}

void expectrect(const LongRect& got, const LongRect& want) {
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.bottom, want.bottom);
  EXPECT_EQ(got.right, want.right);
}

// The casts through UInt16 keep a negative h from spilling into v. Point (115, 212) gives 115 *
// 65536 + 212 = 7536852.
SInt32 pointdatum(Point p) { return SInt32(UInt32(UInt16(p.v)) << 16 | UInt16(p.h)); }

void makeoffscreenworld() {
  const Rect screen{0, 0, 1000, 1000};
  SetOffScreenBounds(&screen);
  CreateOffScreen(32);
}
