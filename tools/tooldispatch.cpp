// Tool dispatch: the contextual click, then the browse tool's clicks on objects and on the bare
// card, the text tool's clicks, the object tools' selecting and the creation tools. The paint
// tools come with their own module.
#include "tools/tooldispatch.h"

#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/fieldscroll.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "render/hittest.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "render/cardgeometry.h"
#include "render/knobs.h"
#include "tools/browseclick.h"
#include "tools/clicksend.h"
#include "tools/creationtools.h"
#include "tools/dragoutlines.h"
#include "tools/paintselection.h"
#include "tools/painttools.h"
#include "tools/selection.h"
#include "tools/simulatedmouse.h"
#include "tools/textclick.h"
#include "tools/toolmessages.h"
#include "values/objectpredicates.h"

namespace {

bool hasscript(const spot& s) { return s.script != nullptr && GetHandleSize(s.script) > 0; }

SInt16 topmost(Handle spots, Point pt) {
  for (SInt16 i = SInt16(countof<spot>(spots) - 1); i >= 0; --i) {
    const spot& s = recordsof<spot>(spots)[i];
    if (lowinspot(&s, pt) && (s.type != stylebitmap || hasscript(s))) return i;
  }
  return -1;
}

// "contextClick" first: a handler that keeps the flag raised takes the click; the built-in
// command lowers it, and the click goes on as an ordinary one. kGoOn: go on.
constexpr short kGoOn = -32768;
short contextclick(Point pt) {
  const wind& current = mainglobals.current;
  const SInt16 navigation = mainglobals.changecount;
  const UInt32 keyserial = current.keyserial, serial = current.serial;
  Handle spots = nullptr;
  const SInt16 index = clickedobject(pt, &spots);
  const short result = index >= 0 ? sendtospot(spots, index, "contextClick") : sendtocard("contextClick");
  if (mainglobals.contextclick) return result;
  if (mainglobals.changecount != navigation || current.keyserial != keyserial || current.serial != serial)
    return kNavigated;
  if (clickfailed(result)) return result;
  return kGoOn;
}

// The bare card: "mouseDown", "mouseStillDown" while the button is held (no timer), "mouseUp".
short cardclick() {
  const UInt32 serial = mainglobals.current.serial;
  if (const short err = putdownfield(); clickfailed(err)) return err;
  if (mainglobals.current.serial != serial) return 0;
  short result = sendtocard("mouseDown");
  if (clickfailed(result)) return result;
  while (mainglobals.current.serial == serial) {
    if (!stilldown()) {
      result = sendtocard("mouseUp");
      putdownfieldutil();
      return result;
    }
    Point p{};
    getmouse(&p);
    result = sendtocard("mouseStillDown");
    if (clickfailed(result)) return result;
  }
  return 0;
}

short browseclick(Point pt, SInt16 sender) {
  const wind& current = mainglobals.current;
  if (mainglobals.openfield >= 0 && mainglobals.openfieldwindow == current.window &&
      ptinspot(mainglobals.openfieldspots, mainglobals.openfield, pt)) {
    // The open field's unlocked text and scroll bar belong to field editing.
    if (mainglobals.openfieldlocked == 0) return scrollclick(mainglobals.openfieldspots, pt, nullptr);
    return contutil(mainglobals.openfieldspots, mainglobals.openfield, pt, sender);
  }
  Handle spots = nullptr;
  const SInt16 index = clickedobject(pt, &spots);
  if (index >= 0) return contutil(spots, index, pt, sender);
  return cardclick();
}

// The text tool: the open field's unlocked text and scroll bar are edited as in browse; any
// other field under the point opens for the text tool.
short textclick(Point pt) {
  if (mainglobals.openfield >= 0 && mainglobals.openfieldwindow == mainglobals.current.window &&
      ptinspot(mainglobals.openfieldspots, mainglobals.openfield, pt)) {
    Handle spots = mainglobals.openfieldspots;
    const SInt16 index = mainglobals.openfield;
    const spot& s = recordsof<spot>(spots)[index];
    Rect bar{};
    controlrect(&s, &bar);
    if (mainglobals.openfieldlocked == 0 || (fieldcanscroll(&s) && PtInRect(pt, &bar))) {
      SInt16 done = 0;
      if (const short err = scrollclick(spots, pt, &done)) return err;
      return done ? sendtospot(spots, index, "editText") : 0;
    }
    return textutil(spots, index, pt);
  }
  Handle spots = nullptr;
  const SInt16 index = clickedobject(pt, &spots);
  return index >= 0 ? textutil(spots, index, pt) : 0;
}

// The drawing state of every tool but browse and text: the gray exclusive-or pen, the project's
// patterns and brushes current. The list of the layer being edited.
Handle toolstate() {
  wind& current = mainglobals.current;
  clipup();
  dragpen();
  if (current.projectrecord) {
    const project& p = *recordsof<project>(current.projectrecord);
    mainglobals.currentpatterns = p.patterns;
    mainglobals.currentbrushes = p.brushes;
  }
  return current.editingbackground ? current.backspots : current.cardspots;
}

short objecttoolclick(SInt16 tool, Point pt) {
  Handle spots = toolstate();
  switch (tool) {
    case tooluniversal: return hyperclick(filterany, pt);
    case toolpointer: return selectspot(spots, pt);
    case toolfield: return hyperclick(filterfields, pt);
    case toolbutton: return hyperclick(filterbuttons, pt);
    case toolgraphic: return hyperclick(filtergraphics, pt);
    default: return 0;
  }
}

SInt32 paintroutine(SInt16 tool, Handle spots, Point pt) {
  switch (tool) {
    case toolbrush: return genericbrush(spots, pt, brushstroke);
    case toolspray: return genericbrush(spots, pt, spraystroke);
    case toolbucket: return dobucket(spots, pt);
    case tooleraser: return genericpen(spots, pt, eraserstroke);
    case toolpencil: return genericpen(spots, pt, pencilstroke);
    case toolline: return genericline(spots, pt);
    case toolrectangle: return genericrect(spots, pt, rectangleshape);
    case toolroundrect: return genericrect(spots, pt, roundrectshape);
    case tooloval: return genericrect(spots, pt, ovalshape);
    case toolcurve:
    case toolpolygon:
    case toolregularpolygon: return genericpoly(spots, pt);
    case toollasso: return dolasso(spots, pt);
    case toolselect: return doselect(spots, pt);
    case toolpainttext: return dotext(spots, pt);
    default: return kNotAvailable;
  }
}

SInt32 paintclick(SInt16 tool, Point pt) {
  Handle spots = toolstate();
  return cardpaintmessage(spots, paintroutine(tool, spots, pt));
}

}  // namespace

