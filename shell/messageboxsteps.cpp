// The message box's event steps: drawing, clicks into its text, the caret, typing, the cursor.
#include "fields/fieldediting.h"
#include "platform/core/memory.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "shell/browseinput.h"
#include "shell/doubleclick.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/messageboxdraw.h"
#include "shell/textkeys.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/txgeometry.h"
#include "textengine/txrecord.h"

#include <algorithm>

namespace {

constexpr SInt16 kTextBottom = 21;
constexpr UInt8 kFirstArrow = 0x1C, kLastArrow = 0x1F;

Point pointof(SInt32 datum) { return Point{SInt16(UInt32(datum) >> 16), SInt16(datum & 0xFFFF)}; }

// The click places the caret, extends the selection with shift, and takes a word when double.
void click(Point where, TXHandle rec) {
  putdownmodes();
  putdownfield();
  mainglobals.msginactive = 0;
  TXActivate(rec);
  const bool twice = dclick(where, mainglobals.theevent.when) != 0;
  LongPoint at{};
  TXPointToLongPoint(where, &at);
  SInt8 edge = 0;
  const SInt32 offset = TXGetOffset(&at, &edge, rec);
  SInt32 start = offset, end = offset;
  if (twice) {
    TXFindWord(offset, edge, &start, &end, rec);
  } else if (mainglobals.theevent.modifiers & shiftKey) {
    SInt32 from = 0, to = 0;
    TXGetSelection(&from, &to, rec);
    start = std::min(from, offset);
    end = std::max(to, offset);
  }
  TXSetSelection(start, end, rec);
}

// After the engine put text there, the first key replaces all of it; arrows wait until then.
void key(UInt8 ch, TXHandle rec) {
  const bool arrow = ch >= kFirstArrow && ch <= kLastArrow;
  if (mainglobals.msginactive) {
    if (arrow) return;
    TXSetSelection(0, TXGetTextLength(rec), rec);
  }
  tekey(ch, rec);
  TXActivate(rec);
  mainglobals.msginactive = 0;
  keepmessagetext();
}

void cursor(Point where) {
  if (mainglobals.lockcursor) return;
  if (where.v < kTextBottom) {
    if (CursHandle beam = GetCursor(iBeamCursor)) SetCursor(*beam);
    ShowCursor();
  } else {
    InitCursor();
  }
}

}  // namespace

void runmess(SInt16 step, SInt32 datum) {
  TXHandle rec = messagerecord();
  if (mainglobals.msgwindow == nullptr || rec == nullptr) return;
  GrafPtr saved = messageport();
  switch (step) {
    case stepupdate: drawmessagebox(); break;
    case stepclick: click(pointof(datum), rec); break;
    case stepidle: {
      UInt32 sleep = 0;
      TXIdle(&sleep, rec);
      break;
    }
    case stepkey: key(UInt8(datum), rec); break;
    case stepcursor: cursor(pointof(datum)); break;
    default: break;  // moving or sizing the box changes nothing inside it
  }
  QDFlushPortBuffer(GetWindowPort(mainglobals.msgwindow), nullptr);
  SetPort(saved);
}

void runmain(SInt16 action, long parameter, void* window) {
  if (window == mainglobals.msgwindow) runmess(action, SInt32(parameter));
  else runedit(action, SInt32(parameter), static_cast<WindowRef>(window));
}
