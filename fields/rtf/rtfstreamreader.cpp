// The small streaming RTF reader of typed content: keywords, tables and runs into packed field text.
#include "fields/rtf/rtfstreamreader.h"

#include "platform/core/bigendian.h"
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/text.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "values/resulttext.h"
#include "values/stringlists.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

using namespace rtfstream;

namespace {

// kEntryEnd belongs to no keyword: textRun sends it for a semicolon in a table. The values of
// kAnsi, kMac, kPc and kPca are stored in the state's charset, so renumbering them changes what is
// recorded there.
enum Code : SInt16 {
  kHex = 0, kSkip = 1, kDash = 2, kAnsi = 3, kBlue = 4, kBold = 5, kBullet = 6, kCaps = 7, kCb = 8, kCf = 9,
  kColorTbl = 10, kDeff = 11, kEmDash = 12, kEnDash = 13, kExpnd = 14, kExpndTw = 15, kF = 16, kFBidi = 17,
  kFCharset = 18, kFDecor = 19, kFModern = 20, kFNil = 21, kFontTbl = 22, kFRoman = 23, kFs = 24, kFSwiss = 25,
  kFScript = 26, kFTech = 27, kGreen = 28, kItalic = 29, kLdblQuote = 30, kLi = 31, kLQuote = 32, kMac = 33,
  kOutl = 34, kPar = 35, kPard = 36, kPc = 37, kPca = 38, kPlain = 39, kPncf = 40, kPnf = 41, kPnfs = 42,
  kPnul = 43, kRdblQuote = 44, kRed = 45, kRQuote = 46, kRtf = 47, kShad = 48, kTab = 49, kUl = 50, kUld = 51,
  kUldb = 52, kUlNone = 53, kTilde = 54, kUnknown = 55, kEntryEnd = 56,
};

struct Keyword {
  std::string_view name;
  Code code;
};

// Names are matched whole and in lower case. Those mapped to kSkip make the reader pass over the
// rest of their group.
constexpr Keyword kKeywords[] = {
    {"'", kHex},           {"*", kSkip},          {"field", kSkip},      {"filetbl", kSkip},
    {"footer", kSkip},     {"footnote", kSkip},   {"header", kSkip},     {"info", kSkip},
    {"object", kSkip},     {"pict", kSkip},       {"pntext", kSkip},     {"revtbl", kSkip},
    {"stylesheet", kSkip}, {"-", kDash},          {"emdash", kEmDash},   {"endash", kEnDash},
    {"ansi", kAnsi},       {"mac", kMac},         {"pc", kPc},           {"pca", kPca},
    {"blue", kBlue},       {"green", kGreen},     {"red", kRed},         {"b", kBold},
    {"i", kItalic},        {"ul", kUl},           {"pnul", kPnul},       {"outl", kOutl},
    {"shad", kShad},       {"uldb", kUldb},       {"ulnone", kUlNone},   {"expnd", kExpnd},
    {"expndtw", kExpndTw}, {"bullet", kBullet},   {"cb", kCb},           {"cf", kCf},
    {"pncf", kPncf},       {"colortbl", kColorTbl}, {"deff", kDeff},     {"f", kF},
    {"pnf", kPnf},         {"fbidi", kFBidi},     {"fdecor", kFDecor},   {"fmodern", kFModern},
    {"fnil", kFNil},       {"froman", kFRoman},   {"fswiss", kFSwiss},   {"fscript", kFScript},
    {"ftech", kFTech},     {"fonttbl", kFontTbl}, {"fs", kFs},           {"pnfs", kPnfs},
    {"ldblquote", kLdblQuote}, {"rdblquote", kRdblQuote}, {"lquote", kLQuote}, {"rquote", kRQuote},
    {"li", kLi},           {"par", kPar},         {"plain", kPlain},     {"rtf", kRtf},
    {"tab", kTab},         {"~", kTilde},         {"caps", kCaps},       {"fcharset", kFCharset},
    {"pard", kPard},       {"uld", kUld},
};
static_assert(std::size(kKeywords) == 66);

// Stands for a keyword without a number. Being nonzero it switches a face on, as in a bare \b, and
// being negative it fails the range checks on colour and font indexes.
constexpr SInt16 kNoValue = -99;
// Longer keywords are still consumed but stored cut. No name in the table comes near this length,
// so a cut keyword stays unknown.
constexpr std::size_t kKeywordLimit = 31;
// The most a Str255 can hold, which is what the name becomes for the font lookup.
constexpr std::size_t kFontNameLimit = 255;

// An unknown keyword is ignored by itself; the text that follows it in the group is still read.
Code lookup(std::string_view word) {
  for (const Keyword& k : kKeywords)
    if (k.name == word) return k.code;
  return kUnknown;
}

// apply flushes pending text before these codes. A code that alters the style but is not listed
// here would restyle characters read before it.
bool changesStyle(Code code) {
  switch (code) {
    case kBold: case kCb: case kCf: case kExpnd: case kExpndTw: case kF: case kFBidi: case kFDecor:
    case kFModern: case kFNil: case kFRoman: case kFs: case kFSwiss: case kFScript: case kFTech:
    case kItalic: case kOutl: case kPlain: case kPncf: case kPnf: case kPnfs: case kPnul: case kShad:
    case kUl: case kUldb: case kUlNone:
      return true;
    default:
      return false;
  }
}

// Characters that follow a backslash as themselves.
bool isSymbol(UInt8 ch) {
  // Letters and digits are left out, and so are the quote at 0x27, which step takes as a hex
  // escape, and the star at 0x2A, which is read as a keyword.
  return (ch >= 0x21 && ch <= 0x26) || (ch >= 0x28 && ch <= 0x29) || (ch >= 0x2B && ch <= 0x2F) ||
         (ch >= 0x3A && ch <= 0x40) || (ch >= 0x5B && ch <= 0x60) || (ch >= 0x7B && ch <= 0x7E);
}

bool isLineBreak(char ch) { return ch == '\r' || ch == '\n' || ch == '\f'; }

// GetFNum answers 0 both for the system font and for a name it does not know. Callers settle which
// it was with isSystemFontName.
SInt16 fontNumberOf(std::string_view name) {
  Str255 pascal{};
  SetPascal(pascal, name);
  SInt16 family = 0;
  GetFNum(pascal, &family);
  return family;
}

bool isSystemFontName(std::string_view name) {
  Str255 system{};
  GetFontName(systemFont, system);
  return system[0] != 0 && MacRomanEqualCaseless(name, PascalView(system));
}

// The line height and ascent of the style's font, face and size.
void fixStyle(rtfstream::Style& style) {
  FontInfo info{};
  // Without metrics the style keeps the line height and ascent it had.
  if (FetchFontInfo(style.font, style.size, style.face, &info) != noErr) return;
  style.lineHeight = SInt16(info.ascent + info.descent + info.leading);
  style.ascent = info.ascent;
}

// A state machine over s_.scan: 0 chooses by character, 1 follows a backslash, 2 takes a symbol, 3
// a keyword with its number, 4 two hex digits, 5 plain text, and 7 and 8 skip a group. Everything
// that must outlast a buffer lives in the referenced state, so a new Decoder per buffer carries on
// where the last one stopped.
class Decoder {
 public:
  explicit Decoder(RTFStreamState& s) : s_(s) {}

