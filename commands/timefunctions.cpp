// Input and time values.
#include "commands/timefunctions.h"

#include "commands/functions.h"
#include "commands/inputroutes.h"
#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/fred.h"
#include "values/fredbuilders.h"

// Answers script words about the mouse, the last click, modifier keys, the abort request and the
// clocks, turning each token into a new value. inputvalue picks the source by token: a hook in
// inputhooks, a field of mainglobals or a platform clock. A hook left null yields a fallback such
// as zero, an empty text or a default interval. Reading can change state: a click word may take a
// pending mouse-down, and the interrupt word clears the request it reports.
inputroutes inputhooks{};

namespace {

// The double-click interval of the platform when nothing reports the system's: 400 ms.
constexpr UInt32 kDefaultDoubleClickTicks = 24;

// Set when clickH, clickV or clickLoc took a pending mouse-down, so that the next mouseClick still
// reports that click.
SInt16 gotclick = 0;

// Takes a pending mouse-down into clickloc.
bool takeclick() {
  Point local{};
  // With no press pending, clickloc keeps the position of the last click taken.
  if (inputhooks.takemousedown == nullptr || inputhooks.takemousedown(&local) == 0) return false;
  mainglobals.clickloc = local;
  return true;
}

short mouseclick(fred* value) {
  // takeclick must stay on the left of the ||: it then runs even when gotclick is set, so a newer
  // press is still consumed and its position stored.
  const bool clicked = takeclick() || gotclick != 0;
  if (clicked) {
    if (inputhooks.waitmouseup) inputhooks.waitmouseup();
    if (inputhooks.flushmousedowns) inputhooks.flushmousedowns();
  }
  // Cleared on each call, so a click taken earlier by a position word is reported once.
  gotclick = 0;
  return booltonewfred(clicked, value);
}

// Shifts the wanted modifier down to bit 0 and masks off the rest: with modifiers 0x0200, bit 9
// gives 1 and bit 8 gives 0.
short keystate(int bit, fred* value) {
  const UInt32 modifiers = inputhooks.keymodifiers ? inputhooks.keymodifiers() : 0;
  return fooltonewfred((modifiers >> bit) & 1, value);
}

short handletext(Handle h, fred* value) { return h ? handtonewfred(h, value) : charstonewfred(nullptr, 0, value); }

short mousechunk(short mode, fred* value) {
  if (inputhooks.mousechunk == nullptr) return charstonewfred(nullptr, 0, value);
  return inputhooks.mousechunk(mode, value);
}

}  // namespace

// Lists the same tokens as the cases of inputvalue; a word added to one must be added to the
// other.
bool isinputtoken(SInt16 token) {
  switch (token) {
    case tkclickchunk: case tkclickh: case tkclickline: case tkclickloc: case tkclicktext: case tkclickv:
    case tkcommandkey: case tkdoubleclicktime: case tkinterrupt: case tkmillisecond: case tkmouse:
    case tkmousechar: case tkmousechunk: case tkmouseclick: case tkmouseh: case tkmouseloc: case tkmouseobject:
    case tkmousetext: case tkmousev: case tkoptionkey: case tkseconds: case tkshiftkey: case tkticks:
    case tkcontrolkey:
      return true;
    default:
      return false;
  }
}

short secondstonewfred(SInt64 seconds, fred* value) { return doubletonewfred(double(seconds), value); }

short millisecondstonewfred(SInt64 microseconds, fred* value) {
  // The division is done in integers before the conversion, so part milliseconds are dropped: 1999
  // microseconds give 1.
  return doubletonewfred(double(microseconds / 1000), value);
}

short inputvalue(SInt16 token, fred* value) {
  switch (token) {
    case tkmouse: return fooltonewfred(inputhooks.button ? inputhooks.button() : 0, value);
    case tkmouseh: case tkmousev: case tkmouseloc: {
      const Point p = inputhooks.mouselocal ? inputhooks.mouselocal() : Point{};
      if (token == tkmouseh) return longtonewfred(p.h, value);
      if (token == tkmousev) return longtonewfred(p.v, value);
      return loctonewfred(p.h, p.v, value);
    }
    case tkmouseclick: return mouseclick(value);
    case tkmousechar: return mousechunk(0, value);
    case tkmousetext: return mousechunk(1, value);
    case tkmouseobject: return mousechunk(2, value);
    case tkmousechunk: return mousechunk(3, value);
    case tkclickh: case tkclickv: case tkclickloc: {
      // Without a new press the stored position is answered again, so clickH followed by clickV
      // can describe one click.
      if (takeclick()) gotclick = 1;
      const Point p = mainglobals.clickloc;
      if (token == tkclickh) return longtonewfred(p.h, value);
      if (token == tkclickv) return longtonewfred(p.v, value);
      return loctonewfred(p.h, p.v, value);
    }
    case tkclickline: return handletext(mainglobals.clickline, value);
    case tkclicktext: return handletext(mainglobals.clicktext, value);
    case tkclickchunk: return handletext(mainglobals.clickchunk, value);
    case tkcommandkey: return keystate(8, value);
    case tkshiftkey: return keystate(9, value);
    case tkoptionkey: return keystate(11, value);
    case tkcontrolkey: return keystate(12, value);
    case tkinterrupt: {
      const bool asked = mainglobals.abortrequest != 0;
      // Events are flushed only when an abort was requested; a plain poll leaves the queue alone.
      if (asked && inputhooks.flushevents) inputhooks.flushevents();
      mainglobals.abortrequest = 0;
      return booltonewfred(asked, value);
    }
    case tkdoubleclicktime:
      return longtonewfred(SInt32(inputhooks.doubleclickticks ? inputhooks.doubleclickticks() : kDefaultDoubleClickTicks),
                           value);
    case tkticks: return longtonewfred(SInt32(TickCount()), value);
    case tkseconds: return secondstonewfred(GetDateTime64(), value);
    case tkmillisecond: return millisecondstonewfred(Microseconds64(), value);
    default: return kFunErrNotFunction;
  }
}
