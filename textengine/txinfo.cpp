// Selector access, user values and tagged properties of text records.
#include "textengine/txinfo.h"

#include "platform/core/memory.h"
#include "textengine/txcollection.h"
#include "textengine/txhooks.h"
#include "textengine/txmemory.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace {

#define TX_FIELD(code, field) \
  TXSelectorEntry { fourcc(code), UInt16(offsetof(TXRec, field)), UInt16(sizeof(TXRec::field)) }

constexpr std::array<TXSelectorEntry, 30> kRecordSelectors = {
    TX_FIELD("refc", refCon),          TX_FIELD("text", hText),
    TX_FIELD("ausd", autoScrollDelay), TX_FIELD("c2p ", charToPixelHook),
    TX_FIELD("cbyt", charByteHook),    TX_FIELD("ctyp", charTypeHook),
    TX_FIELD("clik", clickLoop),       TX_FIELD("draw", drawTextHook),
    TX_FIELD("dtsm", drawTSMHiliteHook), TX_FIELD("eras", eraseHook),
    TX_FIELD("ff2n", fontFamilyToNameHook), TX_FIELD("fn2f", fontNameToFamilyHook),
    TX_FIELD("flux", fluxProc),        TX_FIELD("hidn", hiddenTextProc),
    TX_FIELD("lbrk", lineBreakHook),   TX_FIELD("p2c ", pixelToCharHook),
    TX_FIELD("scrl", scrollProc),      TX_FIELD("wbrk", wordBreakHook),
    TX_FIELD("post", tsmPostHook),     TX_FIELD("pre ", tsmPreHook),
    TX_FIELD("tsmd", tsmDocument),     TX_FIELD("undo", undoProc),
    TX_FIELD("prep", prepProc),        TX_FIELD("prop", properties),
    TX_FIELD("drag", currentDrag),     TX_FIELD("ptrk", preTrackDragHook),
    TX_FIELD("hidr", hiliteDropAreaHook), TX_FIELD("xdrg", translateDragHook),
    TX_FIELD("tluc", translucencyThreshold), TXSelectorEntry{0, 0, 0},
};

#undef TX_FIELD

TXUserInfoPair* pairs(TXHandle rec) { return reinterpret_cast<TXUserInfoPair*>(*(*rec)->hUserInfo); }

// Index of the pair with that tag, or of the end pair (negative: -1 - its index) when absent.
SInt32 findPair(OSType tag, TXHandle rec) {
  SInt32 i = 0;
  for (; pairs(rec)[i].tag != 0; ++i)
    if (pairs(rec)[i].tag == tag) return i;
  return -1 - i;
}

}  // namespace

UInt32 _TXLookupSelector(const TXSelectorEntry* table, OSType selector) {
  for (; table->selector != 0 || table->position != 0 || table->size != 0; ++table)
    if (table->selector == selector) return (UInt32(table->position) << 16) | table->size;
  return 0;
}

OSErr _TXGetField(const TXSelectorEntry* table, OSType selector, const void* base, void* value) {
  const UInt32 info = _TXLookupSelector(table, selector);
  if ((info & 0xFFFF) == 0) return paramErr;
  std::memcpy(value, static_cast<const char*>(base) + (info >> 16), info & 0xFFFF);
  return noErr;
}

OSErr _TXSetField(const TXSelectorEntry* table, OSType selector, const void* value, void* base) {
  const UInt32 info = _TXLookupSelector(table, selector);
  if ((info & 0xFFFF) == 0) return paramErr;
  std::memcpy(static_cast<char*>(base) + (info >> 16), value, info & 0xFFFF);
  return noErr;
}

OSErr TXSetInfo(OSType selector, const void* value, TXHandle rec) {
  const OSErr err = _TXSetField(kRecordSelectors.data(), selector, value, *rec);
  _TXSetStandardHooks(rec);
  return err;
}

OSErr TXGetInfo(OSType selector, void* value, TXHandle rec) {
  return _TXGetField(kRecordSelectors.data(), selector, *rec, value);
}

OSErr TXSetUserInfo(OSType tag, uintptr_t value, TXHandle rec) {
  const SInt32 at = findPair(tag, rec);
  if (at >= 0) {
    pairs(rec)[at].value = value;
    return noErr;
  }
  const TXUserInfoPair pair{tag, value};
  return _TXSplice((*rec)->hUserInfo, &pair, SInt32(sizeof pair), SInt32((-1 - at) * sizeof pair));
}

OSErr TXGetUserInfo(OSType tag, uintptr_t* value, TXHandle rec) {
  const SInt32 at = findPair(tag, rec);
  if (at < 0) return paramErr;
  if (value) *value = pairs(rec)[at].value;
  return noErr;
}

OSErr TXRemoveUserInfo(OSType tag, TXHandle rec) {
  const SInt32 at = findPair(tag, rec);
  if (at < 0) return paramErr;
  return _TXSplice((*rec)->hUserInfo, nullptr, -SInt32(sizeof(TXUserInfoPair)), SInt32(at * sizeof(TXUserInfoPair)));
}

OSErr TXSetProperty(OSType owner, OSType tag, SInt32 size, const void* data, TXHandle rec) {
  if ((*rec)->properties == nullptr) {
    TXCollection made = nullptr;
    if (_TXNewCollection(&made) != noErr) return memFullErr;
    (*rec)->properties = made;
  }
  return _TXCollectionPut((*rec)->properties, owner, tag, size, data);
}

OSErr TXGetProperty(OSType owner, OSType tag, SInt32 bufferSize, SInt32* actualSize, void* buffer, TXHandle rec) {
  return _TXCollectionGet((*rec)->properties, owner, tag, bufferSize, actualSize, buffer);
}

OSErr TXRemoveProperty(OSType owner, OSType tag, TXHandle rec) {
  return _TXCollectionRemove((*rec)->properties, owner, tag);
}
