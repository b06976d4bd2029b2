// Opening a field for editing, and the descriptor tests against the editing slots.
#include "fields/fieldediting.h"

#include "fields/fieldgeometry.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/windowports.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "script/messagesend.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/fieldtext.h"
#include "store/objread.h"
#include "store/objectrecords.h"
#include "store/packedtext.h"
#include "textengine/editing/txhilite.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "values/fieldrecords.h"
#include "values/objectpredicates.h"

namespace {

// Opens one field for editing by filling the open-field slot in mainglobals and giving it a text
// record. putupfield adds the "openField" message around putupfieldutil, which fills the slot, has
// loadfield attach or make the record, and only then sets the index and redraws. A negative index
// therefore means that no field is open, even when other slot members already hold values.
// openfieldspot leads from the slot back to the spot, and setfieldel notes changes to the text.
constexpr short kNoMemory = 37;

bool textfield(const spot* s) { return s->type == styletextfield || s->type == styletextfield2; }
bool listfield(const spot* s) { return s->type == stylelistfield || s->type == stylelistfield2; }

// Empty text takes its first style from the tail.
void tailstyle(Handle packed) {
  // The tail is the last kPackedTailBytes of the block. A shorter block has none, and the port's
  // font, size and face stay as they are.
  if (packed == nullptr || GetHandleSize(packed) < kPackedTailBytes) return;
  const packedtail tail =
      readtail(reinterpret_cast<const UInt8*>(*packed) + GetHandleSize(packed) - kPackedTailBytes);
  TextFont(tail.font);
  TextSize(tail.size);
  TextFace(Style(tail.face));
}

void redrawopened(WindowRef window, Handle list, SInt16 index, wind* entry) {
  ThemeDrawingState saved = nullptr;
  GetThemeDrawingState(&saved);
  NormalizeThemeDrawingState();
  // Records are made with redraw inhibited; the one open for editing shows every change as it
  // is made (a paste, a selection dragged or double-clicked), until it is closed.
  TXFeatureFlag(featureInhibitRedraw, 0, mainglobals.openfieldrec);
  TXActivate(mainglobals.openfieldrec);
  Rect drawn{};
  calcspot(list, index, &drawn);
  drawedit(entry, &drawn);
  Rect whole{};
  GetPortBounds(GetWindowPort(window), &whole);
  // Marks the whole window content as drawn, so no update event repeats the drawing just done.
  ValidWindowRect(window, &whole);
  // Passing true also disposes the saved state, so it must not be used after this.
  if (saved) SetThemeDrawingState(saved, true);
}

}  // namespace

short loadfield(spot* s, WindowRef, SInt16, Handle) {
  GrafPtr port = nullptr;
  GetPort(&port);
  // A text field that already has a live record keeps it: its rectangles are brought into step
  // with the spot and it is pointed at the current port. A list field goes on to get a new record.
  if (!listfield(s) && s->liverecord != nullptr) {
    const auto rec = static_cast<TXHandle>(s->liverecord);
    resyncwerects(s);
    mainglobals.openfieldrec = rec;
    (*rec)->port = port;
    return 0;
  }
  if (mainglobals.openfield < 0) mainglobals.openfieldrec = nullptr;
  // A block no larger than the packed minimum counts as empty text. The style goes into the port,
  // so this has to come before createwerec; null data is turned away inside tailstyle.
  if (s->data == nullptr || GetHandleSize(s->data) <= kPackedTextMinimum) tailstyle(s->data);
  LongRect dest{}, view{};
  ldestview(s, &dest, &view);
  const TXHandle rec = createwerec(s, &dest, &view);
  mainglobals.openfieldrec = rec;
  if (rec == nullptr) return kNoMemory;
  // The flag and the hook come first, so that TXCalText works out the lines again under the
  // no-wrap rule.
  if (s->flags & spotflagnowrap) {
    SetDontWrapFlag(rec, 1);
    TXInstallCrOnlyHook(rec);
    TXCalText(rec);
  }
  // This is set in the caller's copy of the spot; putupfieldutil writes the copy back to the list.
  if (s->spotclass == classfield && textfield(s)) s->liverecord = rec;
  return 0;
}

spot* openfieldspot(Handle list) {
  const SInt16 index = mainglobals.openfield;
  if (index < 0 || list == nullptr || index >= countof<spot>(list)) return nullptr;
  // The pointer leads into the list's relocatable block, so it is good only until something moves
  // memory.
  return recordsof<spot>(list) + index;
}

short putupfieldutil(WindowRef window, Handle list, SInt16 index) {
  // The message box loses the text focus.
  mainglobals.msginactive = 1;
  mainglobals.openfieldchanged = 0;
  mainglobals.openfieldspots = list;
  mainglobals.openfieldwindow = window;
  wind entry{};
  // This also returns 0 with nothing opened, so a caller has to look at mainglobals.openfield to
  // tell the difference, as putupfield does.
  if (window == nullptr || !getwind(window, &entry) || list == nullptr || index < 0 || index >= countof<spot>(list))
    return 0;
  mainglobals.openfieldstoreid = entry.cardstoreid;
  mainglobals.openfieldproject = entry.project;
  // The spot list shows which layer the field is on: the card's own list takes the card's colour
  // table, and another list the background's.
  mainglobals.openfieldclut = reinterpret_cast<CTabHandle>(list == entry.cardspots ? entry.cardclut : entry.backclut);
  SetPort(GetWindowPort(window));
  spot copy = recordsof<spot>(list)[index];
  mainglobals.openfieldlocked = (copy.flags & spotflaglocktext) != 0 ? 1 : 0;
  const short err = loadfield(&copy, window, index, list);
  // loadfield may have put a new live record in the copy, so a text field's spot is stored back
  // before the result is looked at.
  if (textfield(&copy)) recordsof<spot>(list)[index] = copy;
  // The slot never names a field without a record.
  if (err != 0) return err;
  mainglobals.openfield = index;
  redrawopened(window, list, index, &entry);
  return 0;
}

short putupfield(WindowRef window, Handle list, SInt16 index) {
  if (mainglobals.openfield >= 0) return 0;
  if (const short err = putupfieldutil(window, list, index); err != 0) return err;
  if (mainglobals.openfield < 0) return 0;
  // Read before the message goes out, so a handler that moves to another card shows up as a
  // different count. The list and index are then not used to open the field again.
  const SInt16 navigation = mainglobals.changecount;
  Str255 message;
  CopyCStringToPascal("openField", message);
  const short result = spotsend(kLockOrdinary, list, index, message, window);
  // A handler that closed the field without leaving the card gets it back, quietly.
  if (mainglobals.changecount == navigation && mainglobals.openfield < 0) putupfieldutil(window, list, index);
  return result;
}

// The slot's changed flag takes the value given, but only for the open field's record and only
// while its text is not locked. The record's own dirty flag is set to 1 whatever the value is.
void setfieldel(TXHandle rec, SInt16 value) {
  if (rec == mainglobals.openfieldrec && !mainglobals.openfieldlocked) mainglobals.openfieldchanged = value;
  SetTXRecDirtyFlag(rec, 1);
}
