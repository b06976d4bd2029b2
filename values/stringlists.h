// Localised texts from the engine's string lists: dialog and menu labels, and result texts.
#pragma once

#include "platform/core/mactypes.h"

// Entry n of string list 1005 (labels of dialogs and menus), or the empty string. The text lives
// in a buffer of its own that the next call overwrites.
StringPtr upstrsrc(short n);
// Entry n of string list 1007 (texts that commands put into the result), likewise.
StringPtr resultstr(short n);
