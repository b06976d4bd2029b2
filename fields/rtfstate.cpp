// State of the RTF reader.
#include "fields/rtfstate.h"

SInt16 parsingRTF = 0;
