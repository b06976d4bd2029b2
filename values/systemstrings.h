// System strings and values: Unicode texts exchanged with the system, converted to and from the
// engine's Mac Roman bytes, handles and values.
//
// A system string is Unicode text in UTF-16 units, the form the platform layer hands over for
// names and texts; a null pointer stands for no string. Conversions use Mac Roman both ways: a
// character Mac Roman cannot hold fails the conversion with 237.
#pragma once

#include <optional>
#include <string>

#include "platform/core/mactypes.h"

struct fred;
struct HFSUniStr255;

using CFStringRef = const std::u16string*;
using CFStringEncoding = UInt32;
constexpr CFStringEncoding kCFStringEncodingMacRoman = 0;

struct CFRange {
  long location;
  long length;
};

// The Mac Roman bytes of a system string (none for a null one); false when a character has no
// Mac Roman form.
bool macromanof(CFStringRef s, std::string* bytes);
// System strings to handles; 0, 37 or 237. A null string gives an empty handle (or one NUL).
short cfstrtonewh(CFStringRef s, Handle* out);
short cfstrtonewnullh(CFStringRef s, Handle* out);
// Into an existing handle; a null string or handle changes nothing; a failed conversion empties it.
short cfstrtohand(CFStringRef s, Handle h);
// A new system string from NUL-ended text or a byte run in the encoding; none when the text
// cannot be read in it (only Mac Roman is known).
std::optional<std::u16string> CFStringCreateMutableWithCString(const char* text, CFStringEncoding encoding);
std::optional<std::u16string> CFStringCreateMutableWithBytes(const UInt8* bytes, long count,
                                                             CFStringEncoding encoding);
short CFRangeEqual(CFRange a, CFRange b);
// Bytes per unit of a Unicode encoding format code: 2 for the 16-bit forms, 4 for the 32-bit ones.
short bytesperchar(UInt32 format);

// Values and system strings.
short fredtonewcfstring(fred* f, std::u16string* out);
short CFStringtofred(CFStringRef s, fred* f);
short CFStringtonewfred(CFStringRef s, fred* f);
short cfstrtonewfred(CFStringRef s, fred* f);
// A file-system name in Mac Roman; true on success (the string is set empty first).
Boolean hfsunistr255tostring(const HFSUniStr255* name, StringPtr out);
