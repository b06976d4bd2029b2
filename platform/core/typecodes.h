// The type codes that carbon events and Apple event descriptors share.
#pragma once

#include "platform/core/mactypes.h"

enum : OSType {
  typeUInt32 = fourcc("magn"),
  typeSInt32 = fourcc("long"),
  typeSInt64 = fourcc("comp"),
  typeUInt16 = fourcc("ushr"),
  typeSInt16 = fourcc("shor"),
  typeChar = fourcc("TEXT"),
  typeWildCard = fourcc("****"),  // any type
};
