// Token numbers of the reference words that the shared token table does not name.
#pragma once

#include "platform/core/mactypes.h"

namespace refword {
inline constexpr SInt16 button = 11028;
inline constexpr SInt16 graphic = 11132;
inline constexpr SInt16 part = 4201;
inline constexpr SInt16 project = 11271;
inline constexpr SInt16 item = 8002;
inline constexpr SInt16 previous = 11263;
inline constexpr SInt16 first = 7001;
inline constexpr SInt16 tenth = 7010;
inline constexpr SInt16 recent = 11281;
}  // namespace refword
