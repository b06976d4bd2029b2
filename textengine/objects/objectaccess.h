// Embedded objects seen from outside: their fields, their tagged properties, and finding them in
// the text.
#pragma once

#include "textengine/txtypes.h"

OSType TXGetObjectType(TXObjectHandle object);
Handle TXGetObjectDataHandle(TXObjectHandle object);
// The old handle is not released.
void TXSetObjectDataHandle(TXObjectHandle object, Handle data);
TXHandle TXGetObjectOwner(TXObjectHandle object);
UInt32 TXGetObjectRefCon(TXObjectHandle object);
void TXSetObjectRefCon(TXObjectHandle object, UInt32 refCon);
SInt32 TXGetObjectOffset(TXObjectHandle object);
Point TXGetObjectSize(TXObjectHandle object);
SInt16 TXGetObjectBaseline(TXObjectHandle object);

// A creator and a tag name a property; kTXErrCollectionItemNotFound when the object has none.
OSErr TXSetObjectProperty(TXObjectHandle object, OSType creator, OSType tag, SInt32 size, const void* data);
OSErr TXGetObjectProperty(TXObjectHandle object, OSType creator, OSType tag, SInt32 bufferSize, SInt32* actualSize,
                          void* buffer);
OSErr TXGetObjectPropertySize(TXObjectHandle object, OSType creator, OSType tag, SInt32* size);
OSErr TXRemoveObjectProperty(TXObjectHandle object, OSType creator, OSType tag);

// The object of the style run holding the offset; kTXErrNoObject when it has none.
OSErr TXGetObjectAtOffset(SInt32 offset, TXObjectHandle* object, TXHandle rec);
// The object of a selection exactly one byte long.
OSErr TXGetSelectedObject(TXObjectHandle* object, TXHandle rec);
// Offset of the first object after the offset (object may be null); -1 when none.
SInt32 TXFindNextObject(SInt32 offset, TXObjectHandle* object, TXHandle rec);
// Offset of the last object before the offset (-1 stands for the text length); -1 when none.
SInt32 TXFindPreviousObject(SInt32 offset, TXObjectHandle* object, TXHandle rec);
// Positions in the object list count from 1 in text order; the list's closing entry is the last.
// The position of the object whose data is that handle; 0 when none is.
SInt32 TXGetObjectIndex(Handle data, TXHandle rec);
// 1 and the object at the position; 0 and null when the position is 0 or past the list's end.
Boolean TXGetObjectByIndex(TXHandle rec, SInt32 index, TXObjectHandle* object);
