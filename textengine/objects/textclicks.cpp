// Clicks in text records: the anchor a mouse-down chooses and the tracking loop that moves the
// selection's other end while the button is held.
#include "textengine/objects/textclicks.h"

#include "platform/core/draw/region.h"
#include "platform/gui/events.h"
#include "render/economyflush.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txinline.h"
#include "textengine/editing/txselection.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/objects/objectgeometry.h"
#include "textengine/txarrays.h"
#include "textengine/editing/txdrag.h"
#include "textengine/txgeometry.h"
#include "textengine/txhooks.h"
#include "textengine/txrecord.h"
#include "values/fieldrecords.h"

namespace {

constexpr OSType kLinkObject = fourcc("Link");
// Added to the modifiers handed to an object: a multi-click, a press that selects the object.
constexpr UInt16 kObjectMultiClick = 1, kObjectSelectedByClick = 2;

struct Hit {
  SInt32 offset;
  SInt8 edge;
};

// The offset and edge under the point. A point in the indentation of an automatically indented
// line counts as on its first character, so a click left of a wrapped line lands in that line.
Hit hitAt(Point point, TXHandle rec) {
  LongPoint where{point.v, point.h};
  Hit hit{};
  hit.offset = TXGetOffset(&where, &hit.edge, rec);
  if (!TXGetAutoIndentFlag(rec)) return hit;
  const SInt32 indentSize = GetAutoIndentSize(rec);
  if (indentSize == 0) return hit;
  const SInt32 level = TXLines(rec)[TXOffsetToLine(hit.offset, rec)].lineIndentLevel;
  const SInt32 indentEnd = (*rec)->destRect.left + indentSize * level * GetAutoIndentSpaceWidth(rec);
  if (where.h >= indentEnd) return hit;
  where.h = indentEnd + 1;
  hit.offset = TXGetOffset(&where, &hit.edge, rec);
  return hit;
}

Boolean inSelection(Hit hit, TXHandle rec) {
  return _TXOffsetInRange(hit.offset, hit.edge, (*rec)->selStart, (*rec)->selEnd);
}

// The selected object when a click in it goes to its handler (links never take one).
TXObjectHandle clickableSelectedObject(Hit hit, TXHandle rec) {
  TXObjectHandle object = nullptr;
  if (TXGetSelectedObject(&object, rec) != noErr || TXGetObjectType(object) == kLinkObject) return nullptr;
  return inSelection(hit, rec) ? object : nullptr;
}

void unitAround(SInt32 offset, SInt8 edge, SInt32* start, SInt32* end, TXHandle rec) {
  if ((*rec)->clickCount == 1)
    TXFindWord(offset, edge, start, end, rec);
  else
    TXFindParagraph(offset, edge, start, end, rec);
}

// A first click whose tracking now covers exactly one object, with the mouse on it: offered to
// the object's handler; true when the handler took it.
Boolean objectTookClick(Point mouse, Hit hit, SInt32 anchor, SInt32 activeEnd, UInt16 modifiers, UInt32 clickTime,
                        TXHandle rec) {
  const SInt32 first = hit.edge == 0 ? anchor - 1 : anchor;
  const SInt32 last = hit.edge == -1 ? activeEnd + 1 : activeEnd;
  if (first < 0 || last > (*rec)->textLength || last - first != 1) return false;
  TXObjectHandle object = nullptr;
  if (TXGetObjectAtOffset(first, &object, rec) != noErr) return false;
  LongRect frame{};
  if (TXGetObjectFrame(object, &frame) != noErr) return false;
  Rect box{};
  TXLongRectToRect(&frame, &box);
  if (!PtInRect(mouse, &box)) return false;
  const UInt16 flags = activeEnd == anchor + 1 ? kObjectSelectedByClick : 0;
  return _TXClickObject(mouse, UInt16(modifiers | flags), clickTime, object);
}

// Follows the mouse from the press until the button goes up, the click loop says stop or an
// object takes the click. The point read at the release counts too, so the selection ends where
// the button went up.
void trackSelection(Point hitPoint, SInt32 anchor, bool objectClicks, UInt16 modifiers, UInt32 clickTime,
                    TXHandle rec) {
  Point mouse = _txTrackedMouse = hitPoint;
  for (Boolean down = true;; down = _TXTrackMouse(&mouse)) {
    const Hit hit = hitAt(mouse, rec);
    SInt32 start = anchor, end = hit.offset + (hit.edge == 2 ? 1 : 0);
    if ((*rec)->clickCount == 0) {
      if (objectClicks && objectTookClick(mouse, hit, anchor, end, modifiers, clickTime, rec)) {
        (*rec)->clickOffset = -1;
        return;
      }
    } else {
      SInt32 unitStart = 0, unitEnd = 0;
      unitAround(hit.offset, hit.edge, &unitStart, &unitEnd, rec);
      if (hit.offset > (*rec)->anchorStart) {
        start = (*rec)->anchorStart;
        end = unitEnd;
      } else {
        start = unitStart;
        end = (*rec)->anchorEnd;
      }
    }
    TXSetSelection(start, end, rec);
    EconomyFlush((*rec)->port, nullptr);
    if (!down) return;
    if ((*rec)->clickLoop && !(*rec)->clickLoop(rec)) return;
  }
}

}  // namespace

void TXClick(Point hitPoint, UInt16 modifiers, UInt32 clickTime, TXHandle rec) {
  TXStopInlineSession(rec);
  if ((*rec)->flags & flagCaretVisible) _TXBlinkCaret(rec);
  const Hit hit = hitAt(hitPoint, rec);
  const bool multiClick = clickTime < (*rec)->clickTime + GetDblTime() && hit.offset == (*rec)->clickOffset;
  if (TXObjectHandle object = clickableSelectedObject(hit, rec)) {
    const UInt16 objectModifiers = UInt16(modifiers + (multiClick ? kObjectMultiClick : 0));
    if (_TXClickObject(hitPoint, objectModifiers, clickTime, object)) return;
  }
  (*rec)->clickTime = clickTime;
  (*rec)->clickOffset = hit.offset;
  (*rec)->clickEdge = hit.edge;

  SInt32 anchor = hit.offset;
  const bool shift = (modifiers & kTXShiftKey) != 0;
  if (shift) {
    // The click count stays, so after a double click the selection grows by whole words.
    anchor = ((*rec)->flags & flagAnchorAtEnd) ? (*rec)->selEnd : (*rec)->selStart;
  } else if (!multiClick) {
    if (((*rec)->features & FeatureBit(featureDragAndDrop)) && inSelection(hit, rec) &&
        _TXDrag(hitPoint, modifiers, clickTime, rec) != kTXMouseDidNotMove)
      return;
    (*rec)->clickCount = 0;
  } else {
    ++(*rec)->clickCount;
    unitAround(hit.offset, hit.edge, &(*rec)->anchorStart, &(*rec)->anchorEnd, rec);
  }

  (*rec)->flags |= flagTracking;
  trackSelection(hitPoint, anchor, !shift && (*rec)->clickCount == 0, modifiers, clickTime, rec);
  (*rec)->flags &= ~flagTracking;
  if ((*rec)->selStart == (*rec)->selEnd && !((*rec)->flags & flagCaretVisible)) _TXBlinkCaret(rec);
}

UInt16 TXGetClickCount(TXHandle rec) { return (*rec)->clickCount; }
