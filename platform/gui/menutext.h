// The item text of menu appends: items separated by ';' or Return, each with its metacharacters.
//
// Metacharacters: '^n' icon n (the digit's value), '!c' mark c, '<B' '<I' '<U' '<O' '<S' style (bold, italic,
// underline, outline, shadow; several add up), '/c' command key c, '(' disabled. A metacharacter
// that takes a character consumes it, whatever it is. The text "-" is a separator line.
#pragma once

#include "platform/core/draw/qdtypes.h"

#include <string>
#include <string_view>
#include <vector>

struct MenuItemText {
  std::string text;  // Mac Roman, without the metacharacters
  UInt8 icon = 0;
  UInt8 mark = 0;
  UInt8 cmd = 0;
  Style style = normal;
  bool enabled = true;
};

// One item per segment; an empty segment is an item with empty text.
std::vector<MenuItemText> ParseMenuItemText(std::string_view data);
