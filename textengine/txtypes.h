// Records of the styled text engine: the text record, its style, ruler, run and line entries,
// embedded-object descriptors, hook routine types, state and feature bits and result codes.
//
// Records live in handles of the memory layer; a record reference (TXHandle) is a handle to a
// TXRec. In-memory records hold native pointers and handles; only packed forms are byte-exact.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/inputmethod.h"

// 16.16 fixed-point number.
using Fixed = SInt32;
constexpr Fixed kFixedOne = 0x10000;
// Fixed to whole pixels: add one half and drop the fraction.
constexpr SInt32 FixRound(Fixed value) { return SInt32((SInt64(value) + 0x8000) >> 16); }
constexpr Fixed IntToFixed(SInt32 value) { return Fixed(UInt32(value) << 16); }

using ScriptCode = SInt16;
using DragRef = struct OpaqueDragRef*;
using DragItemRef = UInt32;
using FlavorType = OSType;


struct TXRec;
using TXPtr = TXRec*;
using TXHandle = TXRec**;
struct TXObjectDesc;
using TXObjectHandle = TXObjectDesc**;
// The tagged property store of a record or object (txcollection.h); null until the first store.
using TXCollection = Handle;

// ---- geometry ----

struct LongPoint {
  SInt32 v;
  SInt32 h;
};

// ---- result codes ----

enum : OSErr {
  kTXErrMalformedData = -1702,  // damaged packed data
  kTXErrWrongDescriptor = -1703,
  kTXErrNotFound = -1705,
  kTXErrUnsupportedVersion = -1706,
  kTXErrCollectionItemNotFound = -5751,
  kTXErrReadOnly = -9476,
};

// ---- character styles ----

enum : UInt8 { kTXRightToLeftFlag = 0x80 };  // bit 7 of tsFlags

struct TXStyleAttributes {
  SInt16 runHeight;
  SInt16 runAscent;
  // The text style passed to style operations begins here.
  SInt16 tsFont;
  UInt8 tsFace;
  UInt8 tsFlags;
  SInt16 tsSize;
  RGBColor tsColor;
  TXObjectHandle tsObject;
  SInt16 tsInputHilite;
  SInt16 tsBaselineShift;
  RGBColor tsBackColor;
  SInt16 tsTransferMode;
  UInt8 tsMoreFace;
  UInt8 tsMoreFaceMask;
  UInt16 tsUnderline;
  UInt32 tsEncoding;
  UInt32 tsLanguage;
};

struct TXStyleEntry {
  SInt32 refCount;  // runs using the slot; 0: free
  TXStyleAttributes style;
};

struct TXStyleRunEntry {
  SInt32 runStart;
  SInt32 styleIndex;  // -1 in the sentinel
};

// ---- paragraph formats ----

struct TXRuler {
  SInt8 alignment;  // -2 left, -1 right, 0 default, 1 centre, 2 full
  SInt8 direction;  // -1 right-to-left, 0 left-to-right, 1 default
  UInt8 rulerReserved;
  UInt8 borderStyle;
  Fixed leftIndent;
  Fixed rightIndent;
  Fixed firstLineIndent;
  Fixed lineSpacing;
  Fixed spaceBefore;
  Fixed spaceAfter;
  UInt16 paraFlags;
  UInt32 paraUserValue;
};

struct TXRulerEntry {
  SInt32 refCount;
  TXRuler ruler;
};

struct TXParaRunEntry {
  SInt32 paraStart;
  SInt32 rulerIndex;  // -1 in the sentinel
};

// ---- lines ----

constexpr UInt16 kTXParagraphStartBit = 0x8000;  // in lineAscent

struct TXLineEntry {
  SInt32 lineStart;
  SInt32 lineOrigin;
  UInt16 lineAscent;
  SInt16 lineSlop;
  SInt16 lineIndentLevel;
  Fixed lineJustStep;
};

// Run and paragraph information handed out by the lookups.
struct TXRunInfo {
  SInt32 runStart;
  SInt32 runEnd;
  TXStyleAttributes runStyle;
};

struct TXParaInfo {
  SInt32 paraStart;
  SInt32 paraEnd;
  TXRuler paraRuler;
};

// ---- hook routines (the record is always the last argument) ----

struct TXOffsetPair {
  SInt16 offFirst;
  SInt16 offSecond;
};

// Line-break results.
enum : SInt16 { kTXBreakAtWord = 0, kTXBreakInsideWord = 1, kTXBreakOverflow = 2 };

using TXClickLoopProcPtr = Boolean (*)(TXHandle);
using TXScrollProcPtr = void (*)(TXHandle);
using TXTSMPreUpdateProcPtr = void (*)(TXHandle);
using TXTSMPostUpdateProcPtr = void (*)(TXHandle, SInt32 fixLength, SInt32 inputAreaStart, SInt32 inputAreaEnd,
                                        SInt32 pinRangeStart, SInt32 pinRangeEnd);
