// click, drag and type: a simulated click or drag through the tools, typed keys through the key
// dispatch; and the default ends of "contextClick", "clickFieldObject", "keyStroke", "returnKey"
// and "enterKey".
#include "commands/clickcommands.h"

#include <algorithm>

#include "commands/clickroutes.h"
#include "commands/findstate.h"
#include "commands/statementparts.h"
#include "commands/wholenumber.h"
#include "platform/core/clock.h"
#include "platform/gui/events.h"
#include "properties/propertyconverters.h"
#include "script/atom.h"
#include "script/controlcodes.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/diagnostics.h"
#include "values/fred.h"

namespace {

// Turns script statements into simulated mouse and key input: each is parsed to its end, then the
// event fields in mainglobals are set, then a hook in clickhooks does the work. Because parsing
// comes first, a statement that fails to parse stores no modifiers or click location. When the
// tools or key hook is needed but not installed, the result is kNotAvailable. The short handlers
// at the end keep the click flag and counter, beep, or simply succeed.
constexpr SInt16 kSenderClick = 1, kSenderDrag = 2;
constexpr short kNotAvailable = 124;
constexpr short kErrBadModifier = 2;
constexpr short kErrNoTo = 7;
constexpr short kErrNoFrom = 46;
constexpr short kErrNoAt = 76;

// The modifier list at the atoms: nothing, or `with` and modifier keys separated by commas.
short modifierlist(const atom* atoms, EventModifiers* modifiers) {
  *modifiers = 0;
  if (statementends(atoms[0].token)) return 0;
  // Any other word here counts as words left over, whereas `with` followed by nothing is a bad
  // modifier.
  if (atoms[0].token != tkwith) return kErrWordsLeft;
  if (statementends(atoms[1].token)) return kErrBadModifier;
  // Commas are skipped and keys are combined with OR, so their order does not matter and a
  // repeated key changes nothing.
  for (const atom* a = atoms + 1; !statementends(a->token); ++a) {
    switch (a->token) {
      case tkcommandkey: *modifiers |= cmdKey; break;
      case tkshiftkey: *modifiers |= shiftKey; break;
      case tkoptionkey: *modifiers |= optionKey; break;
      case tkcomma: break;
      default: return kErrBadModifier;
    }
  }
  return 0;
}

// getloc gives the horizontal value first while Point stores the vertical one first: h 10 and v 20
// become Point{20, 10}. The point is written only on success.
short readpoint(hier* context, atom* atoms, const char* source, Handle variables, long* used, Point* pt) {
  short h = 0, v = 0;
  if (const short err = getloc(context, atoms, source, variables, used, &h, &v)) return err;
  *pt = Point{v, h};
  return 0;
}

// The tools' handling with the simulated-click flag raised for its length.
short simulate(Point start, Point finish, SInt16 sender) {
  if (clickhooks.handletools == nullptr) return kNotAvailable;
  // Saved and restored rather than cleared, so a simulated click run inside another leaves the
  // flag raised for the outer one.
  const SInt16 saved = mainglobals.simulatedclick;
  mainglobals.simulatedclick = 1;
  const SInt32 result = clickhooks.handletools(start, finish, sender);
  mainglobals.simulatedclick = saved;
  // Clamped because a bare cast could change the sign: 40000 would turn into -25536 instead of
  // 32767.
  return short(std::clamp<SInt32>(result, -32768, 32767));
}

}  // namespace

short comclick(hier* context, atom* atoms, const char* source, Handle variables) {
  if (atoms[1].token != tkat) return kErrNoAt;
  long used = 0;
  Point pt{};
  if (const short err = readpoint(context, atoms + 2, source, variables, &used, &pt)) return err;
  EventModifiers modifiers = 0;
  // The list starts after the command, `at` and the atoms the point used.
  if (const short err = modifierlist(atoms + 2 + used, &modifiers)) return err;
  mainglobals.theevent.when = TickCount();
  mainglobals.theevent.modifiers = modifiers;
  mainglobals.clickloc = pt;
  // Drops mouse-ups already waiting in the queue, so an earlier one cannot be taken for the end of
  // this click.
  FlushEvents(mUpMask, 0);
  clearfind();
  // A click is handled as a start and finish at the same point; only the sender tells it from a
  // drag.
  return simulate(pt, pt, kSenderClick);
}

short comdrag(hier* context, atom* atoms, const char* source, Handle variables) {
  if (atoms[1].token != tkfrom) return kErrNoFrom;
  long used = 0;
  Point start{}, finish{};
  if (const short err = readpoint(context, atoms + 2, source, variables, &used, &start)) return err;
  atom* next = atoms + 2 + used;
  if (next->token != tkto) return kErrNoTo;
  if (const short err = readpoint(context, next + 1, source, variables, &used, &finish)) return err;
  EventModifiers modifiers = 0;
  // By now used counts the second point's atoms, so the offset is taken from `to`, not from the
  // start of the statement.
  if (const short err = modifierlist(next + 1 + used, &modifiers)) return err;
  mainglobals.theevent.when = TickCount();
  mainglobals.theevent.modifiers = modifiers;
  // The click location is where the drag starts; the finish reaches only the tools.
  mainglobals.clickloc = start;
  return simulate(start, finish, kSenderDrag);
}

short comtype(hier* context, atom* atoms, const char* source, Handle variables) {
  long used = 0;
  Str255 text;
  if (const short err = textoperand(context, atoms + 1, source, variables, &used, text)) return err;
  EventModifiers modifiers = 0;
  if (const short err = modifierlist(atoms + 1 + used, &modifiers)) return err;
  mainglobals.theevent.modifiers = modifiers;
  // Empty text types nothing and succeeds even without a key hook, though the modifiers above are
  // already stored.
  if (text[0] == 0) return 0;
  if (clickhooks.charcase == nullptr) return kNotAvailable;
  // Only a single character with command down is offered to the menus. If no menu takes it, or the
  // text is longer, the characters go through charcase one by one.
  if (text[0] == 1 && (modifiers & cmdKey) && clickhooks.menukey && clickhooks.menukey(text[1])) return 0;
  // A key message that no handler took is no error: typing goes on.
  for (int i = 1; i <= text[0]; ++i)
    if (const short err = clickhooks.charcase(SInt16(text[i])); err != 0 && err != kPass) return err;
  return 0;
}

short comcontextclick(hier*, atom*, const char*, Handle) {
  mainglobals.contextclick = 0;
  return 0;
}

// A single click sets the counter back to 0, and comdblclickfieldobject adds one for each double
// click.
short comclickfieldobject(hier*, atom*, const char*, Handle) {
  mainglobals.fieldobjectclicks = 0;
  return 0;
}

short comdblclickfieldobject(hier*, atom*, const char*, Handle) {
  ++mainglobals.fieldobjectclicks;
  return 0;
}

short comkeystroke(hier*, atom*, const char*, Handle) {
  KVBeep(0);
  return 0;
}

// Both key messages end here without any action, and 0 reports success.
short comreturn(hier*, atom*, const char*, Handle) { return 0; }
short comentermsg(hier*, atom*, const char*, Handle) { return 0; }
