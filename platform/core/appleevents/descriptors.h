// Apple event descriptors: typed data, lists, records, and events with parameters and attributes.
// A descriptor owns its body; every put copies, every get gives a copy the caller disposes.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/core/typecodes.h"

using DescType = UInt32;
using AEKeyword = UInt32;
using AEEventClass = UInt32;
using AEEventID = UInt32;

// Declares typed values that nest: a descriptor pairs a type code with an opaque body, and the
// same struct serves as a plain value, list, record, address or event. Items go into a list by
// index, into a record or an event's parameters by keyword, and an event's attributes are reached
// by a separate set of calls. Failures come back as OSErr codes, so results arrive through
// pointers. Callers release what they create or get with AEDisposeDesc.
struct AEDescBody;
// A plain struct with no destructor: assigning one copies the pointer, not the body, and both then
// name the same body. Use AEDuplicateDesc when each side must dispose of its own.
struct AEDesc {
  DescType descriptorType;
  AEDescBody* dataHandle;
};
using AEDescList = AEDesc;
using AERecord = AEDesc;
using AEAddressDesc = AEDesc;
using AppleEvent = AEDesc;

// Codes are four characters long, so shorter names are padded with a space, as in "psn " and "fss
// ".
enum : DescType {
  typeNull = fourcc("null"), typeUnicodeText = fourcc("utxt"),
  typeUTF8Text = fourcc("utf8"), typeIEEE64BitFloatingPoint = fourcc("doub"), typeBoolean = fourcc("bool"),
  typeTrue = fourcc("true"), typeFalse = fourcc("fals"), typeType = fourcc("type"), typeEnumerated = fourcc("enum"),
  typeAEList = fourcc("list"), typeAERecord = fourcc("reco"), typeAppleEvent = fourcc("aevt"),
  typeProcessSerialNumber = fourcc("psn "), typeApplicationURL = fourcc("aprl"), typeFileURL = fourcc("furl"),
  typeAlias = fourcc("alis"), typeFSRef = fourcc("fsrf"), typeFSS = fourcc("fss "), typeAddress = fourcc("ADDR"),
};

// Parameter and attribute keywords share this one type, so the compiler won't catch a keyword
// passed to the wrong family of calls. The event manager reads the Attr ones through the attribute
// calls and keyErrorNumber through the parameter calls.
enum : AEKeyword {
  keyDirectObject = fourcc("----"),
  keyErrorNumber = fourcc("errn"),
  keyErrorString = fourcc("errs"),
  keyEventClassAttr = fourcc("evcl"),
  keyEventIDAttr = fourcc("evid"),
  keyAddressAttr = fourcc("addr"),
  keyReturnIDAttr = fourcc("rtid"),
  keyTransactionIDAttr = fourcc("tran"),
  keyEventSourceAttr = fourcc("esrc"),
  keyOriginalAddressAttr = fourcc("from"),
  keyTimeoutAttr = fourcc("timo"),
  keyInteractLevelAttr = fourcc("inte"),
  keyOptionalKeywordAttr = fourcc("optk"),
  keyMissedKeywordAttr = fourcc("miss"),
};

// The values are not listed in numeric order: -1719 stands before -1716.
enum : OSErr {
  errAECoercionFail = -1700, errAEDescNotFound = -1701, errAECorruptData = -1702, errAEWrongDataType = -1703,
  errAENotAEDesc = -1704, errAEBadListItem = -1705, errAENewerVersion = -1706, errAENotAppleEvent = -1707,
  errAEEventNotHandled = -1708, errAEReplyNotValid = -1709, errAEUnknownSendMode = -1710,
  errAEWaitCanceled = -1711, errAETimeout = -1712, errAENoUserInteraction = -1713,
  errAENotASpecialFunction = -1714, errAEIllegalIndex = -1719, errAEUnknownAddressType = -1716,
  errAEHandlerNotFound = -1717,
  connectionInvalid = -609, noUserInteractionAllowed = -610,
   errAEEventFiltered = -1725, noPortErr = -903, destPortErr = -906,
};

// Event sources, the 'esrc' attribute.
enum : SInt16 { kAEUnknownSource = 0, kAEDirectCall = 1, kAESameProcess = 2, kAELocalProcess = 3, kAERemoteProcess = 4 };


OSErr AECreateDesc(DescType type, const void* data, Size size, AEDesc* result);
OSErr AEDisposeDesc(AEDesc* desc);
OSErr AEDuplicateDesc(const AEDesc* desc, AEDesc* result);
Size AEGetDescDataSize(const AEDesc* desc);
OSErr AEGetDescData(const AEDesc* desc, void* data, Size maximumSize);

// Lists and records. Index 0 of AEPutPtr and AEPutDesc appends; items count from 1.
OSErr AECreateList(const void* factoringPtr, Size factoredSize, Boolean isRecord, AEDescList* result);
OSErr AECountItems(const AEDescList* list, long* count);
// Two calls with index 0 on an empty list leave items 1 and 2.
OSErr AEPutPtr(AEDescList* list, long index, DescType type, const void* data, Size size);
OSErr AEPutDesc(AEDescList* list, long index, const AEDesc* desc);
OSErr AEGetNthDesc(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword, AEDesc* result);
OSErr AEGetNthPtr(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword, DescType* typeCode,
                  void* data, Size maximumSize, Size* actualSize);
OSErr AEPutKeyDesc(AERecord* record, AEKeyword keyword, const AEDesc* desc);

// Events: the parameters are the event's record; the attributes a second one.
OSErr AECreateAppleEvent(AEEventClass eventClass, AEEventID eventID, const AEAddressDesc* target, SInt16 returnID,
                         SInt32 transactionID, AppleEvent* result);
// The size must match the type: the event manager passes typeSInt16 with the size of an SInt16.
OSErr AEPutParamPtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size);
OSErr AEPutParamDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc);
OSErr AEGetParamDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result);
OSErr AEGetParamPtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType, DescType* typeCode, void* data,
                    Size maximumSize, Size* actualSize);
OSErr AEPutAttributePtr(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size);
OSErr AEPutAttributeDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc);
// The event manager passes typeWildCard as desiredType to take the address in whatever type it
// has.
OSErr AEGetAttributeDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result);
OSErr AEGetAttributePtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType, DescType* typeCode,
                        void* data, Size maximumSize, Size* actualSize);
