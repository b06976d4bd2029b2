// Hook slots of text records: the standard routines that fill empty slots, and the routine
// shims (creators, disposers, invokers) through which routines are handed to the engine.
//
// Routines are plain function pointers here, so a creator returns its routine, a disposer does
// nothing and an invoker calls the routine (given last) with the other arguments in order. The
// creators and disposers are real functions, so externals reach each at the one address the
// engine uses.
#pragma once

#include "textengine/txtypes.h"

// Stores the standard routine into each of the measuring, breaking, classifying, drawing and
// click-loop slots that is empty; slots already set are left alone.
void _TXSetStandardHooks(TXHandle rec);

// Whether the text of the port's font runs right to left (its font's script, with bidirectional
// layout): such a run is measured and drawn from its right.
Boolean _TXRunsFromRight(TXHandle rec);
SInt32 _TXStdPixelToChar(const char* text, SInt32 length, Fixed slop, Fixed* width, SInt8* edge, SInt16 position,
                         Fixed hPos, TXHandle rec);
SInt16 _TXStdCharToPixel(const char* text, SInt32 length, Fixed slop, SInt32 offset, SInt16 direction,
                         SInt16 position, SInt32 hPos, TXHandle rec);
void _TXStdWordBreak(const char* text, SInt16 length, SInt16 offset, SInt8 edge, TXOffsetPair* breakOffsets,
                     ScriptCode script, TXHandle rec);
SInt16 _TXStdCharByte(const char* text, SInt16 offset, ScriptCode script, TXHandle rec);
SInt16 _TXStdCharType(const char* text, SInt16 offset, ScriptCode script, TXHandle rec);
// Where the tracking in progress last saw the mouse (port coordinates): stored by the loops that
// call the click loop, read by the standard one.
extern Point _txTrackedMouse;
// The mouse of the click in progress (port coordinates), kept as the tracked mouse; whether its
// button is still down.
Boolean _TXTrackMouse(Point* mouse);
// The standard click loop: with auto-scroll on, scrolls the text toward a tracked mouse outside
// the view (at most 50 pixels a step, never past the text and the field's margins); always
// continues.
Boolean _TXStdClickLoop(TXHandle rec);

// Every routine kind, for the shims that each kind has.
#define TX_ROUTINE_KINDS(X) \
  X(ClickLoop) X(Scroll) X(TSMPreUpdate) X(TSMPostUpdate) X(PreTrackDrag) \
  X(TranslateDrag) X(HiliteDropArea) X(FontIDToName) X(FontNameToID) X(DrawText) \
  X(DrawTSMHilite) X(PixelToChar) X(CharToPixel) X(LineBreak) X(WordBreak) \
  X(CharByte) X(CharType) X(Erase) X(Flux) X(NewObject) \
  X(DisposeObject) X(DrawObject) X(ClickObject) X(StreamObject) X(HoverObject)

#define TX_DECLARE_ROUTINE_SHIMS(Kind)                             \
  TX##Kind##ProcPtr NewTX##Kind##UPP(TX##Kind##ProcPtr routine); \
  void DisposeTX##Kind##UPP(TX##Kind##ProcPtr routine);
TX_ROUTINE_KINDS(TX_DECLARE_ROUTINE_SHIMS)
#undef TX_DECLARE_ROUTINE_SHIMS