  void run(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && !s_.textLimitReached) at = step(text, at);
    // Pending text goes out at the end of each buffer, so the output is complete so far. flush
    // merges runs, so this adds no extra ones.
    if (s_.style.destination == kTextDestination) flush();
  }

 private:
  // One scanner step from `at`; the position after what it consumed.
  std::size_t step(const std::string& text, std::size_t at) {
    const char ch = text[at];
    switch (s_.scan) {
      case 0:
        if (ch == '{') {
          if (s_.style.destination == kTextDestination) flush();
          push();
          return at + 1;
        }
        if (ch == '}') {
          pop();
          return at + 1;
        }
        if (ch == '\\') {
          s_.scan = 1;
          return at + 1;
        }
        // Nothing is consumed here: the position is returned unchanged and textRun reads this
        // character as its first.
        s_.scan = 5;
        return at;
      case 1:
        if (ch == '\'') {
          s_.keyword = '\'';
          s_.base = 16;
          s_.scan = 4;
          return at + 1;
        }
        // Again only the state changes; the character itself is handled on the next step.
        s_.scan = isSymbol(UInt8(ch)) ? 2 : 3;
        return at;
      case 2:
        // Outside the text destination an escaped symbol is dropped, in font names too.
        if (s_.style.destination == kTextDestination) append(std::string_view(&ch, 1));
        s_.scan = 0;
        return at + 1;
      case 3:
        if ((ch >= 'a' && ch <= 'z') || ch == '*') {
          if (s_.keyword.size() < kKeywordLimit) s_.keyword += ch;
          return at + 1;
        }
        if ((ch >= '0' && ch <= '9') || ch == '-') {
          if (s_.parameter.size() < kKeywordLimit) s_.parameter += ch;
          return at + 1;
        }
        finishKeyword();
        // A single space after a keyword only ends it and is swallowed. Any other character is
        // left to be scanned afresh.
        return ch == ' ' ? at + 1 : at;
      case 4:
        s_.parameter += ch;
        // Two characters are taken whatever they are: "e9" gives 14 * 16 + 9 = 233. If the first
        // is no hex digit there is no value, and kHex then adds nothing.
        if (s_.parameter.size() == 2) finishKeyword();
        return at + 1;
      case 5:
        return textRun(text, at);
      case 7:
      case 8:
        return skip(text, at);
      default:
        s_.scan = 0;
        return at;
    }
  }

