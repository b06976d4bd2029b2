// The XRTNs' callback table, in its fixed slot order (slots 46 and 47 empty).
#include "externals/nativeprocs.h"

#include <cstddef>

#include "externals/xrtnblock.h"
#include "externals/xrtnevents.h"
#include "platform/gui/events.h"

namespace {

// The interface's records mirror the engine's.
static_assert(sizeof(kvx_eventrecord) == sizeof(EventRecord));
// External code reads and writes these records by offset, so a field that moved on one side would
// be misread without any compile error. These checks turn that into a failed build.
static_assert(offsetof(kvx_eventrecord, message) == offsetof(EventRecord, message));
static_assert(offsetof(kvx_eventrecord, when) == offsetof(EventRecord, when));
// The point is split into separate fields on the interface's side; its v lies where the engine's
// where begins.
static_assert(offsetof(kvx_eventrecord, v) == offsetof(EventRecord, where));
static_assert(offsetof(kvx_eventrecord, modifiers) == offsetof(EventRecord, modifiers));
static_assert(sizeof(kvx_xrtnblock) == 64 && offsetof(kvx_xrtnblock, callbacks) == 56);
static_assert(offsetof(kvx_xrtnblock, arguments) == 8 && offsetof(kvx_xrtnblock, file) == 48);
// The table is 64 pointers long. The next three checks pin slots 15, 48 and 63, counted from 0, so
// a member added or dropped before them is noticed.
static_assert(sizeof(kvx_nativeprocs) == 64 * sizeof(void*));
static_assert(offsetof(kvx_nativeprocs, PRegisterEvent) == 15 * sizeof(void*));
static_assert(offsetof(kvx_nativeprocs, PGetCurTEHandle) == 48 * sizeof(void*));
static_assert(offsetof(kvx_nativeprocs, PGetKVWindowID) == 63 * sizeof(void*));
static_assert(offsetof(kvx_frontwindow, window) == 16 && offsetof(kvx_frontwindow, found) == 24 &&
              offsetof(kvx_frontwindow, visible) == 25 && offsetof(kvx_frontwindow, name) == 26);

// The table's slot takes the target as an integer while PUnRegisterEvent takes a pointer; this
// adapter only converts it.
int32_t unregisterevent(uint32_t code, uintptr_t target) {
  return PUnRegisterEvent(code, reinterpret_cast<const void*>(target));
}

// Filled by position, not by name. Neighbours with the same signature, such as PShowWin and
// PHideWin, could be swapped without a compile error, so keep the order of the members in
// kvx_nativeprocs.
constexpr kvx_nativeprocs table{
      PNewWin, PShowWin, PHideWin, PMoveWin, PSizeWin, PCloseWin, PSetWinPosition, PGetWinPosition,
      PShowHidePalettes, PGetWindowPtr, PSetReturnValString, PSetReturnValHandle, PAskKV, PAnswerKV,
      PGetFrontMostWindInfo, PRegisterEvent, unregisterevent, PPostXRTNEvent, PSendMessage, PHasMemory,
      PFormatString, PDecodeString, PDecodeParam, PEvalExpHandle, PEvalExpString, PEvalExpDouble, PEvalExpLong,
      PGetGlobalHandle, PGetGlobalString, PGetGlobalDouble, PGetGlobalLong, PSetGlobalHandle, PSetGlobalString,
      PSetGlobalDouble, PSetGlobalLong, PGetParamHandle, PGetParamString, PGetParamDouble, PGetParamLong,
      PGetParamLength, PGetFieldHandle, PGetFieldString, PSetFieldHandle, PSetFieldString, PShowHideKVPalettes,
      PGetKVWindowPtr, nullptr, nullptr, PGetCurTEHandle, PTouchCurTEHandle, PGetRead, PPutRead, PGetGAddr,
      PGetReadLong, PEvalLongExpHandle, PEvalLongExpString, PEvalLongExpDouble, PEvalLongExpLong,
      PSendMessageLong, PGetFieldHandleLong, PGetFieldStringLong, PSetFieldHandleLong, PSetFieldStringLong,
      PGetKVWindowID};

}  // namespace

const kvx_nativeprocs* nativeprocs() { return &table; }

// Event state is reset before the table is published through xrtncallbacks.
void initxrtns() {
  resetxrtnevents();
  xrtncallbacks = &table;
}
