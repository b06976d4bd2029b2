// Undo actions of text records: recording, the lists, performing and the undo info.
#include "textengine/editing/txundo.h"

#include "platform/core/memory.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txinline.h"
#include "textengine/editing/txupdate.h"
#include "textengine/formats/objectsoup.h"
#include "textengine/objects/objecthandlers.h"
#include "textengine/formats/privatescraps.h"
#include "textengine/txarrays.h"
#include "textengine/txmemory.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <algorithm>
#include <cstring>

namespace {

// Returns a reference into the record's own block, so assigning to it changes the list. Both lists
// run from newest to oldest through nextAction.
TXActionHandle& listHead(TXHandle rec, bool redo) {
  return reinterpret_cast<TXActionHandle&>(redo ? (*rec)->hRedoStack : (*rec)->hUndoStack);
}

// Valid only for an action with actionIsCompound; in others savedText holds text or an object.
TXActionHandle subActions(TXActionHandle compound) {
  return reinterpret_cast<TXActionHandle>((**compound).savedText);
}

// A compound action counts as open from its creation until a final kind overwrites actionKindOpen.
bool isOpenCompound(TXActionHandle action) { return action && (**action).actionKind == actionKindOpen; }

OSErr newHandle(Size size, TXHandle rec, Handle* out) {
  const UInt16 options = featureOn(rec, featureUseTempMem) ? kTXAllocTempFirst : 0;
  return _TXAllocate(size, options, out);
}

// Copies what the edit is about to overwrite, so it has to run while the old contents are still in
// the text. Handles given to a builder are stored in the action first, so that _TXDisposeAction
// frees them if the builder fails.
OSErr saveParts(TXActionHandle action, SInt32 start, SInt32 end, UInt16 flags, TXHandle rec) {
  if (flags & actionSavesText) {
    Handle text = nullptr;
    if (OSErr err = newHandle(end - start, rec, &text)) return err;
    std::memcpy(*text, TXTextPtr(rec) + start, size_t(end - start));
    (**action).savedText = text;
  }
  if (flags & actionSavesStyles) {
    Handle styles = nullptr;
    if (OSErr err = newHandle(0, rec, &styles)) return err;
    (**action).savedStyles = styles;
    if (OSErr err = _TXBuildPrivateStyleScrap(start, end, styles, rec)) return err;
  }
  if (flags & actionSavesObjects) {
    Handle soup = nullptr;
    if (OSErr err = newHandle(0, rec, &soup)) return err;
    (**action).savedObjects = soup;
    if (OSErr err = _TXBuildSoup(start, end, soup, kTXDestObjectStream, rec)) return err;
  }
  if (flags & actionSavesRulers) {
    Handle rulers = nullptr;
    if (OSErr err = newHandle(0, rec, &rulers)) return err;
    (**action).savedRulers = rulers;
    // The range reaches one character further, so an empty one still covers something: 5 to 5
    // saves 5 to 6 unless the text ends at 5. restore widens its range in the same way.
    if (OSErr err = _TXBuildPrivateRulerScrap(start, std::min(end + 1, (*rec)->textLength), rulers, rec)) return err;
  }
  // Placement reuses the handle fields for other things, so this flag cannot be combined with the
  // text, style or object flags.
  if (flags & actionSavesObjectPlacement) {
    TXRunInfo run;
    _TXGetExtRunInfo(start, &run, rec);
    TXObjectHandle object = run.runStyle.tsObject;
    if (!object) return kTXErrNoObject;
    Handle size = nullptr, baseline = nullptr;
    if (OSErr err = newHandle(sizeof(Point), rec, &size)) return err;
    (**action).savedStyles = size;
    if (OSErr err = newHandle(sizeof(SInt16), rec, &baseline)) return err;
    (**action).savedObjects = baseline;
    // The object is read only after both allocations, as allocating can move blocks.
    std::memcpy(*size, &(**object).size, sizeof(Point));
    std::memcpy(*baseline, &(**object).baseline, sizeof(SInt16));
    (**action).savedText = reinterpret_cast<Handle>(object);
  }
  return noErr;
}

// Counts the action's own block plus its saved handles, and for a compound action its sub-actions
// recursively. An action with only 100 bytes of text counts sizeof(TXAction) + 100.
Size savedBytes(TXActionHandle action) {
  const TXAction& a = **action;
  Size bytes = sizeof(TXAction);
  if (a.actionFlags & actionIsCompound) {
    for (TXActionHandle sub = subActions(action); sub; sub = (**sub).nextAction) bytes += savedBytes(sub);
    return bytes;
  }
  // Here savedText is the live object, not saved data, so its size must not be counted.
  if (a.actionFlags & actionSavesObjectPlacement) return bytes;
  for (Handle h : {a.savedText, a.savedStyles, a.savedObjects, a.savedRulers})
    if (h) bytes += GetHandleSize(h);
  return bytes;
}

// Drops the oldest undo actions past the count and size limits, from the tally rather than a walk
// of the list, so that no push costs in proportion to the list.
void trimUndoList(TXHandle rec) {
  // The newest action is measured afresh because it can still grow while it is an open compound;
  // settledBytes covers only the older ones.
  const Size newest = savedBytes(listHead(rec, false));
  for (;;) {
    TXUndoTally& tally = (*rec)->undoTally;
    // The newest action is kept however large it is, because the data limit applies only from two
    // actions up.
    const bool overData = tally.count > 1 && tally.settledBytes + newest > kTXUndoDataLimit;
    if (tally.count <= kTXUndoActionLimit && !overData) return;
    TXActionHandle oldest = reinterpret_cast<TXActionHandle>(tally.oldest);
    // Getting here means at least two actions are listed, so the oldest has a newer neighbor to
    // become the new end.
    TXActionHandle newer = (**oldest).newerAction;
    (**newer).nextAction = nullptr;
    tally.oldest = reinterpret_cast<Handle>(newer);
    --tally.count;
    // The size has to be taken before the action and its handles are disposed of.
    tally.settledBytes -= savedBytes(oldest);
    _TXDisposeAction(oldest);
  }
}

// Takes the newest action off a list.
TXActionHandle popNewest(TXHandle rec, bool redo) {
  // The list must not be empty: the head is dereferenced unchecked, and TXUndo and TXRedo test for
  // it first. The caller then owns the action.
  TXActionHandle& head = listHead(rec, redo);
  TXActionHandle action = head;
  head = (**action).nextAction;
  (**action).nextAction = nullptr;
  if (head) (**head).newerAction = nullptr;
  if (!redo) {
    TXUndoTally& tally = (*rec)->undoTally;
    --tally.count;
    if (head) {
      // The new head is now the newest action, whose bytes settledBytes leaves out, so they come
      // off again.
      tally.settledBytes -= savedBytes(head);
    } else {
      tally = TXUndoTally{};
    }
  }
  return action;
}

// The head and tally are cleared before anything is freed, so the record never points at a
// disposed action.
void disposeList(TXHandle rec, bool redo) {
  TXActionHandle& head = listHead(rec, redo);
  TXActionHandle action = head;
  head = nullptr;
  if (!redo) (*rec)->undoTally = TXUndoTally{};
  while (action) action = _TXDisposeAction(action);
}

// Puts the saved parts back. Text goes first, because the styles, objects and rulers are applied
// to offsets of the restored text. If 3 characters replaced 5 at offset 10, it deletes 10 to 13,
// inserts the 5 and styles 10 to 15.
OSErr restore(const TXAction& a, TXHandle rec) {
  const SInt32 start = a.rangeStart;
  if (a.actionFlags & actionSavesText) {
    if (OSErr err = _TXDeleteRange(start, start + a.newLength, rec)) return err;
    // The insertion gets a bare pointer into the block, which must not move while the text grows.
    HLock(a.savedText);
    const OSErr err = _TXInsertText(start, *a.savedText, SInt32(GetHandleSize(a.savedText)), rec);
    HUnlock(a.savedText);
    if (err) return err;
  }
  const SInt32 end = std::min(start + a.savedLength, (*rec)->textLength);
  if (a.actionFlags & actionSavesStyles)
    if (OSErr err = _TXApplyPrivateStyleScrap(start, end, a.savedStyles, rec)) return err;
  if (a.actionFlags & actionSavesObjects)
    if (OSErr err = _TXApplySoup(start, a.savedObjects, rec)) return err;
  if (a.actionFlags & actionSavesObjectPlacement) {
    TXObjectHandle object = reinterpret_cast<TXObjectHandle>(a.savedText);
    TXRunInfo run;
    _TXGetExtRunInfo(start, &run, rec);
    // The saved object is compared with the one now in the text before it is dereferenced, so an
    // object that has left this place is not touched.
    if (run.runStyle.tsObject != object || (**object).owner != rec || (**object).offset != start)
      return kTXErrNoObject;
    std::memcpy(&(**object).size, *a.savedStyles, sizeof(Point));
    std::memcpy(&(**object).baseline, *a.savedObjects, sizeof(SInt16));
  }
  if (a.actionFlags & actionSavesRulers)
    if (OSErr err = _TXApplyPrivateRulerScrap(start, std::min(end + 1, (*rec)->textLength), a.savedRulers, rec))
      return err;
  return noErr;
}

}  // namespace

