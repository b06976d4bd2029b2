// Drags arriving at a text record: tracking over it and dropping into it.
#include "textengine/editing/txdragreceive.h"

#include "exchange/drag/dragstate.h"
#include "platform/core/draw/region.h"
#include "platform/gui/caretstyle.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windowports.h"
#include "textengine/editing/txdrag.h"
#include "textengine/editing/txdrop.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txinline.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txruns.h"

namespace {

// Follows a drag over a text record and drops its items into the text. TXTrackDrag decides on the
// enter message whether the record takes the drag and keeps the answer in flagDragAcceptable,
// which the in-window messages then read instead of asking again. While the drag stays in the
// window, the record's clickTime times the wait before auto-scrolling and dragCaretOffset
// remembers the caret on screen. TXReceiveDrag takes that caret away first, then receive finds the
// drop offset, inserts the items, deletes the source of a move and redraws once at the end.
constexpr UInt32 kAutoScrollWait = 10;  // ticks outside the view before scrolling toward the mouse
constexpr UInt16 kDragActionParts = 0xF;  // text, styles, objects and rulers

// The port of the record current while the object lives.
class RecordPort {
 public:
  // Must be built before localmouse or any caret drawing, because GlobalToLocal converts for
  // whichever port is current.
  explicit RecordPort(TXHandle rec) {
    GetPort(&saved_);
    SetPort((*rec)->port);
  }
  ~RecordPort() { SetPort(saved_); }
  // A copy would restore the saved port a second time, so copying is ruled out.
  RecordPort(const RecordPort&) = delete;
  RecordPort& operator=(const RecordPort&) = delete;

