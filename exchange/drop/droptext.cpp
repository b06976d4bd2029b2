// Dropped text: collected item by item into a temporary record, then inserted into the field
// under the drop in one insertion, or made into new fields in the object-editing tools.
#include "exchange/drop/droptext.h"

#include "exchange/drag/draghilite.h"
#include "exchange/drag/dragstate.h"
#include "exchange/drag/droptargets.h"
#include "exchange/drop/collecttext.h"
#include "exchange/drop/collectrtf.h"
#include "exchange/drop/mousedrop.h"
#include "exchange/objectids.h"
#include "fields/fieldediting.h"
#include "fields/fieldscroll.h"
#include "fields/newobjecttarget.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "render/redraw.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "script/messagesend.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/duplicates.h"
#include "store/fatal.h"
#include "store/fieldtext.h"
#include "store/objectcache.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txstreaming.h"
#include "textengine/editing/txundo.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"
#include "values/objectpredicates.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

// Puts dragged text into fields. In a browse window findfielddrop picks the target, the items are
// gathered into a temporary record and copied into a transfer, and completefielddrop asks the
// scripts before insertdropped changes the field. In the object-editing tools an item gets a
// record of its own, which newField packs into a new object. The steps share the open field in
// mainglobals, the drop offset gInsertPosition and the window entry gTargetDesk. Because a handler
// can run in the middle, window and field are looked up again after it.
constexpr UInt16 kOptionKey = 0x0800;
constexpr SInt16 kFloatingCardWindow = 0x73;
constexpr SInt16 kMoveAction = 6;
constexpr UInt16 kModifyAll = 15;
constexpr UInt32 kAllowObjects = 0x4000000;
constexpr SInt16 kStyleScrolling = 301;
constexpr SInt16 kSrcOr = 1;
constexpr UInt32 kMoveState = 0x800000;

// The collecting record has empty rectangles and is disposed without being shown, so redrawing and
// recalculating lines would be wasted work.
UInt32 collectfeatures() { return FeatureBit(featureInhibitRedraw) | FeatureBit(featureInhibitRecal); }

// The five transfer forms of a range: text, styles, objects, paragraph formats, rulers.
struct transfer {
  std::array<Handle, 5> parts{};
  transfer() {
    // NewHandle may give null and a constructor returns no error, so made() has to be asked before
    // fill or insert.
    for (Handle& h : parts) h = NewHandle(0);
  }
  ~transfer() {
    for (Handle h : parts) DisposeHandle(h);
  }
  transfer(const transfer&) = delete;
  transfer& operator=(const transfer&) = delete;
  bool made() const {
    for (Handle h : parts)
      if (!h) return false;
    return true;
  }
  Size length() const { return GetHandleSize(parts[0]); }
  OSErr fill(TXHandle rec) {
    const SInt32 end = TXGetTextLength(rec);
    OSErr err = TXCopyRange(0, end, parts[0], parts[1], parts[2], rec);
    if (err == noErr) err = TXStreamRange(0, end, fourcc("WEpf"), 0, parts[3], rec);
    if (err == noErr) err = TXStreamRange(0, end, fourcc("WEru"), 0, parts[4], rec);
    return err;
  }
  OSErr insert(TXHandle rec) {
    // The text goes in as a bare pointer into its handle, which has to stay put while the
    // insertion allocates memory; the other four parts are passed as handles and need no lock.
    HLock(parts[0]);
    const OSErr err = TXInsertFormattedText(*parts[0], length(), parts[1], parts[2], parts[3], parts[4], rec);
    HUnlock(parts[0]);
    return err;
  }
};

OSErr collectitem(DragRef drag, UInt16 number, TXHandle rec, bool rich) {
  if (!rich) return CollectOneDraggedTextItem(drag, number, rec);
  const SInt32 end = TXGetTextLength(rec);
  TXSetSelection(end, end, rec);
  return CollectOneRTFItemIntoTXRec(drag, number, rec);
}