using TXHiddenTextProcPtr = void (*)(TXHandle);
using TXPreTrackDragProcPtr = OSErr (*)(DragRef, TXHandle);
using TXTranslateDragProcPtr = OSErr (*)(DragRef, DragItemRef, FlavorType, Handle, SInt32 dropOffset, TXHandle);
using TXHiliteDropAreaProcPtr = OSErr (*)(DragRef, Boolean show, TXHandle);
using TXDrawTextProcPtr = void (*)(const char* text, SInt32 length, Fixed slop, SInt16 position, TXHandle);
using TXPixelToCharProcPtr = SInt32 (*)(const char* text, SInt32 length, Fixed slop, Fixed* width, SInt8* edge,
                                        SInt16 position, Fixed hPos, TXHandle);
using TXCharToPixelProcPtr = SInt16 (*)(const char* text, SInt32 length, Fixed slop, SInt32 offset,
                                        SInt16 direction, SInt16 position, SInt32 hPos, TXHandle);
using TXLineBreakProcPtr = SInt16 (*)(const char* text, SInt32 length, SInt32 runStart, SInt32 runEnd,
                                      Fixed* width, SInt32* breakOffset, TXHandle);
using TXWordBreakProcPtr = void (*)(const char* text, SInt16 length, SInt16 offset, SInt8 edge,
                                    TXOffsetPair* breakOffsets, ScriptCode script, TXHandle);
using TXCharByteProcPtr = SInt16 (*)(const char* text, SInt16 offset, ScriptCode script, TXHandle);
using TXCharTypeProcPtr = SInt16 (*)(const char* text, SInt16 offset, ScriptCode script, TXHandle);
using TXEraseProcPtr = void (*)(const Rect*, TXHandle);
using TXDrawTSMHiliteProcPtr = void (*)(const Rect*, SInt16 hiliteKind, TXHandle);
using TXFluxProcPtr = void (*)(SInt32 offset, SInt32 delta, TXHandle);
using TXUndoProcPtr = void (*)(TXHandle);
using TXPrepProcPtr = void (*)(TXHandle);
using TXFontNameToIDProcPtr = OSErr (*)(ConstStr255Param name, SInt16 oldFontID, SInt16* newFontID);
using TXFontIDToNameProcPtr = OSErr (*)(SInt16 fontID, Str255 name);

// Object handler routines (the object is the last argument).
using TXNewObjectProcPtr = OSErr (*)(Point* defaultObjectSize, TXObjectHandle);
using TXDisposeObjectProcPtr = OSErr (*)(TXObjectHandle);
using TXDrawObjectProcPtr = OSErr (*)(const Rect* destRect, TXObjectHandle);
using TXClickObjectProcPtr = Boolean (*)(Point hitPt, UInt16 modifiers, UInt32 clickTime, TXObjectHandle);
using TXStreamObjectProcPtr = OSErr (*)(SInt16 destKind, FlavorType* flavorType, Handle* data, TXObjectHandle);
using TXHoverObjectProcPtr = OSErr (*)(SInt16 mouseAction, Point mouseLoc, RgnHandle mouseRgn, TXObjectHandle);

// ---- embedded objects ----

struct TXObjectDesc {
  TXObjectHandle hNext;  // null only in the sentinel
  TXObjectHandle hPrev;
  SInt32 offset;
  OSType objectType;
  Handle hData;
  Handle hHandlerTable;
  SInt32 handlerIndex;
  TXHandle owner;
  UInt32 refCon;
  TXCollection properties;
  Point size;
  SInt16 baseline;
};

// One entry of an object-handler table.
struct TXObjectHandlerEntry {
  OSType objectType;
  TXNewObjectProcPtr newHandler;
  TXDisposeObjectProcPtr freeHandler;
  TXDrawObjectProcPtr drawHandler;
  TXClickObjectProcPtr clickHandler;
  TXStreamObjectProcPtr streamHandler;
  TXHoverObjectProcPtr hoverHandler;
  UInt32 refCon;
};

// One pair of the user-info table; values are pointer-wide so that routines fit.
struct TXUserInfoPair {
  OSType tag;  // 0 ends the table
  uintptr_t value;
};

// The routine kept under the user-info tag NDNT: told of the lines layout changed.
using TXIndentProcPtr = void (*)(SInt32 firstLine, SInt32 lastLine, TXHandle);

// What trimming the undo list needs without walking it: its oldest action, its length, and the
// saved bytes of its actions but the newest (the only one an edit still extends).
struct TXUndoTally {
  Handle oldest;
  SInt32 count;
  Size settledBytes;
};

// ---- the record ----

