// The edit text of dialogs as the engine's one-style text records: typed keys, inline input,
// clicks, the clipboard and drawing go through the text engine as they do in a field.
#include "shell/dialogtext.h"

#include "platform/core/memory.h"
#include "platform/gui/dialogs/dialogs.h"
#include "platform/gui/dialogs/dialogtextroutes.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/objects/textclicks.h"
#include "textengine/txgeometry.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"

namespace {

// DialogTextRef is only an opaque name for the engine's TXHandle; this cast and the reverse one in
// make are where the two types meet.
TXHandle recordof(DialogTextRef text) { return reinterpret_cast<TXHandle>(text); }

// One rectangle serves as both destination and view. The record starts inactive, so it waits for
// activate; null is returned when TXNew fails.
DialogTextRef make(const Rect* box) {
  LongRect area{};
  TXRectToLongRect(box, &area);
  TXHandle rec = nullptr;
  if (TXNew(&area, &area, FeatureBit(featureMonoStyled), &rec) != noErr) return nullptr;
  TXDeactivate(rec);
  return reinterpret_cast<DialogTextRef>(rec);
}

void dispose(DialogTextRef text) { TXDispose(recordof(text)); }

// Destination and view must stay equal, as make set them; the text is recalculated only once both
// hold the new box.
void move(DialogTextRef text, const Rect* box) {
  LongRect area{};
  TXRectToLongRect(box, &area);
  TXSetDestRect(&area, recordof(text));
  TXSetViewRect(&area, recordof(text));
  TXCalText(recordof(text));
}

// Selects the whole old text and deletes it, so the insertion lands in an empty record. An empty
// view ends there, with nothing passed to TXInsert.
void settext(DialogTextRef text, std::string_view bytes) {
  TXHandle rec = recordof(text);
  TXSetSelection(0, TXGetTextLength(rec), rec);
  TXDelete(rec);
  if (!bytes.empty()) TXInsert(bytes.data(), SInt32(bytes.size()), nullptr, nullptr, rec);
}

// Returns a copy of the bytes, its length taken from the record; a null handle gives an empty
// string.
std::string gettext(DialogTextRef text) {
  const Handle bytes = TXGetText(recordof(text));
  return bytes != nullptr ? std::string(*bytes, size_t(TXGetTextLength(recordof(text)))) : std::string();
}

void setselection(DialogTextRef text, SInt32 start, SInt32 end) { TXSetSelection(start, end, recordof(text)); }
void getselection(DialogTextRef text, SInt32* start, SInt32* end) { TXGetSelection(start, end, recordof(text)); }

void activate(DialogTextRef text, Boolean active) {
  active ? TXActivate(recordof(text)) : TXDeactivate(recordof(text));
}

void draw(DialogTextRef text) { TXUpdate(nullptr, recordof(text)); }

void idle(DialogTextRef text) {
  UInt32 sleep = 0;
  TXIdle(&sleep, recordof(text));
}

// The cast keeps character codes above 127 positive: a signed char of -114 arrives as 142.
void key(DialogTextRef text, char c, EventModifiers modifiers) { TXKey(UInt8(c), modifiers, recordof(text)); }

void click(DialogTextRef text, Point local, EventModifiers modifiers, UInt32 when) {
  TXClick(local, modifiers, when, recordof(text));
}

void cut(DialogTextRef text) { TXCut(recordof(text)); }
void copy(DialogTextRef text) { TXCopy(recordof(text)); }
void paste(DialogTextRef text) { TXPaste(recordof(text)); }

}  // namespace

void installdialogtexthooks() {
  // The entries are matched by position, so their order must follow the fields of
  // dialogtextroutes.
  dialogtexthooks = dialogtextroutes{make,   dispose, move, settext, gettext, setselection, getselection, activate,
                                       draw,   idle,    key,  click,   cut,     copy,         paste};
  SetDialogTextServices(&dialogtexthooks);
}
