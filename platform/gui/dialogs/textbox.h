// Text boxes: Mac Roman text wrapped at word breaks to a width in the current port's font, the
// one layout that static text, edit text and the measuring of dialog texts share.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"

// A line of a box: its first byte and its length (without the return that ended it).
struct TextBoxLine {
  SInt32 start = 0;
  SInt32 length = 0;
};

// The lines of the text in a box of that width: a return ends a line, and a line that would pass
// the width breaks after its last blank, or inside a word wider than the box. The empty text is
// one empty line.
std::vector<TextBoxLine> TextBoxLines(std::string_view text, SInt16 width);
// The height of one line of the current port's font.
SInt16 TextBoxLineHeight();
// Draws the text into the box, lines from its top, clipped to it; the box is erased first.
void TETextBox(const void* text, SInt32 length, const Rect* box, SInt16 justification);
