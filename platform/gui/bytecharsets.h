// One byte from one 8-bit character set into another, through the toolkit's converters (ICU
// names: "windows-1250", "windows-1251", "windows-1257", "macos-29-10.2", "macos-7_3-10.2").
#pragma once

#include "platform/core/mactypes.h"

// "?" when the byte has no equivalent or either set is unknown.
UInt8 TranscodeByte(UInt8 byte, const char* from, const char* to);
