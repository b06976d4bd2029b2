// The engine without the icon chooser and the instrument list: the statements that need them
// answer "not available in this version".
#include "dialogs/dialogseams.h"

namespace {
constexpr short kNotAvailable = 124;
}  // namespace

short askicon(hier*, atom*, const char*, Handle) { return kNotAvailable; }
short askinstrument(ConstStr255Param, long, Handle) { return kNotAvailable; }
