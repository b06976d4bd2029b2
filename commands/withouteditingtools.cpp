// The engine without the authoring tools: no bitmap or graphic is ever being edited, and there is
// no selection of objects to clear.
#include "commands/editingseams.h"

void bmapkey() {}
void graphkey() {}
namespace {
constexpr short kNotAvailable = 124;
}  // namespace

short comclear(hier*, atom*, const char*, Handle) { return kNotAvailable; }