// Call it before the edit: start to end is the text about to be replaced and newLength the length
// of what will replace it. The modification counts even when undo is off.
void _TXModify(SInt32 start, SInt32 end, SInt32 newLength, SInt16 kind, UInt16 flags, TXHandle rec) {
  ++(*rec)->modCount;
  if (!featureOn(rec, featureUndo)) return;
  // A new edit changes the text that the redo actions were recorded against, so they are dropped.
  disposeList(rec, true);
  // Single undo keeps one action only, but inside an open compound the earlier sub-actions must
  // stay.
  if (!featureOn(rec, featureMultipleUndo) && !((*rec)->flags & flagActionOpen)) disposeList(rec, false);
  TXActionHandle action = nullptr;
  if (_TXNewAction(start, end, newLength, kind, flags, rec, &action) == noErr) _TXPushAction(action);
}

OSErr _TXNewAction(SInt32 start, SInt32 end, SInt32 newLength, SInt16 kind, UInt16 flags, TXHandle rec,
                   TXActionHandle* out) {
  *out = nullptr;
  Handle block = nullptr;
  if (OSErr err = newHandle(sizeof(TXAction), rec, &block)) return err;
  // Zeroed links and handles let _TXDisposeAction take an action that was only partly filled.
  std::memset(*block, 0, sizeof(TXAction));
  TXActionHandle action = reinterpret_cast<TXActionHandle>(block);
  TXAction& a = **action;
  a.actionKind = kind;
  a.actionFlags = flags;
  a.ownerRecord = rec;
  a.rangeStart = start;
  a.savedLength = end - start;
  a.newLength = newLength;
  // The selection from before the edit, which _TXDoAction brings back after restoring the text.
  a.savedSelStart = (*rec)->selStart;
  a.savedSelEnd = (*rec)->selEnd;
  // A compound action saves nothing itself; its savedText must stay null as an empty list of
  // sub-actions.
  if (!(flags & actionIsCompound)) {
    if (OSErr err = saveParts(action, start, end, flags, rec)) {
      _TXDisposeAction(action);
      return err;
    }
  }
  *out = action;
  return noErr;
}

