// What the embedded-object handlers of field text share: the object and link kinds, the numbers
// of a link iota's attachments, and reading an object's iota record and its texts.
#pragma once

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "store/objectrecords.h"
#include "textengine/txtypes.h"

#include <string>

namespace fieldobjects {

constexpr OSType kPicture = fourcc("PICT"), kLink = fourcc("HLnk");
constexpr OSType kTextLink = fourcc("TLnk"), kImageLink = fourcc("ILnk"), kAnchorLink = fourcc("ALnk");
enum : SInt32 { kAltTarget = 300, kAltLinkKind = 301, kAltImageType = 302 };
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// The object's unpacked iota record, or null when its data is not one.
inline const iota* iotaof(TXObjectHandle object) {
  Handle data = (**object).hData;
  return data != nullptr && GetHandleSize(data) == Size(sizeof(iota)) ? recordsof<iota>(data) : nullptr;
}

// The handle's bytes; empty without a handle.
inline std::string textof(Handle h) { return h ? std::string(*h, std::size_t(GetHandleSize(h))) : std::string(); }

// A four-character code as its characters.
inline std::string fourchars(OSType code) {
  return {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
}

}  // namespace fieldobjects