SInt16 clickedobject(Point pt, Handle* spots) { return clickedobject(mainglobals.current, pt, spots); }

SInt16 clickedobject(const wind& current, Point pt, Handle* spots) {
  if (!current.editingbackground && current.cardspots) {
    if (const SInt16 i = topmost(current.cardspots, pt); i >= 0) {
      *spots = current.cardspots;
      return i;
    }
  }
  if (current.backspots) {
    if (const SInt16 i = topmost(current.backspots, pt); i >= 0) {
      *spots = current.backspots;
      return i;
    }
  }
  *spots = nullptr;
  return -1;
}

SInt32 handletools(Point start, Point finish, SInt16 sender) {
  startmouse(sender, start, finish);
  if (mainglobals.current.window) SetPort(GetWindowPort(mainglobals.current.window));
  if (mainglobals.contextclick) {
    if (const short result = contextclick(start); result != kGoOn) return result;
  }
  const SInt16 tool = mainglobals.current.tool;
  if (tool == toolbrowse) return browseclick(start, sender);
  if (tool == tooltext) return textclick(start);
  if (tool >= toolbrush && tool <= toolpainttext) return paintclick(tool, start);
  if (creationtool(tool)) return createclick(tool, toolstate(), start);
  if (tool >= tooluniversal && tool <= toolnothing) return objecttoolclick(tool, start);
  return kNotAvailable;
}