// Puts the action at the head of the list its redo flag selects, and that list then owns it. While
// the head is an open compound, the action becomes its newest sub-action instead and the tally
// stays as it is.
void _TXPushAction(TXActionHandle action) {
  TXHandle rec = (**action).ownerRecord;
  const bool redo = (**action).actionFlags & actionIsRedo;
  TXActionHandle& head = listHead(rec, redo);
  if (isOpenCompound(head)) {
    (**action).nextAction = subActions(head);
    (**head).savedText = reinterpret_cast<Handle>(action);
    return;
  }
  TXActionHandle older = head;
  (**action).nextAction = older;
  if (older) (**older).newerAction = action;
  head = action;
  // Only the undo list is tallied and trimmed.
  if (redo) return;
  TXUndoTally& tally = (*rec)->undoTally;
  ++tally.count;
  if (older) {
    // The former head has stopped growing, so its size can now be added for good.
    tally.settledBytes += savedBytes(older);
  } else {
    tally.oldest = reinterpret_cast<Handle>(action);
  }
  if (featureOn(rec, featureMultipleUndo)) trimUndoList(rec);
}

// Frees one action with everything it owns and returns the next older one, so a caller can loop
// over a list. It unlinks nothing: the caller must already have detached the action.
TXActionHandle _TXDisposeAction(TXActionHandle action) {
  if (!action) return nullptr;
  TXActionHandle next = (**action).nextAction;
  TXAction& a = **action;
  if (a.actionFlags & actionIsCompound) {
    TXActionHandle sub = subActions(action);
    while (sub) sub = _TXDisposeAction(sub);
  } else {
    // A placement action's savedText is the object itself, owned by the text.
    if (!(a.actionFlags & actionSavesObjectPlacement)) _TXForgetHandle(&(**action).savedText);
    _TXForgetHandle(&(**action).savedStyles);
    _TXForgetHandle(&(**action).savedObjects);
    _TXForgetHandle(&(**action).savedRulers);
  }
  DisposeHandle(reinterpret_cast<Handle>(action));
  return next;
}

