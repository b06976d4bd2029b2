// Object-handler tables: per object type, the routines that create, free, draw, click, stream and
// hover embedded objects, kept in one process-wide table and in each record's own table.
//
// A table is a handle of TXObjectHandlerEntry records. Entries are only appended; removing a
// handler clears its field, so an object's handlerIndex stays valid for the table's life.
#pragma once

#include "textengine/txtypes.h"

#include <cstdint>

enum : OSErr {
  kTXErrHandlerNotFound = -1717,
  kTXErrNoObject = -9477,
  kTXErrUnknownObjectType = -9478,
};

// Selectors of the handler fields.
enum : OSType {
  kTXObjectClick = 0x636C696B,   // 'clik'
  kTXObjectDraw = 0x64726177,    // 'draw'
  kTXObjectFree = 0x66726565,    // 'free'
  kTXObjectNew = 0x6E657720,     // 'new '
  kTXObjectStream = 0x7374726D,  // 'strm'
  kTXObjectHover = 0x686F7672,   // 'hovr'
  kTXObjectRefCon = 0x72656663,  // 'refc'
};

// A routine (as an integer) or, for 'refc', the entry's reference value.
using TXObjectHandlerValue = uintptr_t;
template <typename Routine>
TXObjectHandlerValue TXHandlerValue(Routine routine) {
  return reinterpret_cast<TXObjectHandlerValue>(routine);
}

// The process-wide table; null until the first global registration.
extern Handle _txGlobalObjectHandlerTable;

// A null record means the global table.
OSErr TXInstallObjectHandler(OSType objectType, OSType selector, TXObjectHandlerValue handler, TXHandle rec);
// handler 0 removes whatever is installed.
OSErr TXRemoveObjectHandler(OSType objectType, OSType selector, TXObjectHandlerValue handler, TXHandle rec);
OSErr TXGetObjectHandler(OSType objectType, OSType selector, TXObjectHandlerValue* handler, TXHandle rec);
// Index of the type's entry; -1 when absent (also for a null or empty table).
SInt32 _TXLookupObjectType(Handle table, OSType objectType);
// The record's own types first, then the global ones; a type in both counts twice.
OSErr _TXGetIndObjectType(SInt32 index, OSType* objectType, TXHandle rec);

// The entry an object was created with; null when its type had none.
const TXObjectHandlerEntry* _TXObjectHandlerEntry(TXObjectHandle object);