  // Text up to the next brace or backslash.
  std::size_t textRun(const std::string& text, std::size_t at) {
    // A run stops at the end of the buffer as well; the next buffer goes on with the same
    // destination.
    std::size_t end = text.find_first_of("{}\\", at);
    if (end == std::string::npos) end = text.size();
    const std::string_view run(text.data() + at, end - at);
    switch (s_.style.destination) {
      case kTextDestination:
        append(run);
        break;
      case kColorTable:
        // Colour components arrive as keywords, so only the semicolon counts here. In ";\red255;"
        // the first semicolon leaves entry 0 with its initial zeros, and the red goes into entry
        // 1.
        for (const char ch : run)
          if (ch == ';') apply(kEntryEnd, kNoValue);
        break;
      case kFontTable:
        // The name gathers in the state until its semicolon, so an entry may be spread over
        // several runs or buffers.
        for (const char ch : run) {
          if (ch == ';')
            apply(kEntryEnd, kNoValue);
          else if (s_.fontName.size() < kFontNameLimit)
            s_.fontName += ch;
        }
        break;
      // Before \rtf there is no destination, and text is dropped.
      default:
        break;
    }
    s_.scan = 0;
    return end;
  }

  // A skipped group: braces counted, escaped characters passed over, until the group closes;
  // its closing brace is left for the scanner so that it pops the style stack.
  std::size_t skip(const std::string& text, std::size_t at) {
    while (at < text.size()) {
      const char ch = text[at];
      // The character after a backslash is passed over whatever it is, so an escaped brace does
      // not change the depth.
      if (s_.scan == 8) {
        s_.scan = 7;
      } else if (ch == '\\') {
        s_.scan = 8;
      } else if (ch == '{') {
        ++s_.skipDepth;
      } else if (ch == '}' && --s_.skipDepth == 0) {
        s_.scan = 0;
        return at;
      }
      ++at;
    }
    // The buffer ended inside the group; scan and skipDepth keep the place for the next one.
    return at;
  }