// Empties a list held in a plain handle field. Unlike disposeList, it leaves the undo tally
// untouched.
void _TXForgetAction(Handle* list) {
  TXActionHandle action = reinterpret_cast<TXActionHandle>(*list);
  *list = nullptr;
  while (action) action = _TXDisposeAction(action);
}

TXActionHandle _TXCurrentAction(TXHandle rec) {
  TXActionHandle head = listHead(rec, false);
  if (!head || !((**head).actionFlags & actionIsCompound)) return head;
  // A closed compound action is never extended: its saved text is its list of sub-actions.
  return isOpenCompound(head) ? subActions(head) : nullptr;
}

// Lets an edit that continues the newest action share its undo step. If typing recorded newLength
// 3 and one more character follows, a delta of 1 makes it 4 and undo deletes all four.
void _TXAdjustUndoRange(SInt32 delta, TXHandle rec) {
  TXActionHandle head = listHead(rec, false);
  if (head && ((**head).actionFlags & actionIsCompound)) head = subActions(head);
  if (head) (**head).newLength += delta;
}

SInt16 _TXGetTypingActionKind(TXHandle rec) {
  TXActionHandle head = listHead(rec, false);
  if (!head) return 0;
  const TXAction& a = **head;
  const bool typingKind =
      a.actionKind == actionKindTyping || a.actionKind == actionKindBackspace || a.actionKind == actionKindForwardDelete;
  if (!typingKind || (a.actionFlags & actionIsRedo)) return 0;
  const TXRec& r = **rec;
  // Typing continues only with an empty selection right after the action's new text: with
  // rangeStart 10 and newLength 3, the insertion point must be at 13.
  if (r.selStart != r.selEnd || r.selStart != a.rangeStart + a.newLength) return 0;
  return a.actionKind;
}

Boolean TXIsTyping(TXHandle rec) { return _TXGetTypingActionKind(rec) != 0; }

OSErr TXBeginAction(TXHandle rec) {
  // Compound actions do not nest; a second begin is refused until TXEndAction.
  if ((*rec)->flags & flagActionOpen) return kTXErrActionState;
  (*rec)->flags |= flagActionOpen;
  disposeList(rec, true);
  if (!featureOn(rec, featureMultipleUndo)) disposeList(rec, false);
  TXActionHandle action = nullptr;
  if (OSErr err = _TXNewAction(0, 0, 0, actionKindOpen, actionIsCompound, rec, &action)) return err;
  _TXPushAction(action);
  return noErr;
}

OSErr TXEndAction(SInt16 kind, TXHandle rec) {
  if (!((*rec)->flags & flagActionOpen)) return kTXErrActionState;
  // Kinds below 1 mean open or none and cannot name a finished action. The test comes before the
  // flag is cleared, so a bad kind leaves the action open.
  if (kind < 1) return paramErr;
  (*rec)->flags &= ~flagActionOpen;
  // Overwriting the open kind is what closes the compound, so later actions go beside it rather
  // than into it.
  if (TXActionHandle head = listHead(rec, false)) (**head).actionKind = kind;
  return noErr;
}

