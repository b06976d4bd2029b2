// Apple event descriptors: creation, copies, lists, records and event parameters and attributes.
#include "platform/core/appleevents/descriptors.h"

#include <cstring>

#include "platform/core/appleevents/coercion.h"
#include "platform/core/appleevents/descriptorbody.h"

namespace {

using Items = std::vector<std::pair<AEKeyword, AEDesc>>;

AEDescBody* newbody() { return new (std::nothrow) AEDescBody; }

void disposeitems(Items* items) {
  for (auto& [key, desc] : *items) AEDisposeDesc(&desc);
  items->clear();
}

OSErr duplicateitems(const Items& from, Items* to) {
  for (const auto& [key, desc] : from) {
    AEDesc copy{typeNull, nullptr};
    if (const OSErr err = AEDuplicateDesc(&desc, &copy)) return err;
    to->emplace_back(key, copy);
  }
  return noErr;
}

// A copy of the descriptor, coerced to the wanted type unless that is typeWildCard.
OSErr givecopy(const AEDesc& desc, DescType desiredType, AEDesc* result) {
  return desiredType == typeWildCard ? AEDuplicateDesc(&desc, result) : AECoerceDesc(&desc, desiredType, result);
}

// Copies the data of a plain descriptor out: its type, as much as fits, and its whole size.
OSErr giveptr(const AEDesc& desc, DescType desiredType, DescType* typeCode, void* data, Size maximumSize,
              Size* actualSize) {
  AEDesc coerced{typeNull, nullptr};
  if (const OSErr err = givecopy(desc, desiredType, &coerced)) return err;
  if (iscontainer(coerced.descriptorType)) {
    AEDisposeDesc(&coerced);
    return errAEWrongDataType;
  }
  const Size size = AEGetDescDataSize(&coerced);
  if (typeCode) *typeCode = coerced.descriptorType;
  if (actualSize) *actualSize = size;
  if (data && maximumSize > 0) AEGetDescData(&coerced, data, maximumSize);
  AEDisposeDesc(&coerced);
  return noErr;
}

Items* itemsof(const AEDesc* desc) {
  if (desc == nullptr || desc->dataHandle == nullptr || !iscontainer(desc->descriptorType)) return nullptr;
  return &desc->dataHandle->items;
}

Items* attributesof(const AEDesc* desc) {
  if (desc == nullptr || desc->dataHandle == nullptr || desc->descriptorType != typeAppleEvent) return nullptr;
  return &desc->dataHandle->attributes;
}

const AEDesc* findkey(const Items& items, AEKeyword keyword) {
  for (const auto& [key, desc] : items)
    if (key == keyword) return &desc;
  return nullptr;
}

OSErr putkey(Items* items, AEKeyword keyword, const AEDesc* desc) {
  if (items == nullptr) return errAEWrongDataType;
  AEDesc copy{typeNull, nullptr};
  if (const OSErr err = AEDuplicateDesc(desc, &copy)) return err;
  for (auto& [key, old] : *items)
    if (key == keyword) {
      AEDisposeDesc(&old);
      old = copy;
      return noErr;
    }
  items->emplace_back(keyword, copy);
  return noErr;
}

OSErr putkeyptr(Items* items, AEKeyword keyword, DescType type, const void* data, Size size) {
  AEDesc desc{typeNull, nullptr};
  if (const OSErr err = AECreateDesc(type, data, size, &desc)) return err;
  const OSErr err = putkey(items, keyword, &desc);
  AEDisposeDesc(&desc);
  return err;
}

OSErr getkey(const Items* items, AEKeyword keyword, DescType desiredType, AEDesc* result) {
  if (items == nullptr) return errAEWrongDataType;
  const AEDesc* found = findkey(*items, keyword);
  return found ? givecopy(*found, desiredType, result) : OSErr(errAEDescNotFound);
}

OSErr getkeyptr(const Items* items, AEKeyword keyword, DescType desiredType, DescType* typeCode, void* data,
                Size maximumSize, Size* actualSize) {
  if (items == nullptr) return errAEWrongDataType;
  const AEDesc* found = findkey(*items, keyword);
  return found ? giveptr(*found, desiredType, typeCode, data, maximumSize, actualSize) : OSErr(errAEDescNotFound);
}

}  // namespace

OSErr AECreateDesc(DescType type, const void* data, Size size, AEDesc* result) {
  if (result == nullptr || size < 0) return paramErr;
  *result = {typeNull, nullptr};
  if (type == typeNull) return noErr;
  AEDescBody* body = newbody();
  if (body == nullptr) return memFullErr;
  if (size > 0 && data != nullptr) {
    const auto* bytes = static_cast<const UInt8*>(data);
    body->bytes.assign(bytes, bytes + size);
  }
  *result = {type, body};
  return noErr;
}

OSErr AEDisposeDesc(AEDesc* desc) {
  if (desc == nullptr) return paramErr;
  if (AEDescBody* body = desc->dataHandle) {
    disposeitems(&body->items);
    disposeitems(&body->attributes);
    delete body;
  }
  *desc = {typeNull, nullptr};
  return noErr;
}

OSErr AEDuplicateDesc(const AEDesc* desc, AEDesc* result) {
  if (desc == nullptr || result == nullptr) return paramErr;
  *result = {typeNull, nullptr};
  if (desc->dataHandle == nullptr) {
    result->descriptorType = desc->descriptorType;
    return noErr;
  }
  AEDescBody* body = newbody();
  if (body == nullptr) return memFullErr;
  body->bytes = desc->dataHandle->bytes;
  *result = {desc->descriptorType, body};
  OSErr err = duplicateitems(desc->dataHandle->items, &body->items);
  if (err == noErr) err = duplicateitems(desc->dataHandle->attributes, &body->attributes);
  if (err != noErr) AEDisposeDesc(result);
  return err;
}

