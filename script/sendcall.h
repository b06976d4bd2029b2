// The common step of every send routine: the message's tokens and a fresh variable table made,
// one builder called with them, everything released again.
#pragma once

#include <functional>

#include "platform/core/mactypes.h"

struct atom;

using messagebuilder = std::function<short(atom* tokens, const char* text, Handle vars)>;

short sendshort(ConstStr255Param message, const messagebuilder& builder);
short sendlong(Handle message, const messagebuilder& builder);
// Whether a message of that lock kind stays unsent now.
bool messagelocked(short lockkind);