// Every item of the drag collected into a fresh record; null when one fails. The record takes
// embedded objects (pictures, a package's attachments) when the target field does.
TXHandle collectall(DragRef drag, bool rich) {
  const LongRect none{};
  TXHandle rec = nullptr;
  if (TXNew(&none, &none, collectfeatures(), &rec) != noErr || !rec) return nullptr;
  SetAllowObjectsFlag(rec, allowsobjects(&gTargetObj) ? 1 : 0);
  UInt16 count = 0;
  CountDragItems(drag, &count);
  // One failing item discards the whole record, so a drop is never inserted in part. A drag
  // without items returns an empty record, which the receiver turns away by its zero length.
  for (UInt16 number = 1; number <= count; ++number) {
    if (collectitem(drag, number, rec, rich) != noErr) {
      TXDispose(rec);
      return nullptr;
    }
  }
  return rec;
}

bool isspace(SInt16 c) { return c == ' ' || c == '\r'; }

bool fieldisopen(Handle list, SInt16 index) {
  // The index alone is not enough: card and background lists both count from 0.
  return mainglobals.openfieldrec && mainglobals.openfieldspots == list && mainglobals.openfield == index;
}

void invalidateopen() {
  if (mainglobals.openfieldrec) invalspot(mainglobals.openfieldspots, mainglobals.openfield);
}

// What was dropped inserted at the offset into the open field; a move deletes the source first.
bool insertdropped(WindowRef window, const std::function<OSErr(TXHandle)>& insert, Handle list, SInt16 index,
                   bool move) {
  TXHandle rec = mainglobals.openfieldrec;
  // Without undo in the open field a move becomes a copy and the source text stays.
  if (move && TXFeatureFlag(featureUndo, -1, rec) == 0) move = false;
  if (move) {
    invalspot(list, index);
    // The action opens before the source is deleted and closes after the insertion, so that both
    // belong to one move.
    if (TXBeginAction(rec) != noErr) return false;
    weAdjustInsertPtForMove(&gInsertPosition);
  }
  if (!fieldisopen(list, index)) {
    putdownfield();
    if (putupfield(window, list, index) != 0 || !mainglobals.openfieldrec) return false;
    // The record fetched at the top belonged to the field just put down; from here on the newly
    // opened one counts.
    rec = mainglobals.openfieldrec;
    mainglobals.openfieldchanged = 1;
    SetTXRecDirtyFlag(rec, 1);
    invalspot(list, index);
  }
  // The offset dates from before the handler ran, and another field may come with a negative one.
  // Offset 40 in a text of 25 characters becomes 25, and -1 becomes 0.
  const SInt32 at = std::clamp<SInt32>(gInsertPosition, 0, TXGetTextLength(rec));
  TXSetSelection(at, at, rec);
  if (move) _TXModify(at, at, 0, kMoveAction, kModifyAll, rec);
  const OSErr err = insert(rec);
  // Closed before the error is looked at, so that a failed insertion does not leave the action
  // open.
  if (move) TXEndAction(kMoveAction, rec);
  if (err != noErr) return false;
  // Selects the new text, relying on the insertion to leave the selection's end behind it: 4
  // characters inserted at 5 give 5 to 9.
  TXSetSelection(at, (*rec)->selEnd, rec);
  updatewescrollbar(list, index, nullptr, nullptr, nullptr, rec);
  mainglobals.openfieldchanged = 1;
  SetTXRecDirtyFlag(rec, 1);
  NormalizeColorAndPen();
  return true;
}

}  // namespace

void NormalizeColorAndPen() {
  const RGBColor black{0, 0, 0}, white{65535, 65535, 65535};
  RGBForeColor(&black);
  RGBBackColor(&white);
  PenNormal();
  Pattern pattern{};
  BackPat(GetQDGlobalsWhite(&pattern));
  PenPat(GetQDGlobalsBlack(&pattern));
  TextMode(kSrcOr);
}