 private:
  GrafPtr saved_ = nullptr;
};

// The drag's mouse in the port's coordinates (the port current).
OSErr localmouse(DragRef drag, Point* mouse) {
  if (const OSErr err = GetDragMouse(drag, mouse, nullptr); err != noErr) return err;
  GlobalToLocal(mouse);
  return noErr;
}

bool inselection(SInt32 offset, TXHandle rec) { return offset >= (*rec)->selStart && offset <= (*rec)->selEnd; }

// Option held at the mouse-down counts even if released since. The second state looked at is the
// present one while tracking and the one at mouse-up for the drop.
bool optiondown(DragRef drag, bool atMouseUp) {
  SInt16 now = 0, down = 0, up = 0;
  GetDragModifiers(drag, &now, &down, &up);
  return ((down | (atMouseUp ? up : now)) & optionKey) != 0;
}

// The flag makes this a no-op unless showhilite ran before, so the hook's hide calls stay paired
// with its show calls.
void hidehilite(DragRef drag, TXHandle rec) {
  if (!((*rec)->flags & flagDragHilited)) return;
  if ((*rec)->hiliteDropAreaHook) (*rec)->hiliteDropAreaHook(drag, false, rec);
  (*rec)->flags &= ~UInt32(flagDragHilited);
}

void showhilite(DragRef drag, TXHandle rec) {
  if ((*rec)->hiliteDropAreaHook) (*rec)->hiliteDropAreaHook(drag, true, rec);
  (*rec)->flags |= flagDragHilited;
}

// Outside the view: the hilite and drag caret go, and after a short wait the click loop scrolls
// toward the mouse.
void trackoutside(DragRef drag, TXHandle rec) {
  // A clickTime of 0 means the wait has not begun. With the first call outside at tick 500, a call
  // at 510 still waits (10 is not more than 10) and one at 511 runs the click loop; the time is
  // not reset here, so later calls go on scrolling.
  hidehilite(drag, rec);
  _TXUpdateDragCaret(-1, rec);
  TXRec& r = **rec;
  const UInt32 now = _txCaretTicks();
  if (r.clickTime == 0)
    r.clickTime = now;
  else if (now - r.clickTime > kAutoScrollWait && r.clickLoop)
    r.clickLoop(rec);
  SetThemeCursor(kThemeArrowCursor);
}

void trackinside(DragRef drag, DragAttributes attributes, Point mouse, TXHandle rec) {
  // The drop area is not hilited until the drag has left the window it started in, so a short drag
  // within one window shows no hilite.
  if (!((*rec)->flags & flagDragHilited) && (attributes & kDragHasLeftSenderWindow)) showhilite(drag, rec);
  if ((*rec)->flags & flagCaretVisible) _TXBlinkCaret(rec);
  const LongPoint point{mouse.v, mouse.h};
  SInt8 edge = 0;
  SInt32 caret = TXGetOffset(&point, &edge, rec);
  if (_TXIsEngineOriginatedDrag(drag, rec)) {
    // Both ends count as inside: with 5 to 9 selected, offsets 5 and 9 hide the caret too,
    // matching the places where receive refuses the drop.
    if (inselection(caret, rec))
      caret = -1;
    else
      SetThemeCursor(optiondown(drag, false) ? kThemeCopyArrowCursor : kThemeArrowCursor);
  } else {
    // Text from elsewhere is never removed from its source here, so the cursor promises a copy
    // whatever the modifiers.
    SetThemeCursor(kThemeCopyArrowCursor);
  }
  _TXUpdateDragCaret(caret, rec);
  (*rec)->clickTime = 0;
}

OSErr trackinwindow(DragRef drag, TXHandle rec) {
  if (!((*rec)->flags & flagDragAcceptable)) return noErr;
  const RecordPort port(rec);
  DragAttributes attributes = 0;
  if (const OSErr err = GetDragAttributes(drag, &attributes); err != noErr) return err;
  Point mouse{};
  if (const OSErr err = localmouse(drag, &mouse); err != noErr) return err;
  if (PtInRgn(mouse, (*rec)->viewRgn))
    trackinside(drag, attributes, mouse, rec);
  else
    trackoutside(drag, rec);
  return noErr;
}

// A drop of the record's own selection elsewhere in it, which deletes the source afterwards.
struct Move {
  bool moving = false;
  SInt32 sourceStart = 0, sourceEnd = 0;
  // Text length before the insertion; deletesource gets the growth from it, added word spaces
  // included.
  SInt32 lengthBefore = 0;
  // True when the insertion lies ahead of the source and so pushes it along.
  bool dropBefore = false;
};

// The items inserted one after the other from the drop offset; the new selection covers them,
// without the word spaces intelligent paste adds around them.
struct Insertion {
  // Where the next item goes; it moves past each item and its added space.
  SInt32 offset;
  SInt32 selStart;
  SInt32 selEnd;
};

OSErr insertitem(DragRef drag, DragItemRef item, bool first, Insertion* at, TXHandle rec) {
  // Undo is switched off while the item goes in because receive has already recorded the drop, and
  // TXPut would call _TXModify again. The saved features come back on failure too.
  const UInt32 features = (*rec)->features;
  (*rec)->features = (features | FeatureBit(featureInhibitRecal)) & ~FeatureBit(featureUndo);
  const SInt32 before = (*rec)->textLength;
  OSErr err = _TXReceiveDragItem(drag, item, at->offset, rec);
  // Measured rather than taken from the item, since converted Unicode can differ in length from
  // its source, and a failed item may still have put text in.
  SInt32 grown = (*rec)->textLength - before;
  at->selEnd += grown;
  if (err == noErr && (features & FeatureBit(featureIntelligentCutPaste))) {
    const SInt16 side = _TXIntelligentPaste(at->offset, at->offset + grown, rec);
    const char space = ' ';
    // A 5-character item dropped at 10 with a space before it ends with selStart 11, selEnd 16 and
    // the next offset 16, so the space stays outside the selection.
    if (side < 0 && (err = _TXInsertText(at->offset, &space, 1, rec)) == noErr) {
      ++at->selEnd;
      if (first) ++at->selStart;
      ++grown;
    } else if (side > 0 && (err = _TXInsertText(at->selEnd, &space, 1, rec)) == noErr) {
      ++grown;
    }
  }
  (*rec)->features = features;
  at->offset += grown;
  // receive opened the action with a new length of 0; this grows it by what really came in.
  _TXAdjustUndoRange(grown, rec);
  return err;
}

OSErr insertitems(DragRef drag, Insertion* at, TXHandle rec) {
  UInt16 items = 0;
  if (const OSErr err = CountDragItems(drag, &items); err != noErr) return err;
  for (UInt16 i = 1; i <= items; ++i) {
    DragItemRef item = 0;
    if (const OSErr err = GetDragItemReferenceNumber(drag, i, &item); err != noErr) return err;
    if (const OSErr err = insertitem(drag, item, i == 1, at, rec); err != noErr) return err;
  }
  return noErr;
}

// Deletes the moved source (widened by intelligent cut) and keeps the new selection on the
// dropped text.
OSErr deletesource(Move* move, Insertion* at, TXHandle rec) {
  // With 10 to 15 dragged to offset 3 and 5 characters inserted, the source now lies at 15 to 20
  // and must be deleted there.
  if (move->dropBefore) {
    const SInt32 growth = (*rec)->textLength - move->lengthBefore;
    move->sourceStart += growth;
    move->sourceEnd += growth;
  }
  // Widening comes before _TXModify so that the action covers exactly the range deleted.
  _TXIntelligentCut(&move->sourceStart, &move->sourceEnd, rec);
  _TXModify(move->sourceStart, move->sourceEnd, 0, actionKindDrag, kDragActionParts, rec);
  if (const OSErr err = _TXDeleteRange(move->sourceStart, move->sourceEnd, rec); err != noErr) return err;
  // Text dropped behind the source slides back: source 2 to 7, dropped text at 12 to 17, selection
  // afterwards 7 to 12.
  if (!move->dropBefore) {
    const SInt32 deleted = move->sourceEnd - move->sourceStart;
    at->selStart -= deleted;
    at->selEnd -= deleted;
  }
  return noErr;
}

OSErr redrawdrop(const Move& move, const Insertion& at, TXHandle rec) {
  // A move changes two places, so the redrawn range runs from the earlier one to the end of the
  // later one.
  if (!move.moving) return _TXRedraw(at.selStart, at.selEnd, rec);
  if (at.selStart > move.sourceStart) return _TXRedraw(move.sourceStart, at.selEnd, rec);
  return _TXRedraw(at.selStart, move.sourceEnd, rec);
}

OSErr receive(DragRef drag, UInt32 modCount, TXHandle rec) {
  if (!TXCanAcceptDrag(drag, rec)) return badDragFlavorErr;
  Point mouse{};
  if (const OSErr err = localmouse(drag, &mouse); err != noErr) return err;
  if (!PtInRgn(mouse, (*rec)->viewRgn)) return dragNotAcceptedErr;
  const LongPoint point{mouse.v, mouse.h};
  SInt8 edge = 0;
  const SInt32 dropOffset = TXGetOffset(&point, &edge, rec);

  Move move;
  if (_TXIsEngineOriginatedDrag(drag, rec)) {
    if (inselection(dropOffset, rec)) return dragNotAcceptedErr;
    // The source range and length are noted before the insertion changes them.
    move = Move{!optiondown(drag, true), (*rec)->selStart, (*rec)->selEnd, (*rec)->textLength,
                dropOffset <= (*rec)->selStart};
  }
  (*rec)->flags &= ~UInt32(flagNullStyleValid);
  _TXHiliteRange((*rec)->selStart, (*rec)->selEnd, rec);

  // A move records an insertion and a deletion; the begin and end calls group them into one
  // undoable action.
  const bool compound = move.moving && featureOn(rec, featureUndo);
  if (compound)
    if (const OSErr err = TXBeginAction(rec); err != noErr) return err;
  _TXModify(dropOffset, dropOffset, 0, actionKindDrag, kDragActionParts, rec);

  // An item that fails keeps the items before it in the text, drawn and selected, and the
  // compound action closed; the source of a move then stays.
  Insertion at{dropOffset, dropOffset, dropOffset};
  OSErr err = insertitems(drag, &at, rec);
  if (err == noErr && move.moving) err = deletesource(&move, &at, rec);
  if (err != noErr) move.moving = false;

  TXRec& r = **rec;
  r.selStart = at.selStart;
  r.selEnd = at.selEnd;
  r.clickCount = 0;
  // Set from the count before the drop, whatever the nested edits did to it: from 7, a copy gives
  // 8 and a move 9.
  r.modCount = modCount + (move.moving ? 2 : 1);
  const OSErr drawn = redrawdrop(move, at, rec);
  if (compound) TXEndAction(actionKindDrag, rec);
  return err != noErr ? err : drawn;
}

}  // namespace

