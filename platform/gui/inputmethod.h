// Input methods: text-services documents, and the 'tsvc' events through which the input method
// of the front active document composes text inline in it.
//
// A document is what a text record registers; its reference constant names it to the handlers.
// While one is active the windows take input-method events; each composition step goes to the
// handlers as an 'updt' event (its text in an enabled script that holds it, named by 'sclg'), and the input method's questions (where is the caret, what is
// selected) as 'st2p' and 'gtxt' events. When no handler takes a composition (none installed, or
// a document whose reference names no record), or the input window is asked for, the composition
// shows in a floating window of its own and its confirmed text arrives as key presses.
#pragma once

#include <string_view>

#include "platform/core/appleevents/coercion.h"
#include "platform/core/typecodes.h"

using TSMDocumentID = struct OpaqueTSMDocumentID*;
struct OpaqueWindowPtr;

enum : AEEventClass { kTextServiceClass = fourcc("tsvc") };
enum : AEEventID {
  kUpdateActiveInputArea = fourcc("updt"),
  kPos2Offset = fourcc("p2st"),
  kOffset2Pos = fourcc("st2p"),
  kGetSelectedText = fourcc("gtxt"),
};
enum : AEKeyword {
  keyAETSMDocumentRefcon = fourcc("refc"),
  keyAETheData = fourcc("kdat"),
  keyAEFixLength = fourcc("fixl"),
  keyAEHiliteRange = fourcc("hrng"),
  keyAEPinRange = fourcc("pnrg"),
  keyAECurrentPoint = fourcc("cpos"),
  keyAERegionClass = fourcc("rgnc"),
  keyAEOffset = fourcc("ofst"),
  keyAELeftSide = fourcc("klef"),
  keyAEPoint = fourcc("gpos"),
  keyAETSMTextFont = fourcc("ktxf"),
  keyAETSMTextPointSize = fourcc("ktps"),
  keyAETextLineAscent = fourcc("ktas"),
  keyAETextLineHeight = fourcc("ktlh"),
  keyAETSMScriptTag = fourcc("sclg"),
};
enum : DescType { typeTextRangeArray = fourcc("tray"), typeTextRange = fourcc("txrn"), typeIntlWritingCode = fourcc("intl") };
// The script and language of an update's text ('sclg').
struct ScriptLanguageRecord {
  SInt16 fScript;
  SInt16 fLanguage;
};

// Hilite kinds of a text range; the caret is 1 (or -1).
enum : SInt16 { kTSMCaretPosition = 1, kTSMRawText = 2, kTSMSelectedRawText = 3, kTSMConvertedText = 4,
                kTSMSelectedConvertedText = 5 };
// Regions a position request answers.
enum : SInt16 { kTSMOutsideOfBody = 1, kTSMInsideOfBody = 2, kTSMInsideOfActiveInputArea = 3 };

enum : OSErr {
  errOffsetInvalid = -1800,
  errOffsetIsOutsideOfView = -1801,
  tsmNeverRegisteredErr = -2504,
  tsmInvalidDocIDErr = -2505,
  tsmDocNotActiveErr = -2507,
};

// Whether the platform offers input methods (an input context of the window system); the answer
// is its version, and gestaltUndefSelectorErr without one.
OSErr GetTextServicesVersion(SInt32* version);

OSErr NewTSMDocument(SInt16 interfaceCount, const OSType* interfaceTypes, TSMDocumentID* document, SRefCon refcon);
// Whether the document is live and carries the reference: how a handler knows an event's
// reference names one of its own.
Boolean IsLiveTSMDocument(TSMDocumentID document, SRefCon refcon);
// Drops a composition in progress unconfirmed: the document's owner is going away.
OSErr DeleteTSMDocument(TSMDocumentID document);
// The document activated last takes the input; deactivating one confirms its composition first.
OSErr ActivateTSMDocument(TSMDocumentID document);
OSErr DeactivateTSMDocument(TSMDocumentID document);
// Confirms the composition in progress: the input method commits it, and the document's
// handlers receive the final 'updt' before this returns.
OSErr FixTSMDocument(TSMDocumentID document);
// With true the document's compositions (every document's for null) go through the input window.
OSErr UseInputWindow(TSMDocumentID document, Boolean useWindow);

// Hands the window an input-method event as the window system's input context sends one: the
// committed text confirmed, then the preedit text (both UTF-8) composed, underlined as raw text
// with the caret at its end.
void DeliverInputMethodText(OpaqueWindowPtr* window, std::string_view commit, std::string_view preedit);
