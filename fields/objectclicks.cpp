// Clicks on embedded objects of field text: double clicks on pictures, link tracking with its
// feedback, and the "clickFieldObject" and "doubleClickFieldObject" messages to the open field.
//
// Each message is built from literals (quotedname), so a quote or a return in a target, a link
// text or a kind arrives as part of its parameter. The click count goes up by 1 before a send;
// the built-in commands behind the messages change it, so a count of 1 afterwards says that a
// script took the click.
#include "fields/fieldobjects.h"

#include "fields/objectclip.h"
#include "fields/objectkinds.h"
#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "render/economyflush.h"
#include "render/screenlock.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "store/altlists.h"
#include "store/objectrecords.h"
#include "store/reftexts.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/objects/objectgeometry.h"
#include "textengine/txgeometry.h"
#include "textengine/txhooks.h"
#include "textengine/txportstate.h"
#include "textengine/txrecord.h"

#include <string>

using namespace fieldobjects;

namespace {

constexpr UInt16 kDoubleClick = 0x0001;

// Sends the message to the open field and keeps its result; the click is taken.
bool sendtoopenfield(const std::string& message) {
  ++mainglobals.fieldobjectclicks;
  Handle text = nullptr;
  if (PtrToHand(message.data(), &text, Size(message.size())) != noErr) return true;
  mainglobals.fieldobjectresult =
      spotsendlong(kLockOrdinary, mainglobals.openfieldspots, mainglobals.openfield, text,
                   static_cast<WindowRef>(mainglobals.openfieldwindow));
  DisposeHandle(text);
  return true;
}

SInt32 openfieldposition(TXObjectHandle object) {
  return TXGetObjectIndex((**object).hData, mainglobals.openfieldrec);
}

bool doubleclickon(const iota& record, UInt16 modifiers, TXObjectHandle object) {
  if (!(modifiers & kDoubleClick)) return false;
  return sendtoopenfield("doubleClickFieldObject " + std::to_string(openfieldposition(object)) + ", " +
                         std::to_string(record.id) + ", " + quotedname(fourchars(record.kind)));
}

Rect framerect(TXObjectHandle object) {
  LongRect frame{};
  TXGetObjectFrame(object, &frame);
  Rect r{};
  TXLongRectToRect(&frame, &r);
  return r;
}

void flushafterchange() {
  if (GrafPtr port = CurrentPort()) EconomyFlush(port, nullptr);
  if (mainglobals.flushpending) checkflush(TickCount());
}

// Samples the mouse of the click as the text engine tracks it until the button is up (once for a
// click command), calling the redraw at each change of inside or outside; whether the last sample
// was inside.
template <class Redraw>
bool trackover(const Rect& frame, Redraw redraw) {
  bool inside = false;
  Boolean down = true;
  while (down) {
    Point at{};
    down = _TXTrackMouse(&at);
    if (const bool now = PtInRect(at, &frame) != 0; now != inside) {
      inside = now;
      redraw(inside);
    }
  }
  return inside;
}

}  // namespace

bool TrackTextLink(const iota& record, TXObjectHandle object) {
  TXHandle owner = (**object).owner;
  TXRunInfo run{};
  _TXGetExtRunInfo((**object).offset, &run, owner);
  if (run.runStyle.tsObject != object || record.data == nullptr) return false;
  const Rect frame = framerect(object);
  TXPortTextState saved(nullptr);
  RGBColor fore{}, back{};
  GetForeColor(&fore);
  GetBackColor(&back);
  Pattern white;
  BackPat(GetQDGlobalsWhite(&white));
  RGBBackColor(&kWhite);
  const auto draw = [&](bool pressed) {
    lockscreen();
    EraseRect(&frame);
    MoveTo(frame.left, SInt16(frame.top + run.runStyle.runAscent));
    LinkStyle(run, pressed);
    DrawLinkText(*record.data, SInt32(GetHandleSize(record.data)), 0, 0, run);
    unlockscreen();
    flushafterchange();
  };
  const bool inside = trackover(frame, draw);
  draw(false);
  RGBForeColor(&fore);
  RGBBackColor(&back);
  return inside;
}

bool TrackImageLink(const iota&, TXObjectHandle object) {
  return trackover(framerect(object), [](bool) {
    if (mainglobals.flushpending) checkflush(TickCount());
  });
}

bool LinkClickMessage(const iota& record, SInt32 position, bool twice, std::string* message) {
  const Handle target = getaltdata(record.alts, kAltTarget);
  if (target == nullptr) return false;
  *message = std::string(twice ? "doubleClickFieldObject " : "clickFieldObject ") + std::to_string(position) + ", " +
             std::to_string(record.id) + ", " + quotedname(fourchars(record.kind)) + ", " + quotedname(textof(target));
  if (GetLinkType(record) == kTextLink) *message += ", " + quotedname(textof(record.data));
  return true;
}

bool TrackLink(const iota& record, TXObjectHandle object) {
  const OSType link = GetLinkType(record);
  if (link != kTextLink && link != kImageLink) return false;
  ObjectClip clip((**object).owner);
  if (!clip.made()) return false;
  return link == kTextLink ? TrackTextLink(record, object) : TrackImageLink(record, object);
}

Boolean HandleClickPicture(Point, UInt16 modifiers, UInt32, TXObjectHandle object) {
  if (!(modifiers & kDoubleClick)) return false;
  return sendtoopenfield("doubleClickFieldObject " + std::to_string(openfieldposition(object)));
}

Boolean HandleClickIota(Point, UInt16 modifiers, UInt32, TXObjectHandle object) {
  const iota* found = iotaof(object);
  if (found == nullptr) return false;
  const iota record = *found;
  if (record.kind != kLink || GetLinkType(record) == kAnchorLink) return doubleclickon(record, modifiers, object);
  std::string message;
  if (!TrackLink(record, object) || !LinkClickMessage(record, openfieldposition(object), modifiers & kDoubleClick, &message))
    return false;
  return sendtoopenfield(message);
}

Boolean HandleClickLegacyIota(Point, UInt16 modifiers, UInt32, TXObjectHandle object) {
  const iota* record = iotaof(object);
  return record != nullptr && doubleclickon(*record, modifiers, object);
}
