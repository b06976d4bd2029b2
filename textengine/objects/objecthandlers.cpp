// Object-handler tables: registration, removal, lookup and the list of registered types.
#include "textengine/objects/objecthandlers.h"

#include "platform/core/memory.h"
#include "textengine/txmemory.h"

#include <array>
#include <cstddef>
#include <cstring>

Handle _txGlobalObjectHandlerTable = nullptr;

namespace {

struct HandlerField {
  OSType selector;
  UInt16 position;
  UInt16 size;
};

#define TX_HANDLER_FIELD(sel, field) \
  HandlerField { sel, UInt16(offsetof(TXObjectHandlerEntry, field)), UInt16(sizeof(TXObjectHandlerEntry::field)) }

// _txObjectHandlerSelectorTable: the handler fields by selector, in this order.
constexpr std::array<HandlerField, 7> _txObjectHandlerSelectorTable = {
    TX_HANDLER_FIELD(kTXObjectClick, clickHandler), TX_HANDLER_FIELD(kTXObjectDraw, drawHandler),
    TX_HANDLER_FIELD(kTXObjectFree, freeHandler),   TX_HANDLER_FIELD(kTXObjectNew, newHandler),
    TX_HANDLER_FIELD(kTXObjectStream, streamHandler), TX_HANDLER_FIELD(kTXObjectHover, hoverHandler),
    TX_HANDLER_FIELD(kTXObjectRefCon, refCon),
};

#undef TX_HANDLER_FIELD

const HandlerField* fieldOf(OSType selector) {
  for (const HandlerField& field : _txObjectHandlerSelectorTable)
    if (field.selector == selector) return &field;
  return nullptr;
}

SInt32 entryCount(Handle table) {
  return table ? SInt32(GetHandleSize(table) / Size(sizeof(TXObjectHandlerEntry))) : 0;
}

TXObjectHandlerEntry* entries(Handle table) { return reinterpret_cast<TXObjectHandlerEntry*>(*table); }

Handle* tableVariable(TXHandle rec) { return rec ? &(*rec)->hObjectHandlers : &_txGlobalObjectHandlerTable; }

TXObjectHandlerValue readField(const TXObjectHandlerEntry& entry, const HandlerField& field) {
  const char* at = reinterpret_cast<const char*>(&entry) + field.position;
  if (field.size == sizeof(UInt32)) {
    UInt32 value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
  }
  TXObjectHandlerValue value = 0;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void writeField(TXObjectHandlerEntry* entry, const HandlerField& field, TXObjectHandlerValue value) {
  char* at = reinterpret_cast<char*>(entry) + field.position;
  if (field.size == sizeof(UInt32)) {
    const UInt32 narrow = UInt32(value);
    std::memcpy(at, &narrow, sizeof narrow);
  } else {
    std::memcpy(at, &value, sizeof value);
  }
}

}  // namespace

SInt32 _TXLookupObjectType(Handle table, OSType objectType) {
  const SInt32 n = entryCount(table);
  for (SInt32 i = 0; i < n; ++i)
    if (entries(table)[i].objectType == objectType) return i;
  return -1;
}

OSErr TXInstallObjectHandler(OSType objectType, OSType selector, TXObjectHandlerValue handler, TXHandle rec) {
  Handle* variable = tableVariable(rec);
  if (*variable == nullptr)
    if (OSErr err = _TXAllocate(0, 0, variable)) return err;
  SInt32 index = _TXLookupObjectType(*variable, objectType);
  if (index < 0) {
    index = entryCount(*variable);
    const TXObjectHandlerEntry fresh{objectType, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0};
    if (OSErr err = _TXSplice(*variable, &fresh, SInt32(sizeof fresh), -1)) return err;
  }
  const HandlerField* field = fieldOf(selector);
  if (field == nullptr) return paramErr;
  writeField(&entries(*variable)[index], *field, handler);
  return noErr;
}

OSErr TXRemoveObjectHandler(OSType objectType, OSType selector, TXObjectHandlerValue handler, TXHandle rec) {
  Handle table = *tableVariable(rec);
  const SInt32 index = _TXLookupObjectType(table, objectType);
  if (index < 0) return kTXErrUnknownObjectType;
  const HandlerField* field = fieldOf(selector);
  if (field == nullptr) return paramErr;
  if (handler && readField(entries(table)[index], *field) != handler) return kTXErrHandlerNotFound;
  writeField(&entries(table)[index], *field, 0);
  return noErr;
}

OSErr TXGetObjectHandler(OSType objectType, OSType selector, TXObjectHandlerValue* handler, TXHandle rec) {
  *handler = 0;
  Handle table = *tableVariable(rec);
  const SInt32 index = _TXLookupObjectType(table, objectType);
  if (index < 0) return kTXErrUnknownObjectType;
  const HandlerField* field = fieldOf(selector);
  if (field == nullptr) return paramErr;
  *handler = readField(entries(table)[index], *field);
  return *handler ? OSErr(noErr) : OSErr(kTXErrHandlerNotFound);
}

OSErr _TXGetIndObjectType(SInt32 index, OSType* objectType, TXHandle rec) {
  *objectType = 0;
  if (index < 0) return kTXErrUnknownObjectType;
  Handle own = rec ? (*rec)->hObjectHandlers : nullptr;
  if (index < entryCount(own)) {
    *objectType = entries(own)[index].objectType;
    return noErr;
  }
  index -= entryCount(own);
  if (index >= entryCount(_txGlobalObjectHandlerTable)) return kTXErrUnknownObjectType;
  *objectType = entries(_txGlobalObjectHandlerTable)[index].objectType;
  return noErr;
}

const TXObjectHandlerEntry* _TXObjectHandlerEntry(TXObjectHandle object) {
  const TXObjectDesc& desc = **object;
  if (desc.hHandlerTable == nullptr || desc.handlerIndex < 0 || desc.handlerIndex >= entryCount(desc.hHandlerTable))
    return nullptr;
  return &entries(desc.hHandlerTable)[desc.handlerIndex];
}
