// The Dialog Manager's four parameter texts.
#include "platform/gui/paramtext.h"

#include <array>
#include <cstring>

namespace {
std::array<Str255, 4>& paramtexts() {
  static std::array<Str255, 4> texts{};
  return texts;
}
}  // namespace

void ParamText(ConstStr255Param param0, ConstStr255Param param1, ConstStr255Param param2,
               ConstStr255Param param3) {
  const std::array<ConstStr255Param, 4> given{param0, param1, param2, param3};
  for (size_t i = 0; i < given.size(); ++i) {
    if (given[i] != nullptr) std::memcpy(paramtexts()[i], given[i], size_t(given[i][0]) + 1);
  }
}

void GetParamText(short index, Str255 out) {
  if (index < 0 || index > 3) {
    out[0] = 0;
    return;
  }
  std::memcpy(out, paramtexts()[size_t(index)], size_t(paramtexts()[size_t(index)][0]) + 1);
}
