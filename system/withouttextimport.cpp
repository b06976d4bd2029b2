// The program's stand-ins for the Word conversions of dropped files, which the glue does not give
// yet (externals/glueconvert.cpp gives the others): none is available (-1852, the handle
// unchanged).
#include "system/textimportseams.h"

namespace {

constexpr OSErr kNoConversion = -1852;

}  // namespace

OSErr convertwordtotext(Handle) { return kNoConversion; }
OSErr convertwordtortf(Handle) { return kNoConversion; }
