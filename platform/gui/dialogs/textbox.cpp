// Text boxes: wrapped lines of Mac Roman text.
#include "platform/gui/dialogs/textbox.h"

#include "platform/gui/draw/quickdraw.h"

namespace {

// Measures `length` bytes from `start` in the current port's font, so wrapping and drawing agree
// only while that font stays the same.
SInt16 widthof(std::string_view text, SInt32 start, SInt32 length) {
  return TextWidth(text.data(), SInt16(start), SInt16(length));
}

}  // namespace

std::vector<TextBoxLine> TextBoxLines(std::string_view text, SInt16 width) {
  std::vector<TextBoxLine> lines;
  const SInt32 size = SInt32(text.size());
  SInt32 start = 0;
  while (start <= size) {
    SInt32 end = start;
    SInt32 lastbreak = -1;
    // The width test skips the first byte of a line, so a line takes at least one byte and the
    // loop advances even in a box narrower than a character.
    while (end < size && text[size_t(end)] != '\r') {
      if (text[size_t(end)] == ' ') lastbreak = end;
      if (end > start && widthof(text, start, end - start + 1) > width) break;
      ++end;
    }
    if (end < size && text[size_t(end)] != '\r') {
      // Too wide: break after the last blank, else inside the word.
      const SInt32 cut = lastbreak >= start ? lastbreak + 1 : end;
      // With room for four equal characters, "ab cd" overflows at 'd': the blank at 2 gives a cut
      // of 3 and the lines {0,3} and {3,2}.
      lines.push_back({start, cut - start});
      start = cut;
      continue;
    }
    lines.push_back({start, end - start});
    if (end >= size) break;
    // After a final return `start` equals `size`, and the loop runs once more to add the empty
    // last line.
    start = end + 1;  // past the return
  }
  return lines;
}

SInt16 TextBoxLineHeight() {
  FontInfo info{};
  GetFontInfo(&info);
  return SInt16(info.ascent + info.descent + info.leading);
}

void TETextBox(const void* text, SInt32 length, const Rect* box, SInt16 justification) {
  const std::string_view bytes(static_cast<const char*>(text), size_t(length > 0 ? length : 0));
  RgnHandle saved = NewRgn();
  GetClip(saved);
  ClipRect(box);
  EraseRect(box);
  FontInfo info{};
  GetFontInfo(&info);
  const SInt16 lineheight = SInt16(info.ascent + info.descent + info.leading);
  SInt16 baseline = SInt16(box->top + info.ascent);
  for (const TextBoxLine& line : TextBoxLines(bytes, SInt16(box->right - box->left))) {
    // A line that starts above the bottom edge is still drawn, and the clip cuts it.
    if (baseline - info.ascent >= box->bottom) break;
    SInt16 h = box->left;
    const SInt16 w = widthof(bytes, line.start, line.length);
    if (justification == 1) h = SInt16(box->left + (box->right - box->left - w) / 2);
    if (justification == -1) h = SInt16(box->right - w);
    MoveTo(h, baseline);
    DrawText(bytes.data(), SInt16(line.start), SInt16(line.length));
    baseline = SInt16(baseline + lineheight);
  }
  SetClip(saved);
  DisposeRgn(saved);
}
