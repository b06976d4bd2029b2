// The engine without the choosers and the save dialog: the statements that need them answer
// "not available in this version".
#include "dialogs/dialogseams.h"

namespace {
constexpr short kNotAvailable = 124;
}  // namespace

short runchooser(short, short, const Str255[3], short, short, short, Str255, SInt16*, SInt32*) { return kNotAvailable; }
short answerprogram(hier*, atom*, const char*, Handle) { return kNotAvailable; }
short asklist(hier*, atom*, const char*, Handle) { return kNotAvailable; }
short askicon(hier*, atom*, const char*, Handle) { return kNotAvailable; }
short askinstrument(ConstStr255Param, long, Handle) { return kNotAvailable; }
short runsavedialog(ConstStr255Param, ConstStr255Param, short, short, Str255, SInt16*, SInt32*) { return kNotAvailable; }
