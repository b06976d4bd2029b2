// Life of embedded objects: creation with the handler of their type, insertion into the text as
// a placeholder byte, and dispatch of drawing, clicks, hovering and streaming to the handlers
// (with the defaults used when a type has none). Release is _TXFreeObject (txobjects.h).
#pragma once

#include "textengine/txtypes.h"

// The stream routine's answer that lets the engine hand out the object's own data.
enum : OSErr { kTXErrUseOwnData = -1708 };

// The character that stands for an embedded object in the text.
constexpr char kTXObjectCharacter = 0x01;

// A new descriptor linked into the record's object list at offset; the caller keeps dataHandle
// when this fails.
OSErr _TXNewObject(OSType objectType, Handle dataHandle, SInt32 offset, TXHandle rec, TXObjectHandle* object);
// Inserts the placeholder byte and an object on it; size (0, 0) keeps the handler's size. On
// failure nothing stays in the text and the caller keeps dataHandle.
OSErr _TXInsertObjectAtOffset(SInt32 offset, OSType objectType, Handle dataHandle, Point size, TXHandle rec);

// Draws at the pen (the object's left end on the baseline); without handlers a framed box. The
// pen ends moved right by the object's width.
OSErr _TXDrawObject(TXObjectHandle object);
Boolean _TXClickObject(Point hitPoint, UInt16 modifiers, UInt32 clickTime, TXObjectHandle object);
Boolean _TXHoverObject(SInt16 mode, Point mousePoint, RgnHandle cursorRegion, TXObjectHandle object);
// The object's flavor type and data; *dispose is 0 when *data is the object's own handle (the
// caller then must not release it), else 1.
OSErr _TXStreamObject(SInt16 destinationKind, FlavorType* flavorType, Handle* data, Boolean* dispose,
                      TXObjectHandle object);

// The streamed form of an object in a new handle or its own: release with
// _TXReleaseStreamedObject.
struct TXStreamedObject {
  FlavorType type;
  Handle data;
  Boolean dispose;
};
OSErr _TXGetStreamedObject(SInt16 destinationKind, TXObjectHandle object, TXStreamedObject* streamed);
void _TXReleaseStreamedObject(TXStreamedObject* streamed);
