// The default handling of Apple events, the built-in command appleEvent: open application (with
// the editor's hand-over), reopen, open and print documents, close, quit, activate, do script,
// evaluate, subroutine calls and the engine's own command event. It works on the event being
// handled and reports positive engine errors in its reply as 'errn' and 'errs'.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// 0, or -989 when the event's class has no default handling (or no event is being handled).
short comappleevent(hier* context, atom* atoms, const char* source, Handle variables);
