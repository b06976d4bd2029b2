// The engine's wheel event (shell/wheelevent.h) over card windows: "mouseWheel" to the object or
// card under the mouse and, when no handler takes it, the scrolling of a field, a list field or
// the card window.
#include "shell/mousewheel.h"
#include "shell/wheelevent.h"

#include "commands/findstate.h"
#include "platform/core/pstring.h"
#include "platform/gui/lists.h"
#include "platform/gui/windowports.h"
#include "properties/scrollproperties.h"
#include "render/cardgeometry.h"
#include "render/economyflush.h"
#include "render/screenlock.h"
#include "script/controlcodes.h"
#include "script/messagesend.h"
#include "script/scripterrors.h"
#include "shell/currentwindowscope.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "shell/tooltips.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "tools/tooldispatch.h"

#include <algorithm>
#include <string>

namespace {

// Offers a wheel event to scripts first and scrolls something itself only when the result is
// kPass. HandleFakeMouseWheelEvent finds the window and the object under the mouse, sends the
// message, and hands a pass to defaultaction, which picks text, list or card scrolling. A text or
// list that cannot move gives its turn to the card through afterscroll. Each scrolling step runs
// between lockscreen and unlockscreen, and its own message goes out only after the unlock and the
// flush. wheelist also serves callers that have no field.
constexpr SInt16 kUpArrowPart = 20, kDownArrowPart = 21;

struct wheelmotion {
  bool vertical;
  SInt16 delta;
  EventModifiers modifiers;
};

wheelmotion motionof(const EventRecord& e) { return {wheelvertical(e), wheeldelta(e), e.modifiers}; }

// The step by the modifiers: plain, command, option, command and option.
SInt32 stepfor(EventModifiers modifiers, const SInt32 (&steps)[4]) {
  // Command adds 1 and option adds 2, so both together pick entry 3: 40 pixels for text, 20 rows
  // for lists.
  return steps[((modifiers & cmdKey) != 0 ? 1 : 0) + ((modifiers & optionKey) != 0 ? 2 : 0)];
}
constexpr SInt32 kTextSteps[4] = {4, 20, 10, 40};  // pixels per notch
constexpr SInt32 kListSteps[4] = {1, 10, 5, 20};   // rows per event, whatever the delta

// The size is checked before the style is read, so a missing or too short record counts as not
// scrolling.
bool scrollingwindow() {
  const Handle h = mainglobals.current.windowrecord;
  return h != nullptr && GetHandleSize(h) >= Size(sizeof(windowobject)) &&
         recordsof<windowobject>(h)->style == windowstylescrolling;
}

// Only positive results are raised as errors; zero and negative ones are ignored here.
void reportsend(short result) {
  if (result > 0) doerror(result);
}

// Acts as one press on a scroll bar arrow, so a delta of 5 moves the card no further than a delta
// of 1. A window of another style, or one without the bar for this direction, stays put and sends
// no message.
void scrollcard(const wheelmotion& m) {
  if (!scrollingwindow()) return;
  ControlRef bar = m.vertical ? mainglobals.current.vscroll : mainglobals.current.hscroll;
  if (bar == nullptr) return;
  lockscreen();
  clearfind();
  cleartooltip();
  lowclipdown();
  PeditRTscrollcard(bar, m.delta > 0 ? kUpArrowPart : kDownArrowPart);
  lowclipup();
  unlockscreen();
  const WindowRef window = mainglobals.current.window;
  EconomyFlush(GetWindowPort(window), nullptr);
  static const unsigned char kScrollWindow[] = "\x0c" "scrollWindow";
  reportsend(cardsend(kScrollWindow, 0, window));
}

objread fielddescriptor(Handle spots, SInt16 index) { return spotobjread(mainglobals.current, spots, index); }

void sendscrollfield(Handle spots, SInt16 index) {
  static const unsigned char kScrollField[] = "\x0b" "scrollField";
  reportsend(spotsend(0, spots, index, kScrollField, mainglobals.current.window));
}

// The field's text moved by the notches; at either end of its range the card scrolls instead.
// A field or list that did not move passes the turn on to the card; one that moved is shown and told.
void afterscroll(Handle spots, SInt16 index, bool moved, const wheelmotion& m) {
  if (!moved) {
    scrollcard(m);
    return;
  }
  EconomyFlush(GetWindowPort(mainglobals.current.window), nullptr);
  sendscrollfield(spots, index);
}

void scrolltext(Handle spots, SInt16 index, const wheelmotion& m) {
  const objread d = fielddescriptor(spots, index);
  const SInt32 before = getfieldscroll(recordsof<spot>(spots) + index);
  // A positive delta moves towards the top. From 30, a plain delta of 1 gives 26, and -3 with
  // command gives 90; from 2, a plain 1 would give -2 and is held at 0.
  const SInt32 wanted = std::max<SInt32>(before - m.delta * stepfor(m.modifiers, kTextSteps), 0);
  lockscreen();
  clearfind();
  // At the top, wanted equals before and the call is skipped. The lower end is not tested here; it
  // rests on what scrollfieldto answers.
  const bool moved = wanted != before && scrollfieldto(d, wanted, false);
  unlockscreen();
  afterscroll(spots, index, moved, m);
}

void scrolllist(Handle spots, SInt16 index, const wheelmotion& m) {
  const ListHandle list = static_cast<ListHandle>(recordsof<spot>(spots)[index].liverecord);
  const SInt32 step = stepfor(m.modifiers, kListSteps);
  lockscreen();
  clearfind();
  // wheelist has to run first, because the row given to scrollfieldto is the list's new top. Only
  // the sign of the delta counts: with option, -1 and -3 both go down 5 rows.
  const bool moved = list != nullptr && wheelist(SInt16(m.delta < 0 ? step : -step), list) != 0 &&
                     scrollfieldto(fielddescriptor(spots, index), (*list)->visible.top, false);
  unlockscreen();
  afterscroll(spots, index, moved, m);
}

void defaultaction(Handle spots, SInt16 index, const wheelmotion& m) {
  // Horizontal motion goes to the card even over a field.
  if (index < 0 || !m.vertical) {
    scrollcard(m);
    return;
  }
  const SInt16 style = recordsof<spot>(spots)[index].type;
  // Under the text tool a list field is scrolled as text; under other tools its list record is
  // scrolled.
  if (style == styletextfield2 || (style == stylelistfield2 && mainglobals.current.tool == tooltext))
    scrolltext(spots, index, m);
  else if (style == stylelistfield2)
    scrolllist(spots, index, m);
  else
    scrollcard(m);
}

}  // namespace