void weAdjustInsertPtForMove(SInt32* offset) {
  TXHandle rec = mainglobals.openfieldrec;
  if (!rec) return;
  SInt32 start = (*rec)->selStart, end = (*rec)->selEnd;
  _TXIntelligentCut(&start, &end, rec);
  const SInt32 length = TXGetTextLength(rec);
  // A whole word takes its following space along, so that no double space stays behind.
  const bool wordstart = start == 0 || isspace(TXGetChar(start - 1, rec));
  const bool inner = start < end && !isspace(TXGetChar(start, rec)) && !isspace(TXGetChar(end - 1, rec));
  // In "one two three" with "two" selected (4 to 7) the character before is a space and so is the
  // one at 7, so the end becomes 8 and "one three" remains.
  if (wordstart && inner && end < length && TXGetChar(end, rec) == ' ') ++end;
  // An offset at or before the start stays. Behind the cut it drops by the length removed: cutting
  // 4 to 8 turns 13 into 9. Inside the cut it stops at the start: 5 would give 1 and becomes 4.
  if (start < *offset) *offset = std::max<SInt32>(start, *offset - (end - start));
  if (TXFeatureFlag(featureUndo, -1, rec)) _TXModify(start, end, 0, kMoveAction, kModifyAll, rec);
  const UInt32 saved = (*rec)->flags;
  (*rec)->flags |= kMoveState;
  _TXDeleteRange(start, end, rec);
  (*rec)->flags = saved;
  TXSetSelection(start, start, rec);
  mainglobals.openfieldchanged = 1;
  SetTXRecDirtyFlag(rec, 1);
}

bool findfielddrop(WindowRef window, DragRef drag, bool movable, fielddrop* target) {
  Point where{};
  GetDragMouse(drag, &where, nullptr);
  fielddrop found;
  found.open = DragIsInOpenField(where, &found.list, &found.index, &found.rec);
  if (!found.open && !DragIsInOtherField(where, &found.list, &found.index, &found.rec)) return false;
  // A missing offset only rules out the open field; any other field is opened later and its offset
  // clamped then.
  if (!gCanAcceptItems || (found.open && gInsertPosition < 0)) return false;
  SetPort(reinterpret_cast<GrafPtr>(GetWindowPort(window)));
  NormalizeColorAndPen();
  if (movable) {
    DragAttributes attributes = 0;
    GetDragAttributes(drag, &attributes);
    SInt16 now = 0, down = 0, up = 0;
    GetDragModifiers(drag, &now, &down, &up);
    const bool option = ((UInt16(down) | UInt16(up)) & kOptionKey) != 0;
    found.move = (attributes & kDragInsideSenderWindow) && found.open && !gDragIsSpot && !option;
    if (found.open) {
      const SInt32 start = (*found.rec)->selStart, end = (*found.rec)->selEnd;
      // Both ends count as inside: with 4 to 8 selected, offsets 4 through 8 are turned away and 3
      // or 9 pass. This holds for an Option copy too, while a bare caret blocks nothing.
      if (start < end && start <= gInsertPosition && gInsertPosition <= end) return false;
    }
  }
  *target = found;
  return true;
}

Boolean completefielddrop(WindowRef window, WindowRef front, const fielddrop& target,
                          const std::function<OSErr(TXHandle)>& insert) {
  const Handle list = target.list;
  const SInt16 index = target.index;
  // Kept before the handler runs, because list and index alone could name a different object
  // afterwards.
  const UInt32 targetid = recordsof<spot>(list)[index].id;
  const dropoutcome outcome = sendmousedrop(window, list, index, gInsertPosition, false);
  // The handler may have closed the window or deleted the field.
  const bool there = dropstillthere(window, list, index, targetid);
  if (outcome == dropoutcome::refused || !there) {
    if (there) invalspot(list, index);
    invalidateopen();
    gCaretOffset = -1;
    return 0;
  }
  // The handler has opened another field or closed this one, so the offset no longer refers to the
  // open text; the drop ends as accepted with nothing inserted.
  if (target.open && mainglobals.openfield != index) {
    invalspot(list, index);
    invalidateopen();
    return 1;
  }
  if (mainglobals.openfieldrec && gCaretOffset != -1) {
    invalidateopen();
    gCaretOffset = -1;
  }
  if (outcome == dropoutcome::takenover) {
    invalspot(list, index);
    invalidateopen();
    return 1;
  }
  // The handler may have changed the window's entry, and the redraw below works from this copy.
  getwind(window, &gTargetDesk);
  NewObjectTarget told(list, index, window);
  const bool accepted = insertdropped(window, insert, list, index, target.move);
  // The window was not in front when the drop began, so its field is deactivated and shows its
  // selection as an outline.
  if (accepted && front != window && mainglobals.openfieldrec) {
    wind entry{};
    if (getwind(window, &entry) && GetWindowKind(window) != kFloatingCardWindow) {
      TXFeatureFlag(featureOutlineHilite, 1, mainglobals.openfieldrec);
      TXDeactivate(mainglobals.openfieldrec);
    }
  }
  if (mainglobals.openfieldrec) {
    TXCalText(mainglobals.openfieldrec);
    invalidateopen();
  }
  drawedit(&gTargetDesk, nullptr);
  if (accepted) told.announce();
  return accepted ? 1 : 0;
}

