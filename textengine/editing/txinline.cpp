// Inline input: the text an input method composes lives in the record as its active input area,
// hilited as the input method asks, until the input method confirms it; one session is one
// typing action.
//
// A hilite range array ('tray') is packed big-endian: a 16-bit count n, then n entries of 10
// bytes {start: i32, end: i32, hilite kind: i16}, offsets from the start of the active area; a
// text range ('txrn') is one such entry. A kind whose absolute value is 1 is the caret.
#include "textengine/editing/txinline.h"

#include "fields/fieldroutes.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/windowports.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txarrays.h"
#include "textengine/txfonts.h"
#include "textengine/txmemory.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr Size kRangeEntrySize = 10;

struct tsmhandler {
  AEEventID id;
  AEEventHandlerProcPtr handler;
};
constexpr std::array<tsmhandler, 4> kHandlers = {{
    {kUpdateActiveInputArea, _TXHandleUpdateActiveInputArea},
    {kPos2Offset, _TXHandlePositionToOffset},
    {kOffset2Pos, _TXHandleOffsetToPosition},
    {kGetSelectedText, _TXHandleGetSelectedText},
}};
bool handlersFetched = false;

// The record an event names. The reference comes from outside: it is taken as a record only
// when it is a live record handle whose document is live and names that record.
OSErr recordOf(const AppleEvent* event, TXHandle* rec) {
  SInt64 reference = 0;
  Size actual = 0;
  if (OSErr err = AEGetParamPtr(event, keyAETSMDocumentRefcon, typeSInt64, nullptr, &reference, sizeof reference, &actual))
    return err;
  const Handle block = reinterpret_cast<Handle>(static_cast<std::intptr_t>(reference));
  if (actual != sizeof reference || !IsHandleValid(block) || GetHandleSize(block) != Size(sizeof(TXRec)))
    return errAEEventNotHandled;
  const TXHandle named = reinterpret_cast<TXHandle>(block);
  if (!IsLiveTSMDocument((*named)->tsmDocument, SRefCon(reference))) return errAEEventNotHandled;
  *rec = named;
  return noErr;
}

// Runs with the record's port current.
class RecordPort {
 public:
  explicit RecordPort(TXHandle rec) {
    GetPort(&saved_);
    if ((*rec)->port) SetPort((*rec)->port);
  }
  ~RecordPort() { SetPort(saved_); }
  RecordPort(const RecordPort&) = delete;
  RecordPort& operator=(const RecordPort&) = delete;

 private:
  GrafPtr saved_ = nullptr;
};

struct pinrange {
  SInt32 start;
  SInt32 end;
};

// The range to keep visible: the event's, relative to the area's start, or the old area.
OSErr pinRangeOf(const AppleEvent* event, SInt32 areaStart, SInt32 oldEnd, SInt32 length, pinrange* pin) {
  UInt8 entry[kRangeEntrySize];
  Size actual = 0;
  const OSErr err = AEGetParamPtr(event, keyAEPinRange, typeTextRange, nullptr, entry, sizeof entry, &actual);
  if (err == errAEDescNotFound) {
    *pin = {areaStart, oldEnd};
  } else if (err != noErr) {
    return err;
  } else if (actual != kRangeEntrySize) {
    return kTXErrMalformedData;
  } else {
    *pin = {areaStart + _TXPinInRange(getbe32s(entry), 0, length), areaStart + _TXPinInRange(getbe32s(entry + 4), 0, length)};
  }
  _TXReorder(&pin->start, &pin->end);
  return noErr;
}

// A composition the input method could not confirm stays as typed text, no longer hilited.
void confirmInPlace(TXHandle rec) {
  const SInt32 start = (*rec)->tsmAreaStart, end = (*rec)->tsmAreaEnd;
  TXStyleAttributes plain{};
  _TXSetStyleRange(start, end, kTXCopyInputHilite, &plain, rec);
  _TXAdjustUndoRange(end - start, rec);
  (*rec)->tsmAreaStart = (*rec)->tsmAreaEnd = -1;
  _TXRedraw(start, end, rec);
}