void HandleFakeMouseWheelEvent() {
  const EventRecord e = mainglobals.theevent;
  const wheelmotion m = motionof(e);
  if (mainglobals.modaldialog != nullptr || m.delta == 0) return;
  wind entry{};
  if (!getflip(e.when, &entry) || entry.window == nullptr) return;
  Rect content{};
  if (GetWindowBounds(entry.window, kWindowContentRgn, &content) != noErr || !PtInRect(e.where, &content)) return;
  // Lives to the end of the function, so it spans both the message and the default scrolling.
  const currentwindowscope shown(entry.window, true);
  lowclipup();
  const Point pt = globaltolocal(entry.window, e.where);
  Rect interior{};
  lowgetinterior(&interior);
  if (!PtInRect(pt, &interior)) return;
  Handle spots = nullptr;
  const SInt16 index = clickedobject(pt, &spots);
  // A vertical delta of -2 gives "mouseWheel vertical, -2".
  const std::string text =
      std::string("mouseWheel ") + (m.vertical ? "vertical" : "horizontal") + ", " + std::to_string(m.delta);
  Str255 message;
  SetPascal(message, text);
  const short result =
      index >= 0 ? spotsend(0, spots, index, message, entry.window) : cardsend(message, 0, entry.window);
  reportsend(result);
  // A handler that took the event, or an error, ends it here; only kPass goes on to scroll.
  if (result != kPass) return;
  defaultaction(spots, index, m);
}

SInt16 wheelist(SInt16 rows, ListHandle list) {
  const ListRec& l = **list;
  const SInt32 value = l.visible.top;
  // The highest top row that still fills the view: 100 rows with 10 visible give 90. From 85, a
  // request for 10 moves 5; from 3, a request for -10 moves -3. A list shorter than its view gives
  // 0.
  const SInt32 most = std::max<SInt32>(l.dataBounds.bottom - (l.visible.bottom - l.visible.top), 0);
  const SInt32 moved = rows > 0 ? std::min<SInt32>(rows, std::max<SInt32>(most - value, 0))
                                : std::max<SInt32>(rows, -value);
  // The 0 tells the caller that the list is already at its end.
  if (moved == 0) return 0;
  LScroll(0, SInt16(moved), list);
  return 1;
}
