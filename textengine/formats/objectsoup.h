// The object soup `SOUP`: the embedded objects of a range with their positions, for the
// clipboard, drags, in-memory copies and field attachments.
//
// `SOUP` (big-endian; a plain sequence of entries, no header; an empty soup is an empty handle):
//   0  4 i32 position of the object's character from the start of the range
//   4  4 object type
//   8  4 reserved, 0
//   12 4 i32 data size
//   16 4 object size: i16 height, i16 width
//   20 2 i16 baseline
//   22 2 reserved, 0
//   24 .. data size bytes: the object's streamed data
// The next entry follows the data directly, so entries may start at odd offsets.
#pragma once

#include "textengine/txtypes.h"

// Destination kinds handed to object stream routines.
enum : SInt16 { kTXDestClipboard = 0, kTXDestDrag = 1, kTXDestObjectStream = 2 };

constexpr Size kTXSoupHeaderSize = 24;

OSErr _TXAppendObjectToSoup(Handle soup, TXObjectHandle object, SInt16 destinationKind, SInt32 position);
// Inserts the object (streamed for kind 2) at the front with position 0 and shifts the others.
OSErr _TXPrependObjectToSoup(Handle soup, TXObjectHandle object, SInt32 shift);
OSErr _TXBuildSoup(SInt32 start, SInt32 end, Handle soup, SInt16 destinationKind, TXHandle rec);
// Recreates the soup's objects in text inserted at start. An entry whose header or data runs past
// the soup ends the walk with kTXErrMalformedData; an entry that does not land on an object
// character of the text is dropped.
OSErr _TXApplySoup(SInt32 start, Handle soup, TXHandle rec);