// Text in a script the typing style's font does not write takes that script's font.
void followScriptOf(const AppleEvent* event, TXHandle rec) {
  ScriptLanguageRecord written{};
  Size actual = 0;
  if (AEGetParamPtr(event, keyAETSMScriptTag, typeIntlWritingCode, nullptr, &written, sizeof written, &actual) != noErr ||
      actual != sizeof written || !_TXIsScriptEnabled(written.fScript))
    return;
  if (_TXFontScript((*rec)->nullStyle.tsFont) == written.fScript) return;
  TXStyleAttributes font{};
  font.tsFont = _TXScriptAppFont(written.fScript);
  _TXSetNullStyle(kTXCopyFont, &font, rec);
}

template <typename T>
OSErr putReply(AppleEvent* reply, AEKeyword key, DescType type, const T& value) {
  return AEPutParamPtr(reply, key, type, &value, sizeof value);
}

}  // namespace

OSErr _TXRegisterWithTSM(TXHandle rec) {
  const OSType interfaces[1] = {kTextServiceClass};
  TSMDocumentID document = nullptr;
  const OSErr err = NewTSMDocument(1, interfaces, &document, SRefCon(reinterpret_cast<std::intptr_t>(rec)));
  (*rec)->tsmDocument = document;
  return err == tsmNeverRegisteredErr ? OSErr(noErr) : err;
}

void TXInstallTSMHandlers() {
  handlersFetched = true;
  for (const tsmhandler& h : kHandlers)
    if (AEInstallEventHandler(kTextServiceClass, h.id, h.handler, 0, false) != noErr) return;
}

OSErr TXRemoveTSMHandlers() {
  if (!handlersFetched) return errAEHandlerNotFound;
  OSErr first = noErr;
  for (const tsmhandler& h : kHandlers) {
    const OSErr err = AERemoveEventHandler(kTextServiceClass, h.id, h.handler, false);
    if (first == noErr) first = err;
  }
  return first;
}

OSErr TXHandleTSMEvent(const AppleEvent* event, AppleEvent* reply) {
  AEEventClass eventClass = 0;
  AEEventID id = 0;
  AEGetAttributePtr(event, keyEventClassAttr, typeType, nullptr, &eventClass, sizeof eventClass, nullptr);
  if (eventClass != kTextServiceClass) return errAEEventNotHandled;
  AEGetAttributePtr(event, keyEventIDAttr, typeType, nullptr, &id, sizeof id, nullptr);
  for (const tsmhandler& h : kHandlers)
    if (h.id == id) return h.handler(event, reply, 0);
  return noErr;
}

