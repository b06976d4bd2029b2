// The program's stand-ins for the document conversions of dropped files that are not built: none
// is available (-1852, the handle unchanged). The text of HTML, PDF, Word XML and web archives
// comes through the glue (externals/glueconvert.cpp).
#include "system/textimportseams.h"

namespace {

constexpr OSErr kNoConversion = -1852;

}  // namespace

OSErr convertrtftotext(Handle) { return kNoConversion; }
OSErr convertwordtotext(Handle) { return kNoConversion; }
OSErr convertwordtortf(Handle) { return kNoConversion; }
OSErr convertpdftortf(Handle) { return kNoConversion; }