Size AEGetDescDataSize(const AEDesc* desc) {
  return desc && desc->dataHandle && !iscontainer(desc->descriptorType) ? Size(desc->dataHandle->bytes.size()) : 0;
}

OSErr AEGetDescData(const AEDesc* desc, void* data, Size maximumSize) {
  if (desc == nullptr || data == nullptr) return paramErr;
  const Size size = std::min(AEGetDescDataSize(desc), maximumSize);
  if (size > 0) std::memcpy(data, desc->dataHandle->bytes.data(), std::size_t(size));
  return noErr;
}

OSErr AECreateList(const void*, Size, Boolean isRecord, AEDescList* result) {
  return AECreateDesc(isRecord ? typeAERecord : typeAEList, nullptr, 0, result);
}

OSErr AECountItems(const AEDescList* list, long* count) {
  if (count == nullptr) return paramErr;
  const Items* items = itemsof(list);
  if (items == nullptr) return errAEWrongDataType;
  *count = long(items->size());
  return noErr;
}

OSErr AEPutPtr(AEDescList* list, long index, DescType type, const void* data, Size size) {
  AEDesc desc{typeNull, nullptr};
  if (const OSErr err = AECreateDesc(type, data, size, &desc)) return err;
  const OSErr err = AEPutDesc(list, index, &desc);
  AEDisposeDesc(&desc);
  return err;
}

OSErr AEPutDesc(AEDescList* list, long index, const AEDesc* desc) {
  Items* items = itemsof(list);
  if (items == nullptr) return errAEWrongDataType;
  if (index < 0 || index > long(items->size()) + 1) return errAEIllegalIndex;
  AEDesc copy{typeNull, nullptr};
  if (const OSErr err = AEDuplicateDesc(desc, &copy)) return err;
  if (index == 0 || index == long(items->size()) + 1) {
    items->emplace_back(0, copy);
  } else {
    AEDisposeDesc(&(*items)[std::size_t(index - 1)].second);
    (*items)[std::size_t(index - 1)].second = copy;
  }
  return noErr;
}

OSErr AEGetNthDesc(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword, AEDesc* result) {
  const Items* items = itemsof(list);
  if (items == nullptr) return errAEWrongDataType;
  if (index < 1 || index > long(items->size())) return errAEIllegalIndex;
  const auto& [key, desc] = (*items)[std::size_t(index - 1)];
  if (keyword) *keyword = key;
  return givecopy(desc, desiredType, result);
}

OSErr AEGetNthPtr(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword, DescType* typeCode,
                  void* data, Size maximumSize, Size* actualSize) {
  const Items* items = itemsof(list);
  if (items == nullptr) return errAEWrongDataType;
  if (index < 1 || index > long(items->size())) return errAEIllegalIndex;
  const auto& [key, desc] = (*items)[std::size_t(index - 1)];
  if (keyword) *keyword = key;
  return giveptr(desc, desiredType, typeCode, data, maximumSize, actualSize);
}

OSErr AEPutKeyDesc(AERecord* record, AEKeyword keyword, const AEDesc* desc) {
  return putkey(itemsof(record), keyword, desc);
}

OSErr AECreateAppleEvent(AEEventClass eventClass, AEEventID eventID, const AEAddressDesc* target, SInt16 returnID,
                         SInt32 transactionID, AppleEvent* result) {
  if (const OSErr err = AECreateDesc(typeAppleEvent, nullptr, 0, result)) return err;
  Items* attributes = attributesof(result);
  OSErr err = putkeyptr(attributes, keyEventClassAttr, typeType, &eventClass, sizeof eventClass);
  if (err == noErr) err = putkeyptr(attributes, keyEventIDAttr, typeType, &eventID, sizeof eventID);
  if (err == noErr && target != nullptr) err = putkey(attributes, keyAddressAttr, target);
  if (err == noErr) err = putkeyptr(attributes, keyReturnIDAttr, typeSInt16, &returnID, sizeof returnID);
  if (err == noErr) err = putkeyptr(attributes, keyTransactionIDAttr, typeSInt32, &transactionID, sizeof transactionID);
  if (err != noErr) AEDisposeDesc(result);
  return err;
}

OSErr AEPutParamPtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size) {
  return putkeyptr(attributesof(event) ? itemsof(event) : nullptr, keyword, type, data, size);
}
OSErr AEPutParamDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc) {
  return putkey(attributesof(event) ? itemsof(event) : nullptr, keyword, desc);
}
OSErr AEGetParamDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result) {
  return getkey(attributesof(event) ? itemsof(event) : nullptr, keyword, desiredType, result);
}
OSErr AEGetParamPtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType, DescType* typeCode, void* data,
                    Size maximumSize, Size* actualSize) {
  return getkeyptr(attributesof(event) ? itemsof(event) : nullptr, keyword, desiredType, typeCode, data, maximumSize,
                   actualSize);
}
OSErr AEPutAttributePtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size) {
  return putkeyptr(attributesof(event), keyword, type, data, size);
}
OSErr AEPutAttributeDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc) {
  return putkey(attributesof(event), keyword, desc);
}
OSErr AEGetAttributeDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result) {
  return getkey(attributesof(event), keyword, desiredType, result);
}
OSErr AEGetAttributePtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType, DescType* typeCode,
                        void* data, Size maximumSize, Size* actualSize) {
  return getkeyptr(attributesof(event), keyword, desiredType, typeCode, data, maximumSize, actualSize);
}
