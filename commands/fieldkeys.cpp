// The default actions of the keys sent to the open field.
#include "commands/fieldkeys.h"

#include "commands/statementparts.h"
#include "commands/wholenumber.h"
#include "fields/fieldediting.h"
#include "platform/core/memory.h"
#include "platform/gui/cursors.h"
#include "platform/gui/events.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/messagesend.h"
#include "shell/windowlist.h"
#include "shell/globals.h"
#include "shell/textkeys.h"
#include "store/objectrecords.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txarrays.h"
#include "textengine/txrecord.h"
#include "values/objectpredicates.h"

namespace {

// Types into, closes or moves between fields, working on the open field that mainglobals records
// as a spot list, an index into it and a text record. Return either edits that record or sends
// tabKey to the field; tab searches the window's back and card lists for the next field that takes
// typing. Moves between fields go through movetofield, which closes the old field before it opens
// the new one and compares changecount around both steps.
constexpr UInt32 kVisible = 0x1;
constexpr UInt32 kAutoTab = 0x100;
constexpr UInt8 kReturn = 13, kBackspace = 8;
constexpr short kLockOrdinary = 0;

bool fieldopen() { return mainglobals.openfield >= 0 && mainglobals.openfieldrec != nullptr; }

// Call only while fieldopen() holds, since a negative index is not caught here. The pointer leads
// into the list's handle block, so use it before anything can move or resize that block.
const spot* openspot() {
  Handle list = mainglobals.openfieldspots;
  if (list == nullptr || mainglobals.openfield >= countof<spot>(list)) return nullptr;
  return recordsof<spot>(list) + mainglobals.openfield;
}

short tabtofield() {
  Str255 message;
  CopyCStringToPascal("tabKey", message);
  return spotsend(kLockOrdinary, mainglobals.openfieldspots, mainglobals.openfield, message,
                  static_cast<WindowRef>(mainglobals.openfieldwindow));
}

// Whether a return typed at the insertion point would start a line below the field's view: two
// returns typed and taken back with redraw inhibited, and the bottom of the line after the first.
bool newlinebelowview(SInt32 at, TXHandle rec) {
  // The flag's earlier state is kept so that a caller who had already inhibited redraw still has
  // it inhibited afterwards.
  const SInt16 inhibited = TXFeatureFlag(featureInhibitRedraw, 1, rec);
  wekey(kReturn, rec);
  wekey(kReturn, rec);
  const SInt32 line = TXOffsetToLine(at + 2, rec);
  const SInt32 bottom = TXLines(rec)[line + 1].lineOrigin + (*rec)->viewRect.top;
  wekey(kBackspace, rec);
  wekey(kBackspace, rec);
  if (!inhibited) TXFeatureFlag(featureInhibitRedraw, 0, rec);
  return (*rec)->viewRect.bottom < bottom;
}

bool tabbable(const spot& s) {
  return s.spotclass == classfield && (s.flags & kVisible) && !(s.flags & spotflaglocktext) && !islist(&s);
}

// The index of the next tabbable field of the list from start in the direction, -1 none.
SInt16 nexttabbable(Handle list, SInt32 start, int step) {
  // A start outside the list, such as -1 or the count itself, finds nothing, so callers may step
  // past either end unchecked.
  const SInt32 count = list ? countof<spot>(list) : 0;
  for (SInt32 i = start; i >= 0 && i < count; i += step)
    if (tabbable(recordsof<spot>(list)[i])) return SInt16(i);
  return -1;
}

SInt16 lasttabbable(Handle list) { return list ? nexttabbable(list, countof<spot>(list) - 1, -1) : -1; }

// Closes the open field and opens the one found; a handler going elsewhere meanwhile ends it
// quietly.
short movetofield(WindowRef window, Handle list, SInt16 index) {
  const Handle oldlist = mainglobals.openfieldspots;
  const SInt16 oldindex = mainglobals.openfield;
  const SInt16 changes = mainglobals.changecount;
  if (const short err = putdownfield()) return err;
  // A changed count means list and index may no longer fit what is open, so the move stops without
  // an error.
  if (mainglobals.changecount != changes) return 0;
  if (const short err = putupfield(window, list, index)) return err;
  if (mainglobals.changecount != changes || !fieldopen()) return 0;
  const TXHandle rec = mainglobals.openfieldrec;
  TXSetSelection(0, TXGetTextLength(rec), rec);
  // Tab can wrap round to the field it left, as when no other field is tabbable.
  if (list == oldlist && index == oldindex) TXUpdate(nullptr, rec);
  return 0;
}

short tabinfield() {
  const bool backwards = (mainglobals.theevent.modifiers & shiftKey) != 0;
  const int step = backwards ? -1 : 1;
  const WindowRef window = static_cast<WindowRef>(mainglobals.openfieldwindow);
  wind entry{};
  if (getwind(window, &entry) == 0) return 0;
  Handle list = mainglobals.openfieldspots;
  SInt32 start = mainglobals.openfield + step;
  // With field 2 of three card fields open, tab tries card index 3 and finds nothing, then the
  // back list from 0, then the card list from 0, which reaches the starting field again.
  // Backwards, each change of list starts at its last tabbable field; if it has none, start = -1
  // makes the next search come up empty and the lists change again.
  for (int pass = 0; pass < 3; ++pass) {
    if (const SInt16 found = nexttabbable(list, start, step); found >= 0) return movetofield(window, list, found);
    list = list == entry.backspots ? entry.cardspots : entry.backspots;
    if (backwards) {
      const SInt16 last = lasttabbable(list);
      if (last >= 0) return movetofield(window, list, last);
      start = -1;
    } else {
      start = 0;
    }
  }
  return 0;
}

short tabtofirst() {
  const WindowRef window = mainglobals.current.window;
  for (Handle list : {mainglobals.current.backspots, mainglobals.current.cardspots})
    if (const SInt16 found = nexttabbable(list, 0, 1); found >= 0) return movetofield(window, list, found);
  return 0;
}

}  // namespace