  void finishKeyword() {
    SInt32 value = kNoValue;
    if (!s_.parameter.empty()) {
      bool any = false;
      bool negative = false;
      SInt64 number = 0;
      for (std::size_t i = 0; i < s_.parameter.size(); ++i) {
        const char ch = s_.parameter[i];
        int digit = -1;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (s_.base == 16 && ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        else if (s_.base == 16 && ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        else if (ch == '-' && i == 0 && s_.base == 10) { negative = true; continue; }
        // Stops at the first character that is no digit and keeps what was read: "12-3" gives 12.
        // A lone minus sign leaves any false, so it counts as no number.
        if (digit < 0) break;
        any = true;
        // Capped after each digit, so a long number sticks at the largest SInt32 instead of
        // wrapping.
        number = std::min<SInt64>(number * s_.base + digit, 0x7FFFFFFF);
      }
      if (any) value = SInt32(negative ? -number : number);
    }
    const Code code = lookup(s_.keyword);
    s_.keyword.clear();
    s_.parameter.clear();
    s_.base = 10;
    // Has to come before apply, because kSkip sets scan to 7 there and a later reset would undo
    // the skip.
    s_.scan = 0;
    apply(code, value);
  }

  void setFace(UInt8 bit, SInt32 value) {
    // Only an explicit zero clears the bit; a bare keyword arrives as kNoValue and sets it.
    if (value == 0)
      s_.style.face = UInt8(s_.style.face & ~bit);
    else
      s_.style.face = UInt8(s_.style.face | bit);
  }

  SInt16 fontMapEntry(SInt32 index) const {
    // A \deff without a number stores a negative index, which ends up on the default font here.
    return index >= 0 && index < SInt32(s_.fontMap.size()) ? s_.fontMap[std::size_t(index)] : s_.defaultFont;
  }

  void family(Code code) {
    SInt16 number = 0;
    if (code == kFNil) {
      number = fontMapEntry(s_.defaultFontIndex);
    } else {
      std::string_view name;
      switch (code) {
        case kFBidi: name = "geneva"; break;
        case kFDecor: name = "chancery"; break;
        case kFModern: name = "courier"; break;
        case kFRoman: name = "times"; break;
        case kFSwiss: name = "helvetica"; break;
        case kFScript: name = "script"; break;
        default: name = "symbol"; break;
      }
      number = fontNumberOf(name);
      // Zero without a match on the system font's name means that the font is not installed.
      if (number == 0 && !isSystemFontName(name)) number = s_.defaultFont;
    }
    if (s_.style.destination == kFontTable) {
      // Only a fallback for the entry: the semicolon that ends it replaces this number if the font
      // named there is found.
      if (s_.fontEntry >= 0 && s_.fontEntry < SInt32(s_.fontMap.size())) s_.fontMap[std::size_t(s_.fontEntry)] = number;
    } else {
      s_.style.font = number;
    }
  }

  void color(SInt32 value, UInt16 Color::*component) {
    if (s_.style.destination != kColorTable || s_.colorEntry < 0 || s_.colorEntry > 255) return;
    // Multiplying by 257 spreads a byte over 16 bits: 255 becomes 65535 and 128 becomes 32896. A
    // missing value is clamped to 0.
    s_.colors[std::size_t(s_.colorEntry)].*component = UInt16(std::clamp<SInt32>(value, 0, 255) * 257);
  }

  void useColor(SInt32 value) {
    // A missing or out-of-range index keeps the colour in force, while an entry that was never
    // defined gives black.
    if (value < 0 || value > 255) return;
    const Color& c = s_.colors[std::size_t(value)];
    s_.style.red = c.red;
    s_.style.green = c.green;
    s_.style.blue = c.blue;
  }

  void appendInText(std::string_view text) {
    if (s_.style.destination == kTextDestination) append(text);
  }

  // A run takes the style that stands when it is flushed. For "a\b b" the "a" must therefore go
  // out before the switch sets the bold bit.
  void apply(Code code, SInt32 value) {
    // Text pending when a table starts is the text destination's: flushed before it is left.
    if (changesStyle(code) || code == kColorTbl || code == kFontTbl) flush();
    switch (code) {
      case kHex:
        // A zero byte would end the text: dropped.
        if (value > 0 && value <= 0xFF) {
          const char ch = char(value);
          appendInText(std::string_view(&ch, 1));
        }
        break;
      case kSkip:
        // Starts at 1 because the brace that opened the group is already behind the scanner. The
        // rest of "{\pict{x}}" then counts 2, 1, 0.
        s_.skipDepth = 1;
        s_.scan = 7;
        break;
      case kDash: case kEmDash: case kEnDash: appendInText("-"); break;
      case kAnsi: case kMac: case kPc: case kPca: s_.charset = code; break;
      case kRed: color(value, &Color::red); break;
      case kGreen: color(value, &Color::green); break;
      case kBlue: color(value, &Color::blue); break;
      case kBold: setFace(0x01, value); break;
      case kItalic: setFace(0x02, value); break;
      case kUl: case kPnul: setFace(0x04, value); break;
      case kOutl: setFace(0x08, value); break;
      case kShad: setFace(0x10, value); break;
      case kUldb: setFace(0x80, value); break;
      case kUlNone: s_.style.face = UInt8(s_.style.face & ~0x04); break;
      case kExpnd: case kExpndTw:
        // Both bits are cleared first, so extended (0x40) and condensed (0x20) are never on
        // together and zero leaves neither.
        s_.style.face = UInt8(s_.style.face & ~0x60);
        if (value > 0) s_.style.face |= 0x40;
        if (value < 0) s_.style.face |= 0x20;
        break;
      case kBullet: appendInText("\xA5"); break;
      case kCb: case kCf: case kPncf: useColor(value); break;
      case kColorTbl:
        // The destination is part of the style, so the brace that closes the table's group brings
        // the former one back through pop.
        s_.style.destination = kColorTable;
        s_.colorEntry = 0;
        break;
      case kDeff: s_.defaultFontIndex = SInt16(std::clamp<SInt32>(value, -32768, 32767)); break;
      case kF: case kPnf:
        // The font map has 32768 entries, so a value that passes this check is a valid index.
        if (value < 0 || value > 32767) break;
        if (s_.style.destination == kFontTable)
          s_.fontEntry = value;
        else
          s_.style.font = s_.fontMap[std::size_t(value)];
        break;
      case kFBidi: case kFDecor: case kFModern: case kFNil: case kFRoman: case kFSwiss: case kFScript: case kFTech:
        family(code);
        break;
      case kFontTbl:
        s_.style.destination = kFontTable;
        // The entry number is kept outside the style, so the braces around single entries do not
        // reset it.
        s_.fontEntry = 0;
        break;
      // A size below half a point keeps the size.
      case kFs: case kPnfs:
        // Half points to whole points, rounded down: 25 gives 12.
        if (value >= 2) s_.style.size = SInt16(std::min<SInt32>(value / 2, 32767));
        break;
      case kLdblQuote: case kRdblQuote: appendInText("\""); break;
      case kLQuote: case kRQuote: appendInText("'"); break;
      case kLi:
        if (value > 0 && s_.style.destination == kTextDestination) {
          // An indent becomes one blank per 288 twips, rounded up: 720 gives 1007 / 288 = 3. More
          // than kTextLimit blanks could never be kept, hence the cap.
          const auto blanks = std::min<std::int64_t>((std::int64_t(value) + 287) / 288, kTextLimit);
          append(std::string(std::size_t(blanks), ' '));
        }
        break;
      case kPar: appendInText("\r"); break;
      case kPlain:
        // Face, size and font go back to their defaults; the colour stays.
        s_.style.face = 0;
        s_.style.size = 12;
        s_.style.font = fontMapEntry(s_.defaultFontIndex);
        break;
      case kRtf:
        s_.version = SInt16(std::clamp<SInt32>(value, -32768, 32767));
        // From here on characters count as text.
        s_.style.destination = kTextDestination;
        break;
      case kTab: appendInText("\t"); break;
      case kTilde: appendInText("~"); break;
      case kEntryEnd:
        if (s_.style.destination == kFontTable) {
          const SInt16 number = fontNumberOf(s_.fontName);
          // If the named font is not found, the entry keeps what a family keyword gave it, or else
          // the default font it started with.
          if ((number > 0 || (number == 0 && isSystemFontName(s_.fontName))) && s_.fontEntry >= 0 &&
              s_.fontEntry < SInt32(s_.fontMap.size()))
            s_.fontMap[std::size_t(s_.fontEntry)] = number;
          s_.fontName.clear();
          // An entry without a number of its own takes the one after the entry before it.
          ++s_.fontEntry;
        } else if (s_.style.destination == kColorTable) {
          ++s_.colorEntry;
        }
        break;
      default:
        break;
    }
  }

  void append(std::string_view text) {
    try {
      s_.chunk.append(text);
    } catch (const std::bad_alloc&) {
      // The characters are dropped.
    }
  }

  void push() {
    try {
      s_.stack.push_back(s_.style);
    } catch (const std::bad_alloc&) {
      // The depth stays as it was.
    }
  }

  void pop() {
    // Surplus closing braces are ignored.
    if (s_.stack.empty()) return;
    if (s_.style.destination == kTextDestination) flush();
    // The offset is a position in the output, not formatting of the group. After "ab{\b cd}" the
    // outer style comes back but must go on at 4, not at the 2 it was saved with.
    const SInt32 offset = s_.style.offset;
    s_.style = s_.stack.back();
    s_.style.offset = offset;
    s_.stack.pop_back();
  }

  // The pending text goes into the output under the current style.
  void flush() {
    // Style changes with no text between them leave no empty runs.
    if (s_.chunk.empty()) return;
    Size length = Size(s_.chunk.size());
    const Size textLength = Size(s_.text.size());
    if (textLength + length > kTextLimit) {
      // Only what still fits is taken: with 999,990 bytes written, 25 more are cut to 10. The flag
      // then stops the loop in run.
      length = std::max<Size>(kTextLimit - textLength, 0);
      s_.textLimitReached = true;
    }
    if (length > 0) {
      try {
        s_.text.append(s_.chunk, 0, std::size_t(length));
      } catch (const std::bad_alloc&) {
        // The text is lost, but the offset has not moved, so the runs still match the text.
        s_.chunk.clear();
        return;
      }
      // Font, face and size may have changed since the last run, so the metrics are looked up now,
      // just before they are stored.
      fixStyle(s_.style);
      // Zeroed because byte 11 is never written, yet it takes part in the comparison with the last
      // run. That comparison starts at byte 4, leaving out the offset, which differs between runs.
      UInt8 run[kRunBytes] = {};
      putbe32(run, UInt32(s_.style.offset));
      putbe16(run + 4, UInt16(s_.style.lineHeight));
      putbe16(run + 6, UInt16(s_.style.ascent));
      putbe16(run + 8, UInt16(s_.style.font));
      run[10] = s_.style.face;
      putbe16(run + 12, UInt16(s_.style.size));
      putbe16(run + 14, s_.style.red);
      putbe16(run + 16, s_.style.green);
      putbe16(run + 18, s_.style.blue);
      // A run like the one before only extends it, so the runs do not depend on where the
      // buffers end.
      const bool sameAsLast = s_.runs.size() >= kRunBytes &&
                              std::memcmp(s_.runs.data() + s_.runs.size() - kRunBytes + 4, run + 4, kRunBytes - 4) == 0;
      // The limit keeps the count within the 16 bits that writeOutput gives it.
      if (!sameAsLast && s_.runs.size() < std::size_t(kRunLimit) * kRunBytes) {
        try {
          s_.runs.append(reinterpret_cast<const char*>(run), kRunBytes);
        } catch (const std::bad_alloc&) {
          // Without room for the run the text stays in the run before.
        }
      }
      // Advances even when no run was added, since the text has grown all the same.
      s_.style.offset += SInt32(length);
    }
    s_.chunk.clear();
  }

  RTFStreamState& s_;
};

// The buffer without line breaks; a line break escaped by a backslash becomes a return. A zero
// byte is dropped.
std::string rebuild(const char* buffer, long length, RTFStreamState& state) {
  std::string text;
  // Each input byte yields at most one output byte, so this is enough for the whole text.
  text.reserve(std::size_t(length));
  // The run of backslashes just copied; an open one from the previous buffer counts, and escapes
  // the first line break of this one when only zero bytes come before it.
  std::size_t backslashes = state.scan == 1 ? 1 : 0;
  for (long at = 0; at < length; ++at) {
    const char ch = buffer[at];
    if (isLineBreak(ch)) {
      // The open backslash was consumed with the previous buffer, so there is none here to
      // replace. Its escape is called off and the return goes in as plain text.
      if (backslashes % 2 == 1 && text.empty()) {
        state.scan = 0;
        text += '\r';
      } else if (backslashes % 2 == 1) {
        // An odd run means that the last backslash is still open, and the return takes its place.
        // In an even run they pair off as escaped backslashes, and the line break is simply
        // dropped.
        text.back() = '\r';
      }
      backslashes = 0;
      continue;
    }
    // Passed over without touching the count, so a zero byte between a backslash and a line break
    // does not part them.
    if (ch == '\0') continue;
    backslashes = ch == '\\' ? backslashes + 1 : 0;
    text += ch;
  }
  return text;
}

// The output handle: the count, the runs, the text and the tail it already ends with.
void writeOutput(Handle output, const RTFStreamState& state) {
  UInt8 tail[kTailBytes];
  const Size oldSize = GetHandleSize(output);
  if (oldSize < 2 + kTailBytes) return;
  // Saved before resizing, because the longer runs and text are written over the place where the
  // tail stood.
  std::memcpy(tail, *output + oldSize - kTailBytes, kTailBytes);
  const Size size = 2 + Size(state.runs.size()) + Size(state.text.size()) + kTailBytes;
  SetHandleSize(output, size);
  // The handle keeps its old contents. The state still holds all runs and text, so the next
  // buffer's call writes them in full.
  if (MemError() != noErr) return;
  // Dereferenced only after the resize, which may move the block.
  char* at = *output;
  putbe16(at, UInt16(state.runs.size() / kRunBytes));
  std::memcpy(at + 2, state.runs.data(), state.runs.size());
  std::memcpy(at + 2 + state.runs.size(), state.text.data(), state.text.size());
  std::memcpy(at + size - kTailBytes, tail, kTailBytes);
}

void freeState(RTFStreamState& state) {
  // Fresh objects are assigned because clear would keep the capacity. The empty font map also
  // marks the state as closed to RTFDecode.
  state.chunk = std::string();
  state.runs = std::string();
  state.text = std::string();
  state.stack = std::vector<rtfstream::Style>();
  state.fontMap = std::vector<SInt16>();
}

}  // namespace

OSErr RTFInitialize(Handle* output, RTFStreamState* state) {
  *output = nullptr;
  // Tested before anything is made, so there is nothing to free on this path.
  if (nomemory(64 * 1024) != 0) return memFullErr;
  RTFStreamState& s = *state;
  s = RTFStreamState();
  const paintsettings& paint = mainglobals.paint;
  s.defaultFont = paint.textfont;
  try {
    // One entry for each number \f can select, all starting on the default font.
    s.fontMap.assign(32768, s.defaultFont);
    s.chunk.reserve(512);
    s.style.lineHeight = paint.textheight;
    s.style.font = paint.textfont;
    s.style.face = UInt8(paint.textstyle);
    s.style.size = paint.textsize;
    // This bottom style has no destination. The brace that closes the document returns to a copy
    // of it, so text after that brace is dropped.
    s.stack.push_back(s.style);
  } catch (const std::bad_alloc&) {
    freeState(s);
    return memFullErr;
  }
  // Cleared, so the run count is 0 and the last four bytes of the tail, which are not written
  // below, stay zero.
  Handle out = NewHandleClear(2 + kTailBytes);
  if (out == nullptr) {
    freeState(s);
    return memFullErr;
  }
  UInt8* tail = reinterpret_cast<UInt8*>(*out) + 2;
  putbe16(tail, UInt16(paint.textalign));
  putbe16(tail + 2, UInt16(paint.textheight));
  putbe16(tail + 4, UInt16(paint.textfont));
  putbe16(tail + 6, UInt16(paint.textsize));
  putbe16(tail + 8, UInt16(paint.textstyle));
  *output = out;
  return noErr;
}

OSErr RTFDecode(Handle output, const char* buffer, long length, RTFStreamState* state) {
  // A state that was never started or is already done has an empty font map; the call then does
  // nothing and still reports success.
  if (output == nullptr || state == nullptr || state->fontMap.empty()) return noErr;
  RTFStreamState& s = *state;
  s.textLimitReached = false;
  // A negative length counts as an empty buffer.
  Decoder(s).run(rebuild(buffer, std::max(length, 0L), s));
  writeOutput(output, s);
  if (s.textLimitReached) {
    // The message is a Pascal string: its length is in byte 0 and its characters start at byte 1.
    const StringPtr message = resultstr(57);
    setresult(std::string_view(reinterpret_cast<const char*>(message + 1), message[0]));
    // Cleared again, but a later buffer with more text meets the same limit in flush and reports
    // it anew.
    s.textLimitReached = false;
  }
  return noErr;
}

// Either argument may be null. Afterwards the state needs RTFInitialize before it can decode
// again.
OSErr RTFDone(Handle output, RTFStreamState* state) {
  if (output != nullptr) DisposeHandle(output);
  if (state != nullptr) freeState(*state);
  return noErr;
}
