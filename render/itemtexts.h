// The item texts of tabs, segmented views and data browsers: the magic user properties
// "tabData", "segmentData" and "columnData", read from projects.
//
// One item a line, lines ending at a return (13), fields within a line ending at a tab (9), empty
// fields kept. Tabs and segments: label (up to 255 characters), enabled ("true", any case; a line
// without a second field is enabled), icon (decimal; 0 and exactly four characters may name a
// file type). Columns: title, type word, minimum width (20), maximum width (100), justification
// ("left", "center", "right", "default").
#pragma once

#include "platform/core/mactypes.h"

#include <string>
#include <string_view>
#include <vector>

struct labelleditem {
  std::string label;
  bool enabled = true;
  SInt32 icon = 0;  // a file type's four characters as their number, when taken as one
};

struct columnitem {
  std::string title;
  OSType type;  // 'text', 'icnr', 'ticn', 'date', 'chbx', 'prog', 'rank', 'menu', 'sldr', '????'
  bool relative = false;  // relative dates
  SInt16 minimumwidth = 20;
  SInt16 maximumwidth = 100;
  SInt16 justification = 0;  // -2 left, 1 centre, -1 right, 0 default
};

// The lines as the engine's line counter counts them: a text ending in a return has no empty
// line after it.
SInt32 countitemlines(std::string_view text);
// The tabs or segments of the text; a four-character icon field of value 0 is a file type when
// filetypes is set.
std::vector<labelleditem> parselabelleditems(std::string_view text, bool filetypes);
std::vector<columnitem> parsecolumnitems(std::string_view text);
