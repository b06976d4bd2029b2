// Putting text into fields and the selection.
#include "fields/fieldput.h"

#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/listfields.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "script/chunkexpr.h"
#include "script/tokens.h"
#include "shell/currentwindowscope.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "shell/textkeys.h"
#include "shell/windowlist.h"
#include "store/fatal.h"
#include "store/fieldtext.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objref.h"
#include "store/packedtext.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "values/objectpredicates.h"
#include "values/pututil.h"

namespace {

constexpr short kNoMemory = 37;

// A put's range counts from the packed text's first byte; a record counts from its first character.
long textoffset(Handle packed) {
  packedlayout layout{};
  return packedtextlayout(packed, &layout) ? long(layout.textoffset) : 0;
}

// Whether the window still shows the card whose list holds the spot.
bool stillshown(WindowRef window, UInt32 cardid, Handle list) {
  wind entry{};
  return window != nullptr && getwind(window, &entry) && entry.cardid == cardid &&
         (entry.cardspots == list || entry.backspots == list);
}

void markchanged(file* f, SInt32 id) {
  if (f != nullptr && id != 0) checkerr(changevir(f, id));
}

// The field being edited: the edit ends with the put, so the field gets its closing message and
// its record is packed back and goes.
short putopenfield(objdest* dest, const char* text, long length, long start, long end) {
  objread& d = dest->object;
  const TXHandle rec = mainglobals.openfieldrec;
  Handle list = d.spotlist;
  const SInt16 index = d.spotindex;
  const WindowRef window = d.location.window;
  const UInt32 cardid = d.location.cardid;
  const OSErr err = wereplace(SInt32(start), SInt32(end), text, SInt32(length), rec);
  spot& s = recordsof<spot>(list)[index];
  if (dest->chunkflag == 0) setfieldscroll(&s, 0);
  LongRect destrect{}, view{};
  ldestview(&s, &destrect, &view);
  TXSetDestRect(&destrect, rec);
  TXSetViewRect(&view, rec);
  TXCalText(rec);
  recalcfldscroll(list, index, rec, 1, 0, nullptr, nullptr, nullptr, nullptr);
  mainglobals.openfieldchanged = 1;
  writeobj(&d);
  const short result = putdownfield();
  // A closing handler that went to another card took the card's records down already.
  if (stillshown(window, cardid, list) && index < countof<spot>(list)) {
    spot copy = recordsof<spot>(list)[index];
    putdownspotwerec(&copy, 1);
    recordsof<spot>(list)[index] = copy;
  }
  return err != noErr ? kNoMemory : result;
}

// A text field of the shown card with a record of its own (already packed into the spot).
short putownrecord(objdest* dest, const char* text, long length, long start, long end) {
  objread& d = dest->object;
  spot copy = recordsof<spot>(d.spotlist)[d.spotindex];
  const auto rec = static_cast<TXHandle>(copy.liverecord);
  const long header = textoffset(copy.data);
  const SInt16 inhibited = TXFeatureFlag(featureInhibitRedraw, 1, rec);
  const OSErr err = wereplace(SInt32(start - header), SInt32(end - header), text, SInt32(length), rec);
  if (!inhibited) TXFeatureFlag(featureInhibitRedraw, 0, rec);
  putdownspotwerec(&copy, 1);
  recordsof<spot>(d.spotlist)[d.spotindex] = copy;
  markchanged(d.location.project, SInt32(d.holderstoreid));
  markchanged(d.location.project, d.location.cardstoreid);
  markchanged(d.location.project, d.location.backstoreid);
  invalspot(d.spotlist, d.spotindex);
  drawread(&d);
  invalspot(d.spotlist, d.spotindex);
  writeobj(&d);
  return err != noErr ? kNoMemory : 0;
}

// Styled packed text: unpacked into a temporary record, edited there and packed again, drawing
// nothing meanwhile.
OSErr rewritestyled(spot* s, const char* text, long length, long start, long end) {
  const long header = textoffset(s->data);
  HidePen();
  LongRect destrect{}, view{};
  ldestview(s, &destrect, &view);
  const TXHandle rec = createwerec(s, &destrect, &view);
  OSErr err = rec != nullptr ? OSErr(noErr) : OSErr(memFullErr);
  if (rec != nullptr) {
    TXFeatureFlag(featureInhibitRedraw, 1, rec);
    err = wereplace(SInt32(start - header), SInt32(end - header), text, SInt32(length), rec);
    if (err == noErr) err = usestexttwo(s) ? wenewpacktext(s, rec) : wepacktext(s->data, &s->userprops, rec, 1);
    TXDispose(rec);
  }
  ShowPen();
  return err;
}

// A list field shows its text as rows: they are loaded again in the field's own window.
void reloadlist(const objread& d, spot* s) {
  const currentwindowscope shown(d.location.window, true);
  if (shown.found() && islist(s)) forcelistload(s, 1);
}

// Any other field: its packed text edited as bytes, or through a temporary record when styled.
short putpacked(objdest* dest, const char* text, long length, long start, long end, bool whole) {
  objread& d = dest->object;
  spot copy = recordsof<spot>(d.spotlist)[d.spotindex];
  dumpfield();
  OSErr err = noErr;
  packedlayout layout{};
  if (!packedtextlayout(copy.data, &layout) || layout.runs == 0) {
    // The size check keeps a giant text from being cut silently: it is refused whole.
    const long size = GetHandleSize(copy.data);
    if (size - (end - start) + length > kPlainFieldTextLimit) {
      writeobj(&d);
      return kNoMemory;
    }
    err = doinsert(text, length, copy.data, start, end) == 0 ? OSErr(noErr) : OSErr(memFullErr);
  } else {
    err = rewritestyled(&copy, text, length, start, end);
  }
  recordsof<spot>(d.spotlist)[d.spotindex] = copy;
  if (err != noErr) {
    writeobj(&d);
    return kNoMemory;
  }
  markchanged(d.location.project, d.location.cardstoreid);
  spot& s = recordsof<spot>(d.spotlist)[d.spotindex];
  const bool list = s.type == stylelistfield || s.type == stylelistfield2;
  if (list) reloadlist(d, &s);
  if (whole && s.type != stylelistfield2) setfieldscroll(&s, 0);
  drawread(&d);
  writeobj(&d);
  return 0;
}

}  // namespace

short putfieldtext(objdest* dest, const char* text, long length, long start, long end, SInt16 preposition) {
  objread& d = dest->object;
  if (d.kind != refspot || d.spotlist == nullptr || d.spotindex < 0 || d.spotindex >= countof<spot>(d.spotlist)) {
    writeobj(&d);
    return 0;
  }
  GrafPtr port = nullptr;
  GetPort(&port);
  if (mainglobals.current.window != nullptr) SetPort(GetWindowPort(mainglobals.current.window));
  short result = 0;
  if (readisfield(&d) != 0 && mainglobals.openfieldrec != nullptr)
    result = putopenfield(dest, text, length, start, end);
  else if (readhaswerec(&d) != 0)
    result = putownrecord(dest, text, length, start, end);
  else
    result = putpacked(dest, text, length, start, end, preposition == tkinto && dest->chunkflag == 0);
  SetPort(port);
  return result;
}

short putselection(const char* text, long length, long start, long end) {
  const TXHandle rec = mainglobals.openfieldrec;
  if (mainglobals.openfield < 0 || rec == nullptr) return 0;
  const OSErr err = wereplace(SInt32(start), SInt32(end), text, SInt32(length), rec);
  mainglobals.openfieldchanged = 1;
  return err != noErr ? kNoMemory : 0;
}