struct TXRec {
  GrafPtr port;
  Handle hText;
  Handle hLines;
  Handle hStyles;
  Handle hStyleRuns;
  Handle hRulers;
  Handle hParaRuns;
  SInt32 textLength;
  SInt32 nLines;
  SInt32 nStyles;
  SInt32 nStyleRuns;
  SInt32 nRulers;
  SInt32 nParaRuns;
  LongRect viewRect;
  LongRect destRect;
  SInt32 selStart;
  SInt32 selEnd;
  UInt32 flags;
  UInt32 features;
  UInt32 caretTime;
  UInt32 clickTime;
  UInt32 autoScrollDelay;
  SInt32 clickOffset;
  SInt32 anchorStart;
  SInt32 anchorEnd;
  UInt8 firstByte;
  SInt8 clickEdge;
  UInt16 clickCount;
  GWorldPtr offscreenPort;
  RgnHandle viewRgn;
  UInt32 refCon;
  Handle hUserInfo;
  TXCollection properties;
  TSMDocumentID tsmDocument;
  SInt32 tsmAreaStart;
  SInt32 tsmAreaEnd;
  DragRef currentDrag;
  SInt32 dragCaretOffset;
  Handle hUndoStack;
  Handle hRedoStack;
  TXUndoTally undoTally;
  UInt32 modCount;
  TXStyleAttributes nullStyle;
  TXObjectHandle hObjectList;  // ascending by offset
  TXObjectHandle hObjectSentinel;  // the list's last entry, just past the text's end
  TXObjectHandle hoverObject;
  Handle hObjectHandlers;
  UInt32 translucencyThreshold;
  UInt32 reserved1;
  TXClickLoopProcPtr clickLoop;
  TXScrollProcPtr scrollProc;
  TXTSMPreUpdateProcPtr tsmPreHook;
  TXTSMPostUpdateProcPtr tsmPostHook;
  TXHiddenTextProcPtr hiddenTextProc;
  TXPreTrackDragProcPtr preTrackDragHook;
  TXTranslateDragProcPtr translateDragHook;
  TXHiliteDropAreaProcPtr hiliteDropAreaHook;
  TXDrawTextProcPtr drawTextHook;
  TXPixelToCharProcPtr pixelToCharHook;
  TXCharToPixelProcPtr charToPixelHook;
  TXLineBreakProcPtr lineBreakHook;
  TXWordBreakProcPtr wordBreakHook;
  TXCharByteProcPtr charByteHook;
  TXCharTypeProcPtr charTypeHook;
  TXEraseProcPtr eraseHook;
  TXDrawTSMHiliteProcPtr drawTSMHiliteHook;
  TXFluxProcPtr fluxProc;
  TXUndoProcPtr undoProc;
  TXPrepProcPtr prepProc;
  TXFontNameToIDProcPtr fontNameToFamilyHook;
  TXFontIDToNameProcPtr fontFamilyToNameHook;
  UInt32 reserved2;
  UInt32 maxLineWidth;
};

// State bits of TXRec.flags.
enum : UInt32 {
  flagMeasureWidth = 1u << 8,
  flagHasFetchFontInfo = 1u << 13,
  flagActionOpen = 1u << 14,
  flagPrinting = 1u << 15,
  flagHeightChanged = 1u << 16,
  flagDragCaretShown = 1u << 17,
  flagDragAcceptable = 1u << 18,
  flagDragHilited = 1u << 19,
  flagActive = 1u << 20,
  flagNullStyleValid = 1u << 21,
  flagAnchorAtEnd = 1u << 22,
  flagTracking = 1u << 23,
  flagCaretVisible = 1u << 24,
  flagCaretBlinkOff = 1u << 25,
  flagBidi = 1u << 26,
  flagDoubleByte = 1u << 27,
  flagMultiScript = 1u << 28,
  flagColorQD = 1u << 31,
};

// Feature bit numbers (the selectors of TXFeatureFlag).
enum : SInt16 {
  featureAutoScroll = 0,
  featureOutlineHilite = 2,
  featureReadOnly = 5,
  featureUndo = 6,
  featureIntelligentCutPaste = 7,
  featureDragAndDrop = 8,
  featureInhibitRecal = 9,
  featureUseTempMem = 10,
  featureDrawOffscreen = 11,
  featureInhibitRedraw = 12,
  featureMonoStyled = 13,
  featureMultipleUndo = 14,
  featureNoKeyboardSync = 29,
};

constexpr UInt32 FeatureBit(SInt16 feature) { return 1u << feature; }
inline bool featureOn(TXHandle rec, SInt16 feature) { return ((*rec)->features & FeatureBit(feature)) != 0; }

// Field flag bits kept in refCon by the field code.
enum : UInt32 { kTXRefConAutoIndent = 0x100000 };
