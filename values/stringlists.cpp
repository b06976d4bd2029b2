// Localised texts from the engine's string lists: dialog and menu labels, and result texts.
#include "values/stringlists.h"

#include "platform/core/resourcefile.h"

namespace {

constexpr short kLabelList = 1005;
constexpr short kResultList = 1007;

StringPtr lookup(Str255 buffer, short list, short n) {
  buffer[0] = 0;
  GetIndString(buffer, list, n);
  return buffer;
}

}  // namespace

StringPtr upstrsrc(short n) {
  static Str255 buffer;
  return lookup(buffer, kLabelList, n);
}

StringPtr resultstr(short n) {
  static Str255 buffer;
  return lookup(buffer, kResultList, n);
}
