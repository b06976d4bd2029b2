// The engine without the instrument list: ask instrument answers "not available in this version".
#include "dialogs/dialogseams.h"

namespace {
constexpr short kNotAvailable = 124;
}  // namespace

short askinstrument(ConstStr255Param, long, Handle) { return kNotAvailable; }
