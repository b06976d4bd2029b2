// Script text services over the drawing layer's character widths, two-byte characters whole.
#include "textengine/txmeasure.h"

#include "platform/gui/draw/text.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Mac Roman bytes above 0x7F that are letters.
constexpr std::array<bool, 128> kHighLetters = [] {
  std::array<bool, 128> t{};
  for (int b = 0x80; b <= 0x9F; ++b) t[b - 0x80] = true;
  for (int b : {0xA7, 0xAE, 0xAF, 0xB5, 0xBB, 0xBC, 0xBE, 0xBF, 0xC4, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD8, 0xD9,
                0xDE, 0xDF, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF1, 0xF2, 0xF3,
                0xF4, 0xF5})
    t[b - 0x80] = true;
  return t;
}();

constexpr bool isBlank(UInt8 b) { return b <= 32 || b == 0xCA; }

bool isWordChar(UInt8 b) {
  const SInt16 type = _TXMeasureCharType(reinterpret_cast<const char*>(&b), 0);
  return (type & kTXCharClassMask) != kTXCharPunct || (type & kTXPunctClassMask) == kTXPunctNumber;
}

SInt32 blanksIn(const char* text, SInt32 length) {
  SInt32 n = 0;
  for (SInt32 i = 0; i < length; ++i) n += text[i] == ' ';
  return n;
}

// Extra width of one blank when slop is spread over the blanks of the whole text.
Fixed slopPerBlank(const char* text, SInt32 length, Fixed slop) {
  if (slop == 0) return 0;
  const SInt32 blanks = blanksIn(text, length);
  return blanks ? Fixed(slop / blanks) : 0;
}

// Sums of widths run in 64 bits: a huge justification slop must not wrap.
Fixed pinFixed(SInt64 value) {
  return Fixed(std::clamp<SInt64>(value, std::numeric_limits<Fixed>::min(), std::numeric_limits<Fixed>::max()));
}

// The character at text[i]: its size in bytes, and its width with its share of the slop. A face
// of one-byte characters is read from its table of widths (SingleByteWidths), fetched once for
// the whole text: a long text is measured at layout, and the face is the same at every character.
SInt32 characterAt(const SInt16* widths, const char* text, SInt32 length, SInt32 i, Fixed perBlank, SInt64* width) {
  SInt16 pixels = 0;
  SInt32 size = 1;
  if (widths != nullptr) {
    pixels = widths[UInt8(text[i])];
  } else {
    size = CharacterAt(text, length, i, &pixels);
  }
  *width = SInt64(IntToFixed(pixels)) + (text[i] == ' ' ? perBlank : 0);
  return size;
}

}  // namespace

Fixed _TXMeasureWidth(const char* text, SInt32 count, SInt32 length, Fixed slop) {
  const Fixed perBlank = slopPerBlank(text, length, slop);
  const SInt16* widths = SingleByteWidths();
  SInt64 width = 0;
  // A character that count cuts through is not counted.
  for (SInt32 i = 0, size = 1; i < count; i += size) {
    SInt64 w = 0;
    size = characterAt(widths, text, length, i, perBlank, &w);
    if (i + size <= count) width += w;
  }
  return pinFixed(width);
}

SInt32 _TXMeasurePixelToChar(const char* text, SInt32 length, Fixed slop, Fixed pixelWidth, Boolean* leadingEdge,
                             Fixed* widthRemaining) {
  const Fixed perBlank = slopPerBlank(text, length, slop);
  const SInt16* widths = SingleByteWidths();
  SInt64 x = 0;
  for (SInt32 i = 0, size = 1; i < length; i += size) {
    SInt64 w = 0;
    size = characterAt(widths, text, length, i, perBlank, &w);
    if (pixelWidth < x + w) {
      *widthRemaining = -kFixedOne;
      const bool leftHalf = pixelWidth < x + w / 2;
      *leadingEdge = leftHalf;
      return leftHalf ? i : i + size;
    }
    x += w;
  }
  *widthRemaining = pinFixed(pixelWidth - x);
  *leadingEdge = false;
  return length;
}

SInt16 _TXMeasureCharToPixel(const char* text, SInt32 length, Fixed slop, SInt32 offset) {
  if (offset < 0) offset = 0;
  if (offset > length) offset = length;
  return SInt16(FixRound(_TXMeasureWidth(text, offset, length, slop)));
}

SInt32 _TXMeasureVisibleLength(const char* text, SInt32 length) {
  while (length > 0 && UInt8(text[length - 1]) <= 32) --length;
  return length;
}

Fixed _TXMeasurePortionLine(const char* text, SInt32 length) { return IntToFixed(blanksIn(text, length)); }

SInt16 _TXMeasureCharType(const char* text, SInt32 offset) {
  const UInt8 b = UInt8(text[offset]);
  if (isBlank(b)) return kTXCharPunct | kTXPunctBlank;
  if (b >= '0' && b <= '9') return kTXCharPunct | kTXPunctNumber;
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return kTXCharLetter;
  if (b >= 0x80) return kHighLetters[b - 0x80] ? SInt16(kTXCharEuroLetter) : SInt16(kTXCharPunct | kTXPunctSymbol);
  switch (b) {
    case '$': case '+': case '<': case '=': case '>': case '^': case '`': case '|': case '~':
      return kTXCharPunct | kTXPunctSymbol;
    default:
      return kTXCharPunct | kTXPunctNormal;
  }
}

void _TXMeasureFindWord(const char* text, SInt32 length, SInt32 offset, Boolean leadingEdge, SInt32* start,
                        SInt32* end) {
  if (length <= 0) {
    *start = *end = 0;
    return;
  }
  SInt32 at = leadingEdge ? offset : offset - 1;
  if (at < 0) at = 0;
  if (at >= length) at = length - 1;
  const UInt8 b = UInt8(text[at]);
  auto sameKind = [&](SInt32 i) {
    const UInt8 c = UInt8(text[i]);
    if (isWordChar(b)) return isWordChar(c);
    if (isBlank(b)) return isBlank(c) && c != 13 && b != 13;
    return false;
  };
  SInt32 s = at, e = at + 1;
  while (s > 0 && sameKind(s - 1)) --s;
  while (e < length && sameKind(e)) ++e;
  *start = s;
  *end = e;
}
