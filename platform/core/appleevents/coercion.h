// Coercion of descriptors from one type to another: installed handlers first, then the built-in
// ones (texts, numbers, type codes, file forms).
#pragma once

#include "platform/core/appleevents/descriptors.h"

using SRefCon = long;
using AECoerceDescProcPtr = OSErr (*)(const AEDesc* from, DescType toType, SRefCon refcon, AEDesc* result);

// Descriptor-based handlers only; a later install for the same pair replaces the earlier one.
OSErr AEInstallCoercionHandler(DescType fromType, DescType toType, AECoerceDescProcPtr handler, SRefCon refcon,
                               Boolean fromTypeIsDesc, Boolean isSysHandler);
// The same type (or typeWildCard) is a copy; -1700 when nothing converts.
OSErr AECoerceDesc(const AEDesc* desc, DescType toType, AEDesc* result);
OSErr AECoercePtr(DescType type, const void* data, Size size, DescType toType, AEDesc* result);