OSErr _TXHandleUpdateActiveInputArea(const AppleEvent* event, AppleEvent*, SRefCon) {
  TXHandle rec = nullptr;
  if (OSErr err = recordOf(event, &rec)) return err;
  if (featureOn(rec, featureReadOnly)) return kTXErrReadOnly;
  // The input method's events arrive whatever port is current: the record draws in its own.
  const RecordPort port(rec);
  if ((*rec)->tsmPreHook) (*rec)->tsmPreHook(rec);
  if ((*rec)->flags & flagCaretVisible) _TXBlinkCaret(rec);

  AEDesc data{typeNull, nullptr};
  if (OSErr err = AEGetParamDesc(event, keyAETheData, typeChar, &data)) return err;
  Handle text = nullptr;
  OSErr err = _TXAllocate(0, kTXAllocTempFirst, &text);
  if (!err) err = _TXCopyAEDescData(&data, text);
  AEDisposeDesc(&data);
  if (err) {
    _TXForgetHandle(&text);
    return err;
  }
  const SInt32 length = SInt32(GetHandleSize(text));
  SInt32 fixed = 0;
  err = AEGetParamPtr(event, keyAEFixLength, typeSInt32, nullptr, &fixed, sizeof fixed, nullptr);
  if (fixed == -1) fixed = length;
  if (!err && (fixed < 0 || fixed > length)) err = paramErr;
  if (err) {
    _TXForgetHandle(&text);
    return err;
  }

  TXRec& r = **rec;
  if (r.tsmAreaStart < 0) {
    r.tsmAreaStart = r.selStart;
    r.tsmAreaEnd = r.selEnd;
    if (!TXIsTyping(rec)) _TXModify(r.selStart, r.selEnd, 0, actionKindTyping, actionSavesAll, rec);
  }
  const SInt32 start = (*rec)->tsmAreaStart, oldEnd = (*rec)->tsmAreaEnd;
  err = _TXDeleteRange(start, oldEnd, rec);
  if (fieldhooks.setfieldel) fieldhooks.setfieldel(rec, 1);
  _TXSynchNullStyle(rec);
  followScriptOf(event, rec);
  TextFont((*rec)->nullStyle.tsFont);
  if (!err) err = _TXInsertText(start, *text, length, rec);
  _TXForgetHandle(&text);
  if (err) {
    (*rec)->tsmAreaStart = (*rec)->tsmAreaEnd = -1;
    return err;
  }

  pinrange pin{};
  err = pinRangeOf(event, start, std::min(oldEnd, (*rec)->textLength), length, &pin);
  // The caret stands after the confirmed text unless the input method places it.
  (*rec)->clickCount = 0;
  (*rec)->selStart = (*rec)->selEnd = start + fixed;
  (*rec)->tsmAreaStart = start + fixed;
  (*rec)->tsmAreaEnd = start + length;
  if (!err && fixed < length) {
    AEDesc ranges{typeNull, nullptr};
    const OSErr read = AEGetParamDesc(event, keyAEHiliteRange, typeTextRangeArray, &ranges);
    if (read == noErr) {
      Handle array = nullptr;
      err = _TXAllocate(0, kTXAllocTempFirst, &array);
      if (!err) err = _TXCopyAEDescData(&ranges, array);
      if (!err) err = _TXHiliteRangeArray(array, rec);
      _TXForgetHandle(&array);
    } else if (read != errAEDescNotFound) {
      err = read;
    }
    AEDisposeDesc(&ranges);
  }

  const bool autoScroll = featureOn(rec, featureAutoScroll);
  (*rec)->features &= ~FeatureBit(featureAutoScroll);
  const OSErr drawn = _TXRedraw(start, start + length, rec);
  if (autoScroll) {
    (*rec)->features |= FeatureBit(featureAutoScroll);
    if (!_TXScrollIntoView(pin.start, rec) && pin.end > pin.start) _TXScrollIntoView(pin.end, rec);
  }
  // Confirmed text leaves the area and joins the session's typing action, so that one undo takes
  // back all the session left and puts back what it replaced.
  _TXAdjustUndoRange(fixed, rec);
  if (fixed == length) (*rec)->tsmAreaStart = (*rec)->tsmAreaEnd = -1;
  if ((*rec)->tsmPostHook)
    (*rec)->tsmPostHook(rec, fixed, (*rec)->tsmAreaStart, (*rec)->tsmAreaEnd, pin.start, pin.end);
  return err ? err : drawn;
}

OSErr _TXHiliteRangeArray(Handle rangeArray, TXHandle rec) {
  if (rangeArray == nullptr) return nilHandleErr;
  const Size size = GetHandleSize(rangeArray);
  if (size < 2) return kTXErrMalformedData;
  const UInt8* bytes = reinterpret_cast<const UInt8*>(*rangeArray);
  const SInt32 count = getbe16(bytes);
  // The count comes from the input method: it must match the entries the array holds.
  if (size != 2 + kRangeEntrySize * count) return kTXErrMalformedData;
  const SInt32 areaStart = (*rec)->tsmAreaStart, areaEnd = std::max((*rec)->tsmAreaEnd, areaStart);
  for (SInt32 i = 0; i < count; ++i) {
    const UInt8* entry = bytes + 2 + kRangeEntrySize * i;
    SInt32 start = _TXPinInRange(SInt32(SInt64(areaStart) + getbe32s(entry)), areaStart, areaEnd);
    SInt32 end = _TXPinInRange(SInt32(SInt64(areaStart) + getbe32s(entry + 4)), areaStart, areaEnd);
    _TXReorder(&start, &end);
    const SInt16 kind = SInt16(std::abs(getbe16s(entry + 8)));
    if (kind == kTSMCaretPosition) {
      (*rec)->selStart = start;
      (*rec)->selEnd = end;
      (*rec)->clickCount = 0;
      continue;
    }
    TXStyleAttributes hilite{};
    hilite.tsInputHilite = kind;
    if (OSErr err = _TXSetStyleRange(start, end, kTXCopyInputHilite, &hilite, rec)) return err;
  }
  return noErr;
}

