// Menu choices back to the current set: a menu result (id high, item low) sends "itemSelect" to
// its item, or acts on the engine's own items; command keys no menu takes become key messages.
#pragma once

#include "platform/core/mactypes.h"

#include <string_view>

constexpr short kNoSuchMenuItem = 63;
constexpr short kNoItemWithText = 64;

// The sent message's result, 0 for choices that send nothing, 63 when no line or item matches.
short docommand(SInt32 menuresult);
// The key message to the front card window's card; 0 without a visible card window.
short sendmenukey(unsigned char key);
// The first item whose text (leading NULs skipped) is `text` ignoring case, in the menus with ids
// 1, 2, … and then those of externals from 1023 on, chosen: docommand's result, or 64.
short domenu(std::string_view text);
