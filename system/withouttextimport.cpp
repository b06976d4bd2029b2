// The program's stand-ins for the document conversions of dropped files the glue does not give
// (externals/glueconvert.cpp gives the text of HTML, PDF, Word, Word XML and web archives and the
// RTF of Word documents): none is available (-1852, the handle unchanged).
#include "system/textimportseams.h"

namespace {

constexpr OSErr kNoConversion = -1852;

}  // namespace

OSErr convertrtftotext(Handle) { return kNoConversion; }
OSErr convertpdftortf(Handle) { return kNoConversion; }