OSErr _TXHandlePositionToOffset(const AppleEvent* event, AppleEvent* reply, SRefCon) {
  TXHandle rec = nullptr;
  if (OSErr err = recordOf(event, &rec)) return err;
  Point where{};
  if (OSErr err = AEGetParamPtr(event, keyAECurrentPoint, typeQDPoint, nullptr, &where, sizeof where, nullptr))
    return err;
  {
    const RecordPort port(rec);
    GlobalToLocal(&where);
  }
  const LongPoint point{where.v, where.h};
  SInt8 edge = 0;
  SInt32 offset = TXGetOffset(&point, &edge, rec);
  const LongRect& view = (*rec)->viewRect;
  SInt16 region = kTSMInsideOfBody;
  if (point.v < view.top || point.v >= view.bottom || point.h < view.left || point.h >= view.right) {
    region = kTSMOutsideOfBody;
  } else if (_TXOffsetInRange(offset, edge, (*rec)->tsmAreaStart, (*rec)->tsmAreaEnd)) {
    region = kTSMInsideOfActiveInputArea;
    offset -= (*rec)->tsmAreaStart;
  }
  if (OSErr err = putReply(reply, keyAERegionClass, typeSInt16, region)) return err;
  if (OSErr err = putReply(reply, keyAEOffset, typeSInt32, offset)) return err;
  return putReply(reply, keyAELeftSide, typeBoolean, Boolean(edge != 0));
}

OSErr _TXHandleOffsetToPosition(const AppleEvent* event, AppleEvent* reply, SRefCon) {
  TXHandle rec = nullptr;
  if (OSErr err = recordOf(event, &rec)) return err;
  if ((*rec)->tsmAreaStart < 0) return errOffsetInvalid;
  SInt32 offset = 0;
  if (OSErr err = AEGetParamPtr(event, keyAEOffset, typeSInt32, nullptr, &offset, sizeof offset, nullptr)) return err;
  const SInt64 absolute = SInt64(offset) + (*rec)->tsmAreaStart;
  // The caret after the last composed character stands at the area's end.
  if (absolute < (*rec)->tsmAreaStart || absolute > (*rec)->tsmAreaEnd) return errOffsetInvalid;
  LongPoint point{};
  SInt16 lineHeight = 0;
  TXGetPoint(SInt32(absolute), 1, &point, &lineHeight, rec);
  point.v += lineHeight;
  const LongRect& view = (*rec)->viewRect;
  if (point.h < view.left || point.h > view.right || point.v < view.top || point.v > view.bottom)
    return errOffsetIsOutsideOfView;
  Point where{SInt16(point.v), SInt16(point.h)};
  {
    const RecordPort port(rec);
    LocalToGlobal(&where);
  }
  const TXStyleAttributes& typing = (*rec)->nullStyle;
  if (OSErr err = putReply(reply, keyAEPoint, typeQDPoint, where)) return err;
  if (OSErr err = putReply(reply, keyAETSMTextFont, typeSInt16, typing.tsFont)) return err;
  if (OSErr err = putReply(reply, keyAETSMTextPointSize, typeSInt16, typing.tsSize)) return err;
  if (OSErr err = putReply(reply, keyAETextLineAscent, typeSInt16, typing.runAscent)) return err;
  return putReply(reply, keyAETextLineHeight, typeSInt16, typing.runHeight);
}

OSErr _TXHandleGetSelectedText(const AppleEvent* event, AppleEvent* reply, SRefCon) {
  TXHandle rec = nullptr;
  if (OSErr err = recordOf(event, &rec)) return err;
  const SInt32 start = (*rec)->selStart, end = (*rec)->selEnd;
  return AEPutParamPtr(reply, keyAETheData, typeChar, TXTextPtr(rec) + start, end - start);
}

void TXStopInlineSession(TXHandle rec) {
  if ((*rec)->tsmAreaStart < 0 || (*rec)->tsmDocument == nullptr) return;
  FixTSMDocument((*rec)->tsmDocument);
  if ((*rec)->tsmAreaStart >= 0) confirmInPlace(rec);
}