OSErr TXTrackDrag(DragTrackingMessage message, DragRef drag, TXHandle rec) {
  dragg.dragtrackmessage = message;
  switch (message) {
    case kDragTrackingEnterWindow:
      if (TXCanAcceptDrag(drag, rec))
        (*rec)->flags |= flagDragAcceptable;
      else
        (*rec)->flags &= ~UInt32(flagDragAcceptable);
      (*rec)->clickTime = 0;
      return noErr;
    case kDragTrackingInWindow:
      return trackinwindow(drag, rec);
    case kDragTrackingLeaveWindow: {
      const RecordPort port(rec);
      // No test of flagDragAcceptable is needed: both calls do nothing when no hilite or caret is
      // showing.
      hidehilite(drag, rec);
      _TXUpdateDragCaret(-1, rec);
      SetThemeCursor(kThemeArrowCursor);
      return noErr;
    }
    default:
      return noErr;
  }
}

OSErr TXReceiveDrag(DragRef drag, TXHandle rec) {
  const RecordPort port(rec);
  TXStopInlineSession(rec);
  const UInt32 modCount = (*rec)->modCount;
  // The drag caret must go while its offset still matches the text.
  _TXUpdateDragCaret(-1, rec);
  return receive(drag, modCount, rec);
}

void _TXUpdateDragCaret(SInt32 offset, TXHandle rec) {
  TXRec& r = **rec;
  const UInt32 now = _txCaretTicks();
  if (offset == r.dragCaretOffset) {
    // The same drawing call shows and erases the caret, so flagDragCaretShown has to be flipped
    // with it.
    if (offset != -1 && now - r.caretTime > GetCaretTime()) {
      _TXDrawCaret(offset, 1, false, rec);
      (**rec).caretTime = now;
      (**rec).flags ^= flagDragCaretShown;
    }
    return;
  }
  // An old caret in the hidden half of its blink must not be drawn again, or it would appear and
  // stay behind.
  if (r.flags & flagDragCaretShown) _TXDrawCaret(r.dragCaretOffset, 1, false, rec);
  if (offset != -1) {
    _TXDrawCaret(offset, 1, false, rec);
    (**rec).caretTime = now;
    (**rec).flags |= flagDragCaretShown;
  } else {
    (**rec).flags &= ~UInt32(flagDragCaretShown);
  }
  (**rec).dragCaretOffset = offset;
}
