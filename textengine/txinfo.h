// Selector access to a record's hooks and fields, 32-bit user values under four-char tags, and
// tagged properties of any size.
#pragma once

#include "textengine/txtypes.h"

// A selector table: {selector, field offset, field size} entries ended by an all-zero one.
struct TXSelectorEntry {
  OSType selector;
  UInt16 position;
  UInt16 size;
};

// Writes the selected field (its size in bytes is read from value); paramErr for an unknown
// selector. Every hook left null afterwards gets its standard routine back.
OSErr TXSetInfo(OSType selector, const void* value, TXHandle rec);
OSErr TXGetInfo(OSType selector, void* value, TXHandle rec);

// Position (high 16 bits) and size (low 16 bits) of a selector's field; 0 when absent.
UInt32 _TXLookupSelector(const TXSelectorEntry* table, OSType selector);
OSErr _TXGetField(const TXSelectorEntry* table, OSType selector, const void* base, void* value);
OSErr _TXSetField(const TXSelectorEntry* table, OSType selector, const void* value, void* base);

OSErr TXSetUserInfo(OSType tag, uintptr_t value, TXHandle rec);
// paramErr when the tag is absent; value may be null.
OSErr TXGetUserInfo(OSType tag, uintptr_t* value, TXHandle rec);
OSErr TXRemoveUserInfo(OSType tag, TXHandle rec);

OSErr TXSetProperty(OSType owner, OSType tag, SInt32 size, const void* data, TXHandle rec);
// kTXErrCollectionItemNotFound when the record has no properties or not this one.
OSErr TXGetProperty(OSType owner, OSType tag, SInt32 bufferSize, SInt32* actualSize, void* buffer, TXHandle rec);
OSErr TXRemoveProperty(OSType owner, OSType tag, TXHandle rec);
