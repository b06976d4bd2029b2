// Rotate, reshape and pick over the current window's objects.
#include "commands/shapecommands.h"

#include <cmath>

#include "commands/editedlayer.h"
#include "commands/statementparts.h"
#include "exchange/drag/spotdrag.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/objectproperty.h"
#include "render/hittest.h"
#include "render/redraw.h"
#include "render/spotfields.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/globals.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/geometry.h"

namespace {

constexpr short kErrUnexpected = 2, kErrNotWhole = 9, kErrNoComma = 39, kErrNotPolygon = 218;
constexpr SInt16 tkarc = 11005, tkpoly = 11255;
// Selection words the editing tools read as the handles to show.
constexpr SInt16 kPolygonHandles = 2, kRotationHandles = 4, kArcHandles = 5;

bool ispolygon(const spot& s) { return s.type == stylepolygon || s.type == stylepolygonbutton; }
bool isarc(const spot& s) { return s.type == stylearc; }

// The selected objects of the edited layer that pass the test show the handles.
void showhandles(bool (*test)(const spot&), SInt16 handles) {
  Handle list = editedlayer();
  if (list == nullptr) return;
  spot* spots = recordsof<spot>(list);
  for (long i = 0, n = countof<spot>(list); i < n; ++i) {
    if (spots[i].hilite != 0 && test(spots[i])) spots[i].hilite = handles;
  }
}

void redrawcard() {
  if (mainglobals.current.window != nullptr) drawedit(&mainglobals.current, nullptr);
}

// The angle after the comma: 0, the expression's error, 9 when it is no whole number.
short readangle(hier* context, atom* atoms, const char* source, Handle variables, long* used, SInt32* degrees) {
  fred value{};
  if (const short err = expression(context, atoms, source, variables, used, &value)) return err;
  double number = 0;
  const short err = fredtodouble(&value, &number);
  disposfred(&value);
  if (err != 0 || number != std::trunc(number) || std::fabs(number) > 2147483647.0) return kErrNotWhole;
  *degrees = SInt32(number);
  return 0;
}

// Turns the named polygon; the statement after the reference is read first.
short rotateobject(hier* context, atom* at, const char* source, Handle variables, objread& d) {
  if (d.kind != refspot) return kErrUnexpected;
  spot& named = namedspot(d);
  if (!ispolygon(named)) return kErrNotPolygon;
  if (at->token != tkcomma) return kErrNoComma;
  long used = 0;
  SInt32 degrees = 0;
  if (const short err = readangle(context, at + 1, source, variables, &used, &degrees)) return err;
  if (!statementends(at[1 + used].token)) return kErrWordsLeft;
  // The angle's handlers may have moved the list: the spot is found again.
  if (auto* poly = reinterpret_cast<PolyHandle>(namedspot(d).data); poly != nullptr) {
    if (PolyHandle turned = rotatepoly(poly, short(degrees % 360)); turned != nullptr) {
      spot& s = namedspot(d);
      DisposeHandle(s.data);
      s.data = reinterpret_cast<Handle>(turned);
      s.rect = (*turned)->polyBBox;
    }
  }
  spotchanged(d);
  if (wind open{}; windowshowsobject(d, &open)) drawedit(&open, nullptr);
  return 0;
}

// The front-most object of the edited layer under the point; false when none lies there.
bool objectunder(Point where) {
  Handle list = editedlayer();
  for (long i = countof<spot>(list) - 1; i >= 0; --i) {
    if (ptinspot(list, SInt16(i), where)) return true;
  }
  return false;
}

// The selected objects of the edited layer, as a drag of a selection names them.
objread editedselection() {
  const wind& current = mainglobals.current;
  objread d{};
  d.location = current;
  d.spotlist = editedlayer();
  d.holderstoreid = UInt32(d.spotlist == current.backspots ? current.backstoreid : current.cardstoreid);
  return d;
}

// Starts the drag from the event's point, turned global in the current window's port.
void startpick(EventRecord event, const objread* named) {
  if (!mainglobals.allowdnd || mainglobals.current.window == nullptr) return;
  const wind saved = mainglobals.current;
  GrafPtr port = CurrentPort();
  SetPort(GetWindowPort(mainglobals.current.window));
  LocalToGlobal(&event.where);
  objread dragged = named != nullptr ? *named : editedselection();
  if (named != nullptr) PickSpot(&event, &dragged);
  else PickSelectedSpots(&event, &dragged);
  mainglobals.current = saved;
  SetPort(port);
}

}  // namespace

short comrotate(hier* context, atom* atoms, const char* source, Handle variables) {
  if (atoms[1].token != tkpoly) return kErrUnexpected;
  if (statementends(atoms[2].token)) {
    showhandles(ispolygon, kRotationHandles);
    redrawcard();
    return 0;
  }
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, atoms + 2, source, variables, &used, &d)) return err;
  const short err = rotateobject(context, atoms + 2 + used, source, variables, d);
  writeobj(&d);
  return err;
}

short comreshape(hier*, atom* atoms, const char*, Handle) {
  const SInt16 word = atoms[1].token;
  if (word != tkarc && word != tkpoly && word != tkwindow) return kErrUnexpected;
  if (!statementends(atoms[2].token)) return kErrWordsLeft;
  if (word == tkarc) showhandles(isarc, kArcHandles);
  else if (word == tkpoly) showhandles(ispolygon, kPolygonHandles);
  else if (mainglobals.current.window != nullptr) ReshapeCustomWindow(mainglobals.current.window);
  redrawcard();
  return 0;
}

short compick(hier* context, atom* atoms, const char* source, Handle variables) {
  const EventRecord event = mainglobals.theevent;
  atom* at = atoms + 1;
  if (at->token == tkup) ++at;
  if (statementends(at->token)) return 0;
  if (at->token == tkselected) {
    if (objectunder(event.where)) startpick(event, nullptr);
    return 0;
  }
  objread d{};
  long used = 0;
  if (scanobj(context, at, source, variables, &used, &d) != 0) return 0;
  if (d.location.window != nullptr && d.location.window == mainglobals.current.window) startpick(event, &d);
  writeobj(&d);
  return 0;
}