inline Boolean InvokeTXClickLoopUPP(TXHandle rec, TXClickLoopProcPtr r) { return r(rec); }
inline void InvokeTXScrollUPP(TXHandle rec, TXScrollProcPtr r) { r(rec); }
inline void InvokeTXTSMPreUpdateUPP(TXHandle rec, TXTSMPreUpdateProcPtr r) { r(rec); }
inline void InvokeTXTSMPostUpdateUPP(TXHandle rec, SInt32 fixLength, SInt32 areaStart, SInt32 areaEnd,
                                     SInt32 pinStart, SInt32 pinEnd, TXTSMPostUpdateProcPtr r) {
  r(rec, fixLength, areaStart, areaEnd, pinStart, pinEnd);
}
inline OSErr InvokeTXPreTrackDragUPP(DragRef drag, TXHandle rec, TXPreTrackDragProcPtr r) { return r(drag, rec); }
inline OSErr InvokeTXTranslateDragUPP(DragRef drag, DragItemRef item, FlavorType type, Handle data,
                                      SInt32 dropOffset, TXHandle rec, TXTranslateDragProcPtr r) {
  return r(drag, item, type, data, dropOffset, rec);
}
inline OSErr InvokeTXHiliteDropAreaUPP(DragRef drag, Boolean show, TXHandle rec, TXHiliteDropAreaProcPtr r) {
  return r(drag, show, rec);
}
inline OSErr InvokeTXFontIDToNameUPP(SInt16 fontID, Str255 name, TXFontIDToNameProcPtr r) { return r(fontID, name); }
inline OSErr InvokeTXFontNameToIDUPP(ConstStr255Param name, SInt16 oldFontID, SInt16* newFontID,
                                     TXFontNameToIDProcPtr r) {
  return r(name, oldFontID, newFontID);
}
inline void InvokeTXDrawTextUPP(const char* text, SInt32 length, Fixed slop, SInt16 position, TXHandle rec,
                                TXDrawTextProcPtr r) {
  r(text, length, slop, position, rec);
}
inline void InvokeTXDrawTSMHiliteUPP(const Rect* rect, SInt16 kind, TXHandle rec, TXDrawTSMHiliteProcPtr r) {
  r(rect, kind, rec);
}
inline SInt32 InvokeTXPixelToCharUPP(const char* text, SInt32 length, Fixed slop, Fixed* width, SInt8* edge,
                                     SInt16 position, Fixed hPos, TXHandle rec, TXPixelToCharProcPtr r) {
  return r(text, length, slop, width, edge, position, hPos, rec);
}
inline SInt16 InvokeTXCharToPixelUPP(const char* text, SInt32 length, Fixed slop, SInt32 offset, SInt16 direction,
                                     SInt16 position, SInt32 hPos, TXHandle rec, TXCharToPixelProcPtr r) {
  return r(text, length, slop, offset, direction, position, hPos, rec);
}
inline SInt16 InvokeTXLineBreakUPP(const char* text, SInt32 length, SInt32 runStart, SInt32 runEnd, Fixed* width,
                                   SInt32* breakOffset, TXHandle rec, TXLineBreakProcPtr r) {
  return r(text, length, runStart, runEnd, width, breakOffset, rec);
}
inline void InvokeTXWordBreakUPP(const char* text, SInt16 length, SInt16 offset, SInt8 edge, TXOffsetPair* pair,
                                 ScriptCode script, TXHandle rec, TXWordBreakProcPtr r) {
  r(text, length, offset, edge, pair, script, rec);
}
inline SInt16 InvokeTXCharByteUPP(const char* text, SInt16 offset, ScriptCode script, TXHandle rec,
                                  TXCharByteProcPtr r) {
  return r(text, offset, script, rec);
}
inline SInt16 InvokeTXCharTypeUPP(const char* text, SInt16 offset, ScriptCode script, TXHandle rec,
                                  TXCharTypeProcPtr r) {
  return r(text, offset, script, rec);
}
inline void InvokeTXEraseUPP(const Rect* rect, TXHandle rec, TXEraseProcPtr r) { r(rect, rec); }
inline void InvokeTXFluxUPP(SInt32 offset, SInt32 delta, TXHandle rec, TXFluxProcPtr r) { r(offset, delta, rec); }
inline OSErr InvokeTXNewObjectUPP(Point* size, TXObjectHandle object, TXNewObjectProcPtr r) { return r(size, object); }
inline OSErr InvokeTXDisposeObjectUPP(TXObjectHandle object, TXDisposeObjectProcPtr r) { return r(object); }
inline OSErr InvokeTXDrawObjectUPP(const Rect* rect, TXObjectHandle object, TXDrawObjectProcPtr r) {
  return r(rect, object);
}
inline Boolean InvokeTXClickObjectUPP(Point hit, UInt16 modifiers, UInt32 clickTime, TXObjectHandle object,
                                      TXClickObjectProcPtr r) {
  return r(hit, modifiers, clickTime, object);
}
inline OSErr InvokeTXStreamObjectUPP(SInt16 destKind, FlavorType* type, Handle* data, TXObjectHandle object,
                                     TXStreamObjectProcPtr r) {
  return r(destKind, type, data, object);
}
inline OSErr InvokeTXHoverObjectUPP(SInt16 action, Point mouse, RgnHandle region, TXObjectHandle object,
                                    TXHoverObjectProcPtr r) {
  return r(action, mouse, region, object);
}
