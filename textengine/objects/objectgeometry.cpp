// Frames of embedded objects and the undoable changes of their size and baseline.
#include "textengine/objects/objectgeometry.h"

#include "textengine/editing/txinline.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "textengine/editing/txupdate.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/txarrays.h"
#include "textengine/txrecord.h"

namespace {

// Works out where an object stands in its text and changes its size and baseline as an undoable
// edit. The three setters differ only in which values they replace; each hands a full size and
// baseline to one shared routine, which refuses read-only records, skips changes that alter
// nothing, records the edit and redraws the object's byte.
OSErr place(TXObjectHandle object, Point size, SInt16 baseline) {
  TXHandle rec = (**object).owner;
  if ((*rec)->features & (1u << featureReadOnly)) return kTXErrReadOnly;
  const Point old = (**object).size;
  if (old.v == size.v && old.h == size.h && (**object).baseline == baseline) return noErr;
  TXStopInlineSession(rec);
  // Read after the inline session has ended, so the offset fits the text as that leaves it.
  const SInt32 offset = (**object).offset;
  // Must run while the descriptor still holds the old size and baseline, which undo has to bring
  // back.
  _TXModify(offset, offset + 1, 1, actionKindObjectPlacement, actionSavesObjectPlacement, rec);
  (**object).size = size;
  (**object).baseline = baseline;
  return _TXRedraw(offset, offset + 1, rec);
}

}  // namespace

OSErr TXGetObjectFrame(TXObjectHandle object, LongRect* frame) {
  if (!object) return nilHandleErr;
  TXHandle rec = (**object).owner;
  const SInt32 offset = (**object).offset;
  TXRunInfo run;
  _TXGetExtRunInfo(offset, &run, rec);
  // The stored offset is trusted only if the run there names this very object.
  if (run.runStyle.tsObject != object) return kTXErrNoObject;
  LongPoint p{};
  TXGetPoint(offset, 1, &p, nullptr, rec);
  const TXLineEntry& line = TXLines(rec)[TXOffsetToLine(offset, rec)];
  // The ascent field also carries a paragraph-start flag, which must be masked off before any
  // arithmetic.
  const SInt32 ascent = line.lineAscent & ~kTXParagraphStartBit;
  // With the line top at 100, ascent 20, shift 3 and object baseline 4, the bottom is 113; a
  // height of 32 puts the top at 81.
  frame->bottom = p.v + ascent - run.runStyle.tsBaselineShift - (**object).baseline;
  frame->top = frame->bottom - (**object).size.v;
  frame->left = p.h;
  frame->right = p.h + (**object).size.h;
  return noErr;
}

OSErr TXSetObjectSize(TXObjectHandle object, Point size) {
  if (!object) return nilHandleErr;
  return place(object, size, (**object).baseline);
}

OSErr TXSetObjectBaseline(TXObjectHandle object, SInt16 baseline) {
  if (!object) return nilHandleErr;
  return place(object, (**object).size, baseline);
}

OSErr TXSetObjectPlacement(TXObjectHandle object, const TXObjectPlacement* placement) {
  if (!object || !placement) return nilHandleErr;
  // Point takes the vertical value first, hence height before width.
  return place(object, Point{placement->height, placement->width}, placement->baseline);
}
