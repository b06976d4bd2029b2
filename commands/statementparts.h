// Small pieces the command functions share when they read a statement.
#pragma once

#include "platform/core/mactypes.h"
#include "script/tokens.h"

inline constexpr short kErrWordsLeft = 19;
inline constexpr short kErrRestrictedCommand = 175;

// The statement ends at the end of its line (or of the text).
constexpr bool statementends(SInt16 token) { return token == tkendofline || token == tkendoftext; }