Boolean ReceiveTextDropInBrowseWd(WindowRef window, DragRef drag, bool rich) {
  WindowRef front = nullptr;
  // Read first, since a handler run later in the drop can change the window order.
  topwindow(&front);
  fielddrop target;
  if (!findfielddrop(window, drag, true, &target)) return 0;
  transfer text;
  if (!text.made()) return 0;
  {
    // Everything is collected before "mouseDrop" is sent, so unreadable or empty text ends the
    // drop without troubling the scripts. The record goes as soon as its parts are copied.
    TXHandle collected = collectall(drag, rich);
    if (!collected) return 0;
    const OSErr filled = text.fill(collected);
    TXDispose(collected);
    NormalizeColorAndPen();
    if (filled != noErr || text.length() == 0) return 0;
  }
  return completefielddrop(window, front, target, [&text](TXHandle rec) { return text.insert(rec); });
}

Boolean ReceiveTextDropInPointerWd(WindowRef, DragRef drag, UInt16 number, DragItemRef, Point where, bool rich) {
  const SInt16 step = SInt16(10 * (number - 1));
  // A frame 200 wide and 100 high around the drop point: for h 300, v 200 the first item gets left
  // 200, top 150, right 400, bottom 250, and the third lies 20 further right and down.
  Rect frame{SInt16(where.v - 50 + step), SInt16(where.h - 100 + step), SInt16(where.v + 50 + step),
             SInt16(where.h + 100 + step)};
  const SInt16 bar = mainglobals.scrollbarwidth;
  const LongRect dest{frame.top + 1, frame.left + 3, frame.bottom, frame.right - bar};
  const LongRect view{frame.top + 1, frame.left + 1, frame.bottom - 1, frame.right - 1 - bar};
  TextFont(mainglobals.paint.textfont);
  TextFace(Style(mainglobals.paint.textstyle));
  TextSize(mainglobals.paint.textsize);
  UInt32 features = FeatureBit(featureInhibitRedraw);
  if (rich) features |= FeatureBit(featureUseTempMem) | FeatureBit(featureInhibitRecal);
  TXHandle rec = nullptr;
  if (TXNew(&dest, &view, features, &rec) != noErr || !rec) return 0;
  if (collectitem(drag, number, rec, rich) != noErr) {
    TXDispose(rec);
    return 0;
  }
  if (rich) TXFeatureFlag(featureInhibitRecal, 0, rec);
  // newField disposes of the record whether it succeeds or not, so it must not be touched after
  // this call.
  return newField(&gTargetDesk, rec) == 0 ? 1 : 0;
}

short newField(wind* entry, TXHandle rec) {
  const LongRect view = (*rec)->viewRect;
  // Undoes the insets of ReceiveTextDropInPointerWd, giving back the frame with the scroll bar
  // inside; the negative inset then widens it by the pen on every side.
  Rect r{SInt16(view.top - 1), SInt16(view.left - 1), SInt16(view.bottom + 1),
         SInt16(view.right + 1 + mainglobals.scrollbarwidth)};
  InsetRect(&r, SInt16(-mainglobals.paint.penwidth), SInt16(-mainglobals.paint.penheight));
  Handle list = entry->editingbackground ? entry->backspots : entry->cardspots;
  spot s{};
  defaultspot(s);
  s.flags |= kAllowObjects;
  s.type = kStyleScrolling;
  s.spotclass = classfield;
  s.id = uniqueid(list, 0);
  s.rect = r;
  const OSErr packed = wenewpacktext(&s, rec);
  TXDispose(rec);
  if (packed != noErr) return packed;
  // The appended copy takes over s.data. When appending fails nothing else holds that handle, so
  // it is released here.
  if (PtrAndHand(&s, list, sizeof(spot)) != noErr) {
    DisposeHandle(s.data);
    return memFullErr;
  }
  checkerr(changevir(entry->project, entry->editingbackground ? entry->backstoreid : entry->cardstoreid));
  Str255 message{};
  CopyCStringToPascal("newField", message);
  spotsend(kLockOrdinary, list, SInt16(countof<spot>(list) - 1), message, entry->window);
  return 0;
}
