// Where the RTF reader's bytes go: the destinations of its groups.
#pragma once

#include "platform/core/mactypes.h"

enum : SInt32 {
  kInDocument = 0,
  kInSkipped = 1,
  kInPicture = 2,
  kInFontTable = 3,
  kInColourTable = 4,
  kInInfo = 5,
  kInInfoProperty = 6,
  kInPrintRecord = 7,
  kInNeXTGraphic = 8,
  kInField = 9,
  kInFieldInstruction = 10,
  kInFieldResult = 11,
};