// Performs an undo or redo action and records its inverse on the other list. The action must
// already be off its list, and it stays the caller's to dispose of. Sub-actions run from newest to
// oldest, each one undoing the text state that the one before it left.
OSErr _TXDoAction(TXActionHandle action) {
  if (!action) return nilHandleErr;
  TXHandle rec = (**action).ownerRecord;
  if (featureOn(rec, featureReadOnly)) return kTXErrReadOnly;
  TXStopInlineSession(rec);
  // The highlight and caret are handled before the text changes, while the selection offsets still
  // match what is drawn.
  _TXHiliteRange((*rec)->selStart, (*rec)->selEnd, rec);
  if ((*rec)->flags & flagCaretVisible) _TXBlinkCaret(rec);
  const bool undoOn = featureOn(rec, featureUndo);
  const UInt16 flags = (**action).actionFlags;
  const bool compound = flags & actionIsCompound;
  const bool toRedo = !(flags & actionIsRedo);
  TXActionHandle inverseCompound = nullptr;
  if (compound && undoOn) {
    // The inverse compound is pushed while open, so the inverses pushed in the loop collect inside
    // it. Flipping the redo bit selects the opposite list.
    if (OSErr err = _TXNewAction(0, 0, 0, actionKindOpen, UInt16(flags ^ actionIsRedo), rec, &inverseCompound))
      return err;
    _TXPushAction(inverseCompound);
  }
  // The bounds start inverted so that the first action performed sets both.
  SInt32 low = (*rec)->textLength, high = 0;
  bool touched = false;
  OSErr result = noErr;
  for (TXActionHandle each = compound ? subActions(action) : action; each && !result;
       each = compound ? (**each).nextAction : nullptr) {
    // A copy is used because the allocations and edits below can move the action's block.
    const TXAction a = **each;
    // Undo counts back and redo counts forward: after three edits the count is 3, one undo makes
    // it 2 and a redo 3 again.
    if (a.actionFlags & actionIsRedo) {
      ++(*rec)->modCount;
    } else {
      --(*rec)->modCount;
    }
    if (undoOn) {
      TXActionHandle inverse = nullptr;
      const UInt16 inverseFlags = UInt16(a.actionFlags ^ actionIsRedo);
      // The inverse swaps the lengths and must be recorded before restore. If 3 characters
      // replaced 5 at offset 10, it saves 10 to 13 and expects 5 in their place.
      result = _TXNewAction(a.rangeStart, a.rangeStart + a.newLength, a.savedLength, a.actionKind, inverseFlags, rec,
                            &inverse);
      if (result) break;
      _TXPushAction(inverse);
    }
    result = restore(a, rec);
    low = std::min(low, a.rangeStart);
    high = std::max(high, a.rangeStart + a.savedLength);
    touched = true;
    (*rec)->selStart = _TXPinInRange(a.savedSelStart, 0, (*rec)->textLength);
    (*rec)->selEnd = _TXPinInRange(a.savedSelEnd, (*rec)->selStart, (*rec)->textLength);
    (*rec)->clickCount = 0;
  }
  // The inverse compound is still the head of its list, and giving it the original kind closes it.
  if (inverseCompound) (**listHead(rec, toRedo)).actionKind = (**action).actionKind;
  if (!touched) return result;
  const OSErr drawn = _TXRedraw(low, std::min(high, (*rec)->textLength), rec);
  // A failed restore outranks a drawing error, but whatever was changed before it is still
  // redrawn.
  return result ? result : drawn;
}

OSErr TXUndo(TXHandle rec) {
  if ((*rec)->flags & flagActionOpen) return kTXErrActionState;
  // Without multiple undo, undoing again redoes: the undone action's inverse waits on the redo list.
  const bool fromRedo = !listHead(rec, false);
  if (fromRedo && (featureOn(rec, featureMultipleUndo) || !listHead(rec, true))) return kTXErrNothingToUndo;
  // Popping first keeps the action out of the list while its inverse is pushed. It is disposed of
  // whatever the outcome, so a failed action is not offered again.
  TXActionHandle action = popNewest(rec, fromRedo);
  const OSErr err = _TXDoAction(action);
  _TXDisposeAction(action);
  return err;
}

// The inverse lacks the redo bit and so lands on the undo list. It is pushed directly, not through
// _TXModify, which would drop the remaining redo actions.
OSErr TXRedo(TXHandle rec) {
  if ((*rec)->flags & flagActionOpen) return kTXErrActionState;
  if (!listHead(rec, true)) return kTXErrNothingToUndo;
  TXActionHandle action = popNewest(rec, true);
  const OSErr err = _TXDoAction(action);
  _TXDisposeAction(action);
  return err;
}

// A waiting redo action takes precedence over the undo list for the kind returned. redoFlag may be
// null.
SInt16 TXGetUndoInfo(Boolean* redoFlag, TXHandle rec) {
  TXActionHandle redo = listHead(rec, true), undo = listHead(rec, false);
  if (redoFlag) *redoFlag = redo != nullptr;
  if (redo) return (**redo).actionKind;
  return undo ? (**undo).actionKind : SInt16(actionKindNone);
}

// Positive indexes count through the undo list and negative ones through the redo list, newest
// first: 2 is the second newest undo action, -1 the next redo. Zero or an index past the end gives
// actionKindNone.
SInt16 TXGetIndUndoInfo(SInt32 index, TXHandle rec) {
  if (index == 0) return actionKindNone;
  TXActionHandle action = listHead(rec, index < 0);
  for (SInt32 n = index < 0 ? -index : index; action && n > 1; --n) action = (**action).nextAction;
  return action ? (**action).actionKind : SInt16(actionKindNone);
}

void TXClearUndo(TXHandle rec) {
  disposeList(rec, false);
  disposeList(rec, true);
}

UInt32 TXGetModCount(TXHandle rec) { return (*rec)->modCount; }

void TXResetModCount(TXHandle rec) {
  (*rec)->modCount = 0;
  // The old actions must go too, since undoing one would count down from the new zero.
  TXClearUndo(rec);
}
