// The program's stand-ins for the text encodings and document conversions of dropped files: every
// text is Mac Roman and no conversion is available (-1852, the handle unchanged).
#include "system/textimportseams.h"

namespace {
constexpr OSErr kNoConversion = -1852;
}

UInt32 sniffEncoding(Handle) { return 0; }
OSErr cfconvertextencoding(Handle, UInt32, UInt32) { return kNoConversion; }
OSErr convertrtftotext(Handle) { return kNoConversion; }
OSErr convertwordtotext(Handle) { return kNoConversion; }
OSErr converthtmltotext(Handle) { return kNoConversion; }
OSErr convertpdftotext(Handle) { return kNoConversion; }
OSErr convertwordxmltotext(Handle) { return kNoConversion; }
OSErr convertwebarchivetotext(Handle) { return kNoConversion; }
