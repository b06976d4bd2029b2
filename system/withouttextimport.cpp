// The program's stand-ins for the document conversions of dropped files: none is available
// (-1852, the handle unchanged).
#include "system/textimportseams.h"

namespace {

constexpr OSErr kNoConversion = -1852;

}  // namespace

OSErr convertrtftotext(Handle) { return kNoConversion; }
OSErr convertwordtotext(Handle) { return kNoConversion; }
OSErr converthtmltotext(Handle) { return kNoConversion; }
OSErr convertpdftotext(Handle) { return kNoConversion; }
OSErr convertwordxmltotext(Handle) { return kNoConversion; }
OSErr convertwebarchivetotext(Handle) { return kNoConversion; }
OSErr convertwordtortf(Handle) { return kNoConversion; }
OSErr convertpdftortf(Handle) { return kNoConversion; }