short comweretin(hier*, atom* atoms, const char*, Handle) {
  if (!statementends(atoms[1].token)) return kErrWordsLeft;
  if (!fieldopen()) return 0;
  const TXHandle rec = mainglobals.openfieldrec;
  const spot* field = openspot();
  if (field != nullptr && (field->flags & kAutoTab) && field->type != styletextfield2) {
    SInt32 start = 0, end = 0;
    TXGetSelection(&start, &end, rec);
    // An empty field passes this test too, as 0, 0 and the length agree.
    if (start == 0 && end == TXGetTextLength(rec)) return tabtofield();
    if (start == end && start > 0 && newlinebelowview(start, rec)) return tabtofield();
  }
  // Tested after the auto-tab cases, so a locked field can still be left with return.
  if (mainglobals.openfieldlocked) return 0;
  wekey(kReturn, rec);
  TXUpdate(nullptr, rec);
  mainglobals.openfieldchanged = 1;
  return 0;
}

short comwekeyinfield(hier* context, atom* atoms, const char* source, Handle variables) {
  if (!fieldopen()) return 0;
  long used = 0;
  Str255 text;
  if (const short err = textoperand(context, atoms + 1, source, variables, &used, text)) return err;
  if (!statementends(atoms[1 + used].token)) return kErrWordsLeft;
  if (text[0] == 0) return 0;
  ObscureCursor();
  const TXHandle rec = mainglobals.openfieldrec;
  // Byte 0 is the length, and at most two characters are typed: "abc" enters a and b.
  wekey(text[1], rec);
  if (text[0] >= 2) wekey(text[2], rec);
  mainglobals.openfieldchanged = 1;
  return 0;
}

short comenter(hier*, atom* atoms, const char*, Handle) {
  if (!statementends(atoms[1].token)) return kErrWordsLeft;
  // An error here leaves the field open.
  if (const short err = putdownmodes()) return err;
  return putdownfield();
}

short comtab(hier*, atom* atoms, const char*, Handle) {
  if (!statementends(atoms[1].token)) return kErrWordsLeft;
  if (fieldopen()) return tabinfield();
  if (mainglobals.current.tool == toolbrowse) return tabtofirst();
  return 0;
}
