// Inline input: a record's text-services document, the handlers of the input method's 'tsvc'
// events (update the active input area, position to offset, offset to position, selected text),
// and confirming a composition before any other change.
#pragma once

#include "platform/core/appleevents/eventmanager.h"
#include "textengine/txtypes.h"

OSErr _TXRegisterWithTSM(TXHandle rec);
// Installs the four handlers for the process, in the order updt, p2st, st2p, gtxt.
void TXInstallTSMHandlers();
// -1717 when they were never installed; else the first failure of removing them.
OSErr TXRemoveTSMHandlers();
// For callers that dispatch text-services events themselves: -1708 for another class, 0 for an
// unknown event.
OSErr TXHandleTSMEvent(const AppleEvent* event, AppleEvent* reply);

OSErr _TXHandleUpdateActiveInputArea(const AppleEvent* event, AppleEvent* reply, SRefCon);
OSErr _TXHandlePositionToOffset(const AppleEvent* event, AppleEvent* reply, SRefCon);
OSErr _TXHandleOffsetToPosition(const AppleEvent* event, AppleEvent* reply, SRefCon);
OSErr _TXHandleGetSelectedText(const AppleEvent* event, AppleEvent* reply, SRefCon);
// Applies a hilite range array ('tray') to the active input area.
OSErr _TXHiliteRangeArray(Handle rangeArray, TXHandle rec);

// Confirms the composition in progress: the input method answers with its final update.
void TXStopInlineSession(TXHandle rec);
