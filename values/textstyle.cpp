// The drawing port's text style taken from a field's stored text.
//
// The stored form ends with a 14-byte big-endian tail: alignment (i16), option flags (i16),
// font (i16), size (i16), face (i16), colour (i32).
#include "values/textstyle.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"

namespace {

constexpr Size kTailBytes = 14;
constexpr Size kUnstyledBytes = 2 + kTailBytes;

}  // namespace

void fixtext(Handle textstyle) {
  if (textstyle == nullptr) return;
  const Size size = GetHandleSize(textstyle);
  if (size < kTailBytes || size > kUnstyledBytes) return;
  const char* tail = *textstyle + size - kTailBytes;
  TextFont(getbe16s(tail + 4));
  TextSize(getbe16s(tail + 6));
  TextFace(Style(getbe16s(tail + 8)));
}
