// Packed field text: the form a field's text takes in its data handle and in a card's background texts.
//
// Packed text, big-endian:
//   0          i16 n, the style elements (0 for text in a single style)
//   2          n × 20-byte elements {i32 first offset, i16 line height, i16 ascent, i16 font,
//              u8 face, u8 filler, i16 size, u16 red, green, blue}
//   2 + 20n    the text, up to the tail
//   size − 14  tail: i16 alignment (0 default, 1 centred, −1 right, −2 left, 2 justified; read
//              as its low byte, signed), i16 option word (written, never read), i16 font code (0
//              system font, 1 application font, else a font number), i16 size, i16 face (low
//              byte), u32 colour: red bits 0-9, green 10-19, blue 20-29, each the top 10 bits of
//              its 16-bit component (0 when the text has elements)
// The smallest packed text is 16 bytes. A run count or size that does not fit its handle is no
// packed text at all: readers load it as empty.
//
// Background-field texts of a card (card slot 36): entries {u32 spot id, u32 length L, L bytes of
// packed text}, back to back, one per field of the background in list order.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/mactypes.h"

constexpr Size kPackedTailBytes = 14;
constexpr Size kPackedTextMinimum = 16;
constexpr Size kStyleElementBytes = 20;

struct packedlayout {
  SInt32 runs;      // style elements, 0 for n < 1
  Size textoffset;
  Size textlength;
  Size tailoffset;
};

struct packedtail {
  SInt16 alignment;
  SInt16 options;
  SInt16 font;
  SInt16 size;
  SInt16 face;
  UInt32 colour;
};

// One style element as stored.
struct styleelement {
  SInt32 offset;
  SInt16 height;
  SInt16 ascent;
  SInt16 font;
  UInt8 face;
  SInt16 size;
  RGBColor colour;
};
void appendstyleelement(std::string* out, const styleelement& e);
styleelement readstyleelement(const UInt8* at);

// false when the handle holds no well-formed packed text.
bool packedtextlayout(Handle packed, packedlayout* layout);
packedtail readtail(const UInt8* at);
void writetail(UInt8* at, const packedtail& tail);

// Decodes the colour word: each 10-bit field shifted left by 6 (1023 → 65472).
void unpackreserve(const UInt32* colour, RGBColor* rgb);
UInt32 packreserve(const RGBColor& rgb);

// out = {i16 n and the elements as given} + text + tail; `runs` holds the i16 count and elements.
OSErr makepackedtext(Handle out, std::string_view runs, std::string_view text, const packedtail& tail);
// The empty text of a field with no stored text: {i16 0, tail −2, −1, default font, size, face, 0}.
OSErr emptypackedtext(Handle out);
