// Undo and redo of text records: actions that save what an edit overwrites, compound actions,
// typing coalescing, the two lists and the modification count.
//
// Multiple-undo lists keep at most kTXUndoActionLimit actions and kTXUndoDataLimit bytes of saved
// data, dropping the oldest actions first.
#pragma once

#include "textengine/txtypes.h"

enum : UInt16 {
  actionSavesText = 0x1,
  actionSavesStyles = 0x2,
  actionSavesObjects = 0x4,
  actionSavesRulers = 0x8,
  actionSavesObjectPlacement = 0x10,
  actionSavesAll = 0xF,
  actionIsRedo = 0x100,
  actionIsCompound = 0x200,
};

enum : SInt16 {
  actionKindOpen = -1,
  actionKindNone = 0,
  actionKindInsert = 1,
  actionKindTyping = 2,
  actionKindCut = 3,
  actionKindPaste = 4,
  actionKindClear = 5,
  actionKindDrag = 6,
  actionKindSetStyle = 7,
  actionKindSetRuler = 8,
  actionKindBackspace = 9,
  actionKindForwardDelete = 10,
  actionKindChangeCase = 11,
  actionKindObjectPlacement = 12,
};

enum : OSErr { kTXErrActionState = -603, kTXErrNothingToUndo = -10015 };

constexpr SInt32 kTXUndoActionLimit = 1000;
constexpr Size kTXUndoDataLimit = 32 * 1024 * 1024;

struct TXAction;
using TXActionHandle = TXAction**;

struct TXAction {
  TXActionHandle nextAction;   // the next older
  TXActionHandle newerAction;  // on a list's top level only, so that its oldest goes in constant time
  SInt16 actionKind;
  UInt16 actionFlags;
  TXHandle ownerRecord;
  SInt32 rangeStart;
  SInt32 newLength;
  SInt32 savedLength;
  SInt32 savedSelStart;
  SInt32 savedSelEnd;
  Handle savedText;     // a compound action: its newest sub-action; placement: the object
  Handle savedStyles;   // placement: the size as a 32-bit value
  Handle savedObjects;  // placement: the baseline in its first 16 bits
  Handle savedRulers;
};

// Counts the modification and records an action (its failure only loses the undo).
void _TXModify(SInt32 start, SInt32 end, SInt32 newLength, SInt16 kind, UInt16 flags, TXHandle rec);
OSErr _TXNewAction(SInt32 start, SInt32 end, SInt32 newLength, SInt16 kind, UInt16 flags, TXHandle rec,
                   TXActionHandle* action);
void _TXPushAction(TXActionHandle action);
TXActionHandle _TXDisposeAction(TXActionHandle action);
void _TXForgetAction(Handle* list);
void _TXAdjustUndoRange(SInt32 delta, TXHandle rec);
// The newest undo action, inside an open compound action its newest sub-action; null when none
// or when the newest is a closed compound action.
TXActionHandle _TXCurrentAction(TXHandle rec);
SInt16 _TXGetTypingActionKind(TXHandle rec);
Boolean TXIsTyping(TXHandle rec);
OSErr TXBeginAction(TXHandle rec);
OSErr TXEndAction(SInt16 kind, TXHandle rec);
OSErr _TXDoAction(TXActionHandle action);
OSErr TXUndo(TXHandle rec);
OSErr TXRedo(TXHandle rec);
SInt16 TXGetUndoInfo(Boolean* redoFlag, TXHandle rec);
SInt16 TXGetIndUndoInfo(SInt32 index, TXHandle rec);
void TXClearUndo(TXHandle rec);
UInt32 TXGetModCount(TXHandle rec);
void TXResetModCount(TXHandle rec);
