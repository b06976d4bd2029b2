// The flag of RTF being read into a field.
#include "fields/rtfstate.h"

namespace {

SInt16 rtfbeingparsed = 0;

}  // namespace

SInt16 parsingRTF() { return rtfbeingparsed; }
void setParsingRTF(SInt16 value) { rtfbeingparsed = value; }
