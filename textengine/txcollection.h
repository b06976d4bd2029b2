// Tagged property store of text records and embedded objects: items keyed by an owner code and
// a tag, holding bytes of any size.
//
// The store is one handle of items, each {u32 owner, u32 tag, u32 size, size bytes}, in the
// order they were added. It lives only in memory (native byte order); it is never written out.
#pragma once

#include "textengine/txtypes.h"

OSErr _TXNewCollection(TXCollection* out);
void _TXDisposeCollection(TXCollection* collection);
// Replaces any item with the same owner and tag.
OSErr _TXCollectionPut(TXCollection collection, OSType owner, OSType tag, SInt32 size, const void* data);
// Copies at most bufferSize bytes (buffer may be null) and reports the item's size;
// kTXErrCollectionItemNotFound when there is no such item.
OSErr _TXCollectionGet(TXCollection collection, OSType owner, OSType tag, SInt32 bufferSize, SInt32* actualSize,
                       void* buffer);
OSErr _TXCollectionRemove(TXCollection collection, OSType owner, OSType tag);
