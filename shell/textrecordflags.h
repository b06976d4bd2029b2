// The field flag bits that the field code keeps in a text record's refCon, as the text engine reads them.
#pragma once

#include "textengine/txtypes.h"

// Bit 18 of refCon: embedded objects (pictures, links) may be put into the record's text.
constexpr UInt32 kTXRefConAllowObjects = 0x40000;

// 1 when the record allows embedded objects; 0 otherwise or for no record.
SInt16 GetAllowObjectsFlag(TXHandle rec);
