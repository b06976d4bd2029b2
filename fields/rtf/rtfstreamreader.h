// A small streaming RTF reader: RTF bytes, buffer by buffer, into plain text with style runs in
// the older packed field-text form. It is the reader of typed content loading (RTF that a field
// gets from a file or a URL); everything else reads RTF into a text record.
//
// Output handle, big-endian: i16 count of style runs; that many 20-byte runs {i32 first offset,
// i16 line height, i16 ascent, i16 font, u8 face, u8 filler, i16 size, u16 red, green, blue};
// the text; a 14-byte tail {i16 alignment, line height, font, size, style, u32 colour 0} from the
// global text settings, written at start.
//
// The reader knows character formatting, a font table and a colour table; it skips pictures,
// objects, fields, headers and similar groups and ignores paragraph formatting. The state
// carries over from buffer to buffer, so a keyword, escape or escaped line break split between
// buffers is completed by the next one. Text stops at 1,000,000 bytes: the text is cut there and
// `the result` tells the user (result text 57). A run styled like the one before extends it, so
// the output does not depend on where buffers end; runs stop at 32,767 and later text extends
// the last.
#pragma once

#include "platform/core/mactypes.h"

#include <array>
#include <string>
#include <vector>

namespace rtfstream {

enum : SInt16 { kNoDestination = 0, kTextDestination = 1, kColorTable = 2, kFontTable = 3 };
constexpr SInt32 kTextLimit = 1000000;
constexpr SInt16 kRunLimit = 32767;
constexpr Size kRunBytes = 20;
constexpr Size kTailBytes = 14;

struct Style {
  SInt32 offset = 0;
  SInt16 lineHeight = 0;
  SInt16 ascent = 0;
  SInt16 font = 0;
  UInt8 face = 0;
  SInt16 size = 12;
  UInt16 red = 0, green = 0, blue = 0;
  SInt16 destination = kNoDestination;
};

struct Color {
  UInt16 red = 0, green = 0, blue = 0;
};

}  // namespace rtfstream

struct RTFStreamState {
  std::string chunk;  // pending text of the current style
  std::string runs;   // the output's runs and text so far, written to the output after each buffer
  std::string text;
  SInt16 version = 0;
  SInt16 charset = 0;  // 3 ansi, 33 mac, 37 pc, 38 pca: recorded only
  SInt16 skipDepth = 0;
  SInt16 defaultFont = 0;
  SInt16 defaultFontIndex = 0;
  SInt16 base = 10;
  SInt16 scan = 0;
  std::string keyword;
  std::string parameter;
  std::string fontName;
  SInt32 fontEntry = 0;   // the font table entry being defined
  SInt32 colorEntry = 0;  // the colour table entry being defined
  bool textLimitReached = false;
  std::vector<SInt16> fontMap;
  std::array<rtfstream::Color, 256> colors{};
  rtfstream::Style style;
  std::vector<rtfstream::Style> stack;
};

// Starts a reader: the output handle with no runs and the tail, the state with the global text
// settings. 0, or -108 (nothing made) on a shortage.
OSErr RTFInitialize(Handle* output, RTFStreamState* state);
// Reads one buffer into the output: 0.
OSErr RTFDecode(Handle output, const char* buffer, long length, RTFStreamState* state);
// Frees the output handle and the state's buffers: 0. The caller copies the output first.
OSErr RTFDone(Handle output, RTFStreamState* state);
