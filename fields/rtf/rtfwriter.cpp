// The RTF writer: header, font and colour tables, document settings and the paragraph runs.
#include "fields/rtf/rtfwriter.h"

#include "fields/rtf/rtfcodepages.h"
#include "fields/rtf/rtfdocument.h"
#include "fields/rtf/rtfexception.h"
#include "fields/rtf/rtflanguages.h"
#include "fields/tabwidth.h"
#include "platform/core/memory.h"
#include "platform/core/textencoding.h"
#include "platform/gui/draw/fontregistry.h"
#include "textengine/editing/txstreaming.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txattributes.h"
#include "textengine/txfonts.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Turns a character range of a styled text record into one RTF document on an output stream. Write
// first passes over the character runs to number fonts and colours, writes the tables from those
// numbers, then walks the paragraph runs and, inside each, the character runs. FontIndex and
// ColourIndex look up in that second walk what the first pass entered. A run's attributes are
// fetched in one batch, and a character run adds words where it departs from its paragraph or from
// the state \plain sets. Embedded objects go through WriteEmbeddedObject, with linkOpen_ recording
// whether a link field is open.
constexpr char cEOL = '\n';
constexpr SInt16 kFeatureTest = 3;  // any action but set, clear and toggle only reads the bit
constexpr int kDefaultTabStops = 20;

struct FontFamily {
  std::string_view name;
  SInt32 family;
};
constexpr auto kFontFamilies = std::to_array<FontFamily>({
    {"New York", 1},   {"Palatino", 1},      {"Times", 1},          {"Times New Roman", 1},
    {"Arial", 2},      {"Arial Black", 2},   {"Geneva", 2},         {"Helvetica", 2},
    {"Impact", 2},     {"Courier", 3},       {"Courier New", 3},    {"Monaco", 3},
    {"Apple Chancery", 4}, {"Zapf Chancery", 4}, {"Symbol", 6},     {"Wingdings", 6},
    {"Zapf Dingbats", 6},
});
// Indexed by the result of ClassifyFont, so the order is fixed and the array must reach the
// highest family number in the table above, 6.
constexpr std::array<const char*, 7> kFamilyWords = {"fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech"};

// Reads tagged attributes at one offset; the first failure throws.
class AttributeReader {
 public:
  // The three vectors stay parallel: position n of each describes one attribute. The targets are
  // kept as raw pointers and must outlive read. For an array passed by data(), T is the element
  // type, so its full size must be given.
  template <typename T>
  AttributeReader& add(OSType tag, T* value, UInt32 size = sizeof(T)) {
    tags_.push_back(tag);
    values_.push_back(value);
    sizes_.push_back(size);
    return *this;
  }
  void read(SInt32 offset, TXHandle rec) const {
    RTFException::ThrowIfError(
        TXGetAttributes(offset, UInt32(tags_.size()), tags_.data(), values_.data(), sizes_.data(), rec));
  }

 private:
  std::vector<OSType> tags_;
  std::vector<void*> values_;
  std::vector<UInt32> sizes_;
};

// Opens a run's group before its first word, so a run like its paragraph has none.
class LazyGroup {
 public:
  explicit LazyGroup(RTFOutputStream& out) : out_(out) {}
  void word(const char* keyword) {
    open();
    out_.PutKeyword(keyword);
  }
  void word(const char* keyword, long value) {
    word(keyword);
    out_.PutInt(value);
  }
  // The class writes no closing brace, so the caller asks here and adds the space and the brace
  // itself.
  bool isOpen() const { return open_; }

 private:
  void open() {
    if (!open_) out_.PutChar('{');
    open_ = true;
  }
  RTFOutputStream& out_;
  bool open_ = false;
};

// Whole half-points of a size in points.
SInt32 HalfPoints(Fixed size) { return size >> 15; }

// The product of two 16.16 values has 32 fraction bits, so it is formed in 64 bits and shifted
// back by 16: 1.5 times 12 gives 18.
Fixed FixMul(Fixed a, Fixed b) { return Fixed((SInt64(a) * b) >> 16); }

// strnlen keeps the read within the array even if all 32 bytes are used without a terminator. The
// view points into the style, which must outlive it.
std::string_view LocaleOf(const std::array<char, 32>& language) {
  return std::string_view(language.data(), ::strnlen(language.data(), language.size()));
}

const char* UnderlineWord(OSType style) {
  switch (style) {
    case fourcc("..- "): return "uldashdd";
    case fourcc(".   "): return "uld";
    case fourcc(".-  "): return "uldashd";
    case fourcc("-   "): return "uldash";
    case fourcc("thck"): return "ulth";
    case fourcc("dubl"): return "uldb";
    case fourcc("wave"): return "ulwave";
    case fourcc("word"): return "ulw";
    default: return "ul";
  }
}

}  // namespace

SInt32 ClassifyFont(std::string_view name) {
  for (const FontFamily& f : kFontFamilies)
    if (f.name == name) return f.family;
  return 0;
}

// The attributes at a paragraph run's first offset in the range. WriteParagraphWords writes them
// as the base format, and WriteParagraphRun compares the character runs with their language, font,
// size and colour.
struct RTFWriter::ParagraphStyle {
  std::array<char, 32> language{};
  SInt16 font = 0;
  Fixed size = 0;
  RGBColor colour{};
  OSType alignment = 0;
  OSType direction = 0;
  Fixed spaceBefore = 0, spaceAfter = 0, lineSpacing = 0, leftIndent = 0, rightIndent = 0, firstIndent = 0;
  UInt8 keep = 0, keepNext = 0, pageBreak = 0, widow = 0, widowOverride = 0, noLineNumbers = 0, noHyphens = 0;
  std::array<UInt8, 164> tabs{};
  OSType bottomBorder = 0;

  void read(SInt32 offset, TXHandle rec) {
    AttributeReader()
        .add(fourcc("lang"), language.data(), UInt32(language.size()))
        .add(fourcc("font"), &font)
        .add(fourcc("ptsz"), &size)
        .add(fourcc("colr"), &colour)
        .add(fourcc("pjst"), &alignment)
        .add(fourcc("LDIR"), &direction)
        .add(fourcc("spbe"), &spaceBefore)
        .add(fourcc("spaf"), &spaceAfter)
        .add(fourcc("ledg"), &lineSpacing)
        .add(fourcc("lein"), &leftIndent)
        .add(fourcc("riin"), &rightIndent)
        .add(fourcc("fidt"), &firstIndent)
        .add(fourcc("keep"), &keep)
        .add(fourcc("kepn"), &keepNext)
        .add(fourcc("pbrb"), &pageBreak)
        .add(fourcc("wido"), &widow)
        .add(fourcc("wdov"), &widowOverride)
        .add(fourcc("!ln#"), &noLineNumbers)
        .add(fourcc("!hyp"), &noHyphens)
        .add(fourcc("tabs"), tabs.data(), UInt32(tabs.size()))
        .add(fourcc("BBRD"), &bottomBorder)
        .read(offset, rec);
  }
};

// The attributes of one character run. A transferMode of 0 marks a painted background here and in
// CollectFontsAndColours, so the default of 1 means none.
struct RTFWriter::CharacterStyle {
  SInt16 font = 0;
  Fixed size = 0;
  RGBColor colour{}, background{};
  SInt16 transferMode = 1;
  UInt8 bold = 0, italic = 0, underline = 0;
  OSType underlineStyle = 0;
  UInt8 strike = 0, outline = 0, shadow = 0, group = 0, doubleStrike = 0, smallCaps = 0, allCaps = 0, hidden = 0,
        embossed = 0, engraved = 0;
  Fixed shift = 0;
  UInt8 condensed = 0, extended = 0;
  std::array<char, 32> language{};

  void read(SInt32 offset, TXHandle rec) {
    AttributeReader()
        .add(fourcc("font"), &font)
        .add(fourcc("ptsz"), &size)
        .add(fourcc("colr"), &colour)
        .add(fourcc("pbcl"), &background)
        .add(fourcc("pptm"), &transferMode)
        .add(fourcc("bold"), &bold)
        .add(fourcc("ital"), &italic)
        .add(fourcc("undl"), &underline)
        .add(fourcc("unds"), &underlineStyle)
        .add(fourcc("strk"), &strike)
        .add(fourcc("outl"), &outline)
        .add(fourcc("shad"), &shadow)
        .add(fourcc("grup"), &group)
        .add(fourcc("dstr"), &doubleStrike)
        .add(fourcc("smcp"), &smallCaps)
        .add(fourcc("alcp"), &allCaps)
        .add(fourcc("hidn"), &hidden)
        .add(fourcc("embo"), &embossed)
        .add(fourcc("engr"), &engraved)
        .add(fourcc("xshf"), &shift)
        .add(fourcc("cond"), &condensed)
        .add(fourcc("pexp"), &extended)
        .add(fourcc("lang"), language.data(), UInt32(language.size()))
        .read(offset, rec);
  }
};

// The tests for -1 come before the clamps, which would turn it into 0. The end is clamped first
// because it bounds the start: with 10 characters, a start of 8 and an end of 5 give the empty
// range 5 to 5.
RTFWriter::RTFWriter(SInt32 start, SInt32 end, TXHandle rec) : rec_(rec) {
  SInt32 selStart = 0, selEnd = 0;
  TXGetSelection(&selStart, &selEnd, rec);
  if (start == -1) start = selStart;
  if (end == -1) end = selEnd;
  end_ = std::clamp<SInt32>(end, 0, TXGetTextLength(rec));
  start_ = std::clamp<SInt32>(start, 0, end_);
  scratch_ = NewHandle(0);
  if (!scratch_) throw RTFException(memFullErr);
}

RTFWriter::~RTFWriter() { DisposeHandle(scratch_); }

void RTFWriter::SetBaseDirectory(const FSSpec& item) { baseItem_ = item; }

// Collection has to come first: the tables are written from its vectors, and the body's \f, \cf
// and \highlight numbers come from its maps. The footer goes out unescaped, inside the document
// group and ahead of the first paragraph.
void RTFWriter::Write(RTFOutputStream& out, SInt16 flags) {
  out.PutChar('{');
  out.PutKeyword("rtf1");
  out.PutKeyword("mac");
  out.PutChar(cEOL);
  CollectFontsAndColours();
  WriteFontTable(out);
  WriteColourTable(out);
  WriteInfo(out);
  WriteDocumentFormat(out);
  if (footer_) out.PutCString(footer_);
  WriteBody(out, flags);
  out.PutChar('}');
}

void RTFWriter::WriteText(RTFOutputStream& out, const char* bytes, SInt32 length) {
  for (SInt32 i = 0; i < length; ++i) {
    const auto byte = UInt8(bytes[i]);
    switch (byte) {
      case '\\':
      case '{':
      case '}':
        out.PutChar('\\');
        out.PutChar(char(byte));
        break;
      case '\t':
        // The space after the word ends it and is swallowed by the reader; without it, following
        // text "le" would make the word \table.
        out.PutKeyword("tab");
        out.PutChar(' ');
        break;
      case '\r':
        out.PutKeyword("par");
        out.PutChar(cEOL);
        break;
      default:
        // Control bytes go as escapes too: a raw line feed is no text to a reader.
        if (byte >= 0x20 && byte < 128) {
          out.PutChar(char(byte));
        } else {
          out.PutString("\\'");
          out.PutHexChar(byte);
        }
    }
  }
}

// The style runs from the one holding the start, each read at its first offset in the range.
void RTFWriter::CollectFontsAndColours() {
  // The map value is the vector's size before the push, so it equals the colour's position in
  // colours_. emplace refuses a known colour, which keeps its first position.
  const auto enterColour = [this](UInt32 packed) {
    if (colourMap_.emplace(packed, SInt32(colours_.size())).second) colours_.push_back(packed);
  };
  std::optional<SInt16> previousFont;
  std::optional<UInt32> previousColour;
  const SInt32 runs = TXCountRuns(rec_);
  for (SInt32 run = TXOffsetToRun(start_, rec_); run < runs; ++run) {
    SInt32 runStart = 0, runEnd = 0;
    TXGetRunRange(run, &runStart, &runEnd, rec_);
    SInt16 font = 0;
    RGBColor colour{}, background{};
    SInt16 transferMode = 1;
    AttributeReader()
        .add(fourcc("font"), &font)
        .add(fourcc("colr"), &colour)
        .add(fourcc("pbcl"), &background)
        .add(fourcc("pptm"), &transferMode)
        .read(std::max(runStart, start_), rec_);
    if (font != previousFont && fontMap_.emplace(font, SInt32(fonts_.size())).second) fonts_.push_back(font);
    previousFont = font;
    const UInt32 packed = RGB48To24(colour);
    if (packed != previousColour) enterColour(packed);
    previousColour = packed;
    // The test matches the one before \highlight in WriteParagraphRun; if the two drift apart,
    // ColourIndex answers 0 for a background that was not entered.
    if (transferMode == 0) enterColour(RGB48To24(background));
    // The test stands at the end so that an empty range still collects the run at its start, whose
    // font and colour the paragraph words need.
    if (runEnd >= end_) break;
  }
}

void RTFWriter::WriteFontTable(RTFOutputStream& out) {
  // The record can supply its own function from font number to name; without one GetFontName is
  // asked.
  TXFontIDToNameProcPtr fontName = nullptr;
  RTFException::ThrowIfError(TXGetInfo(fourcc("ff2n"), &fontName, rec_));
  out.PutChar('{');
  out.PutKeyword("fonttbl");
  for (std::size_t index = 0; index < fonts_.size(); ++index) {
    Str255 name{};
    if (fontName) RTFException::ThrowIfError(fontName(fonts_[index], name));
    else GetFontName(fonts_[index], name);
    const std::string_view text(reinterpret_cast<const char*>(name + 1), name[0]);
    out.PutChar(cEOL);
    out.PutChar('{');
    out.PutKeyword("f");
    out.PutInt(long(index));
    out.PutKeyword(kFamilyWords[std::size_t(ClassifyFont(text))]);
    // A font of another script holds that script's bytes: its charset says how to read them.
    UInt32 encoding = kTextEncodingMacRoman;
    _TXFontFamilyToTextEncoding(fonts_[index], &encoding);
    if (const SInt32 charset = CharsetOfMacEncoding(GetTextEncodingBase(encoding))) {
      out.PutKeyword("fcharset");
      out.PutInt(charset);
    }
    out.PutChar(' ');
    WriteText(out, text.data(), SInt32(text.size()));
    out.PutString(";}");
  }
  out.PutChar('}');
  out.PutChar(cEOL);
}

void RTFWriter::WriteColourTable(RTFOutputStream& out) {
  out.PutChar('{');
  out.PutKeyword("colortbl");
  out.PutChar(';');
  for (UInt32 packed : colours_) {
    out.PutChar(cEOL);
    out.PutKeyword("red");
    // Undoes the packing of RGB48To24: 0x0080FF gives \red255\green128\blue0.
    out.PutInt(packed & 0xFF);
    out.PutKeyword("green");
    out.PutInt((packed >> 8) & 0xFF);
    out.PutKeyword("blue");
    out.PutInt((packed >> 16) & 0xFF);
    out.PutChar(';');
  }
  out.PutChar('}');
  out.PutChar(cEOL);
}

void RTFWriter::WriteInfo(RTFOutputStream& out) {
  out.PutChar('{');
  out.PutKeyword("info");
  for (const RTFInfoEntry& entry : kRTFInfoEntries) {
    SInt32 size = 0;
    // The first call has no buffer and asks for the size; an error here leaves out the entry's
    // whole group.
    if (TXGetProperty(kRTFInfoOwner, entry.tag, 0, &size, nullptr, rec_) != noErr) continue;
    std::string value(std::size_t(std::max<SInt32>(size, 0)), '\0');
    TXGetProperty(kRTFInfoOwner, entry.tag, size, nullptr, value.data(), rec_);
    out.PutChar('{');
    // \* tells a reader that does not know the word to skip the group instead of showing its text.
    if (entry.starred) out.PutKeyword("*");
    out.PutKeyword(std::string(entry.word).c_str());
    out.PutChar(' ');
    WriteText(out, value.data(), SInt32(value.size()));
    out.PutChar('}');
    out.PutChar(cEOL);
  }
  out.PutChar('}');
  out.PutChar(cEOL);
}

SInt32 RTFWriter::TabWidth() const {
  // A width below one point would write stops at 0, which no reader can use.
  const SInt32 width = TXGetTabSize(rec_);
  return width >= 1 ? width : kDefaultTabWidth;
}

void RTFWriter::WriteDocumentFormat(RTFOutputStream& out) {
  RTFPageRecord page{};
  SInt32 size = 0;
  // A property of another size is not taken as a page record, and the page words are then left
  // out.
  if (TXGetProperty(kRTFInfoOwner, kRTFPageTag, sizeof page, &size, &page, rec_) == noErr && size == sizeof page) {
    const std::pair<const char*, Fixed> words[] = {{"paperw", page.paperWidth}, {"paperh", page.paperHeight},
                                                   {"margl", page.leftMargin},  {"margr", page.rightMargin},
                                                   {"margt", page.topMargin},   {"margb", page.bottomMargin}};
    for (const auto& [word, value] : words) {
      out.PutKeyword(word);
      out.PutInt(FixedToTwips(value));
    }
    if (page.gutter != 0) {
      out.PutKeyword("gutter");
      out.PutInt(FixedToTwips(page.gutter));
    }
    if (page.firstPage != 1) {
      out.PutKeyword("pgnstart");
      out.PutInt(page.firstPage);
    }
  }
  if (TXGetProperty(kRTFInfoOwner, kRTFPrintRecordTag, 0, &size, nullptr, rec_) == noErr) {
    Handle record = NewHandle(size);
    if (!record) throw RTFException(memFullErr);
    TXGetProperty(kRTFInfoOwner, kRTFPrintRecordTag, size, nullptr, *record, rec_);
    out.PutChar('{');
    out.PutKeyword("*");
    out.PutKeyword("macprintrecord");
    out.PutChar(' ');
    // No owner would free the handle during an exception, so the catch frees it and passes the
    // error on.
    try {
      out.PutHandleAsHex(record);
    } catch (...) {
      DisposeHandle(record);
      throw;
    }
    DisposeHandle(record);
    out.PutChar('}');
    out.PutChar(cEOL);
  }
  out.PutKeyword("deftab");
  out.PutInt(FixedToTwips(IntToFixed(TabWidth())));
  if (TXFeatureFlag(kFeatureNoTabIndent, kFeatureTest, rec_)) out.PutKeyword("notabind");
  out.PutChar(cEOL);
}

// A font that was not collected gives 0, the first font in the table.
SInt32 RTFWriter::FontIndex(SInt16 font) const {
  const auto it = fontMap_.find(font);
  return it == fontMap_.end() ? 0 : it->second;
}

// The 1 makes room for the empty first entry: the first collected colour, at position 0, is \cf1.
// An unknown colour gives 0, the automatic one.
SInt32 RTFWriter::ColourIndex(UInt32 packed) const {
  const auto it = colourMap_.find(packed);
  return it == colourMap_.end() ? 0 : it->second + 1;
}

// Walks the paragraph runs that meet the range and clips them to it. \pard and \plain at the head
// of each group reset paragraph and character format, so nothing carries over from the run before.
// The end test comes last, so an empty range still gets the group of the run at its start.
void RTFWriter::WriteBody(RTFOutputStream& out, SInt16 flags) {
  const SInt32 paragraphs = TXCountParaRuns(rec_);
  for (SInt32 run = TXOffsetToParaRun(start_, rec_); run < paragraphs; ++run) {
    SInt32 runStart = 0, runEnd = 0;
    TXGetParaRunRange(run, &runStart, &runEnd, rec_);
    runStart = std::max(runStart, start_);
    runEnd = std::min(runEnd, end_);
    ParagraphStyle para;
    para.read(runStart, rec_);
    out.PutChar('{');
    out.PutKeyword("pard");
    out.PutKeyword("plain");
    WriteParagraphWords(out, para);
    // This space ends the last \tx number. With a tab width of 36 points that is \tx14400, and
    // text starting with 5 would otherwise read as \tx144005.
    out.PutChar(' ');
    WriteParagraphRun(out, runStart, runEnd, para);
    // This \par stands inside the last group, so the paragraph format still applies to it. The
    // test of end_ against 0 comes before TXGetChar, which would otherwise be asked for offset -1.
    if (flags != 0 && runEnd == end_ && (end_ == 0 || TXGetChar(end_ - 1, rec_) != '\r')) out.PutKeyword("par");
    out.PutChar('}');
    if (runEnd >= end_) break;
  }
}

void RTFWriter::WriteParagraphWords(RTFOutputStream& out, const ParagraphStyle& para) {
  const auto word = [&out](const char* keyword, long value) {
    out.PutKeyword(keyword);
    out.PutInt(value);
  };
  if (const SInt32 id = MapMacLocaleStringToWindowsLangID(LocaleOf(para.language))) word("lang", id);
  word("f", FontIndex(para.font));
  word("fs", HalfPoints(para.size));
  word("cf", ColourIndex(RGB48To24(para.colour)));
  switch (para.alignment) {
    case fourcc("deft"):
      // A reader that does not know \qnatural ignores it and is left with \ql, so the common word
      // goes first.
      out.PutKeyword("ql");
      out.PutKeyword("qnatural");
      break;
    case fourcc("left"): out.PutKeyword("ql"); break;
    case fourcc("cent"): out.PutKeyword("qc"); break;
    case fourcc("rght"): out.PutKeyword("qr"); break;
    case fourcc("full"): out.PutKeyword("qj"); break;
    default: break;
  }
  if (para.direction == fourcc("L->R")) out.PutKeyword("ltrpar");
  else if (para.direction == fourcc("R->L")) out.PutKeyword("rtlpar");
  const std::pair<const char*, Fixed> lengths[] = {{"sb", para.spaceBefore}, {"sa", para.spaceAfter},
                                                   {"li", para.leftIndent},  {"ri", para.rightIndent},
                                                   {"fi", para.firstIndent}};
  // \pard has set these lengths to 0, so a zero needs no word. Negative values pass the test, as a
  // hanging first line needs.
  for (const auto& [keyword, value] : lengths)
    if (value != 0) word(keyword, FixedToTwips(value));
  // lineSpacing counts the lines added to single spacing, and \sl with \slmult1 counts 240 to a
  // line. An added 0.5 gives 1.5 times 12 points, which is 18 points or 360 twips: one and a half
  // lines.
  if (para.lineSpacing > 0) {
    word("sl", FixedToTwips(FixMul(para.lineSpacing + kFixedOne, IntToFixed(12))));
    word("slmult", 1);
  }
  if (para.keep) out.PutKeyword("keep");
  if (para.keepNext) out.PutKeyword("keepn");
  if (para.pageBreak) out.PutKeyword("pagebb");
  // The widow value counts when its override is set; otherwise neither word is written and the
  // reader's default stands.
  if (para.widowOverride) out.PutKeyword(para.widow ? "widctlpar" : "nowidctlpar");
  if (para.noLineNumbers) out.PutKeyword("noline");
  if (para.noHyphens) word("hyphpar", 0);
  // Another border value, 0 included, gives null and no words. \brdrb names the side that the
  // style word after it describes, so it goes first.
  const char* border = para.bottomBorder == fourcc("SLDL")   ? "brdrs"
                       : para.bottomBorder == fourcc("THKL") ? "brdrth"
                       : para.bottomBorder == fourcc("DTDL") ? "brdrdot"
                                                             : nullptr;
  if (border) {
    out.PutKeyword("brdrb");
    out.PutKeyword(border);
  }
  const SInt32 tab = TabWidth();
  // With a tab width of 36 points the stops run \tx720, \tx1440 and so on up to \tx14400.
  for (int n = 1; n <= kDefaultTabStops; ++n) word("tx", FixedToTwips(IntToFixed(n * tab)));
}

// Walks the character runs that meet one paragraph run. The link prefix has to come before the
// run's own group, so that the format words and the content both land inside \fldrslt.
void RTFWriter::WriteParagraphRun(RTFOutputStream& out, SInt32 start, SInt32 end, const ParagraphStyle& para) {
  const SInt32 runs = TXCountRuns(rec_);
  for (SInt32 run = TXOffsetToRun(start, rec_); run < runs; ++run) {
    SInt32 runStart = 0, runEnd = 0;
    TXGetRunRange(run, &runStart, &runEnd, rec_);
    runStart = std::max(runStart, start);
    runEnd = std::min(runEnd, end);
    // Clipping can leave nothing of a run. At the paragraph's end the loop stops, which also
    // covers an empty range; otherwise the next run is tried.
    if (runStart >= runEnd) {
      if (runEnd >= end) break;
      continue;
    }
    TXObjectHandle object = nullptr;
    const bool holdsObject = runEnd - runStart == 1 && TXGetObjectAtOffset(runStart, &object, rec_) == noErr && object;
    // The flag belongs to one run; clearing it keeps a later object from closing a field that it
    // did not open.
    linkOpen_ = false;
    if (holdsObject) WriteLinkPrefixFor(out, object);
    CharacterStyle style;
    style.read(runStart, rec_);
    LazyGroup group(out);
    const std::string_view language = LocaleOf(style.language);
    if (!language.empty() && language != LocaleOf(para.language))
      if (const SInt32 id = MapMacLocaleStringToWindowsLangID(language)) group.word("lang", id);
    if (style.font != para.font) group.word("f", FontIndex(style.font));
    if (style.size != para.size) group.word("fs", HalfPoints(style.size));
    // Both sides are packed first, so colours that differ just in their low bytes count as equal,
    // as in the table: 0xFF00 and 0xFF12 both become 0xFF.
    if (RGB48To24(style.colour) != RGB48To24(para.colour)) group.word("cf", ColourIndex(RGB48To24(style.colour)));
    if (style.transferMode == 0) group.word("highlight", ColourIndex(RGB48To24(style.background)));
    // ParagraphStyle carries none of these flags and the group started from \plain, so a set flag
    // is written and a clear one needs no word.
    const std::pair<UInt8, const char*> flagWords[] = {
        {style.bold, "b"},           {style.italic, "i"},
        {style.underline, UnderlineWord(style.underlineStyle)},
        {style.strike, "strike"},    {style.outline, "outl"},     {style.shadow, "shad"},
        {style.group, "hcgroup"},    {style.doubleStrike, "striked1"}, {style.smallCaps, "scaps"},
        {style.allCaps, "caps"},     {style.hidden, "v"},         {style.embossed, "embo"},
        {style.engraved, "impr"}};
    for (const auto& [on, keyword] : flagWords)
      if (on) group.word(keyword);
    if (style.shift > 0) group.word("up", HalfPoints(style.shift));
    else if (style.shift < 0) group.word("dn", HalfPoints(-style.shift));
    // \expnd counts quarter points, so a third of the size used as that number is a twelfth of the
    // size: 12 points give 4, which is one point. Sizes below 3 points give 0. With both flags
    // set, condensed wins.
    const SInt32 third = (style.size / 3) >> 16;
    if (style.condensed) group.word("expnd", -third);
    else if (style.extended) group.word("expnd", third);
    const bool grouped = group.isOpen();
    if (grouped) out.PutChar(' ');
    if (holdsObject) WriteEmbeddedObject(out, object);
    else WriteRunText(out, runStart, runEnd);
    // When the object closed a link field, its two braces came before this one. Braces match by
    // position, so the first of the three ends this group and the others end \fldrslt and \field.
    if (grouped) out.PutChar('}');
    if (runEnd >= end) break;
  }
}

// One handle serves all text runs. It is dereferenced after the streaming call because a handle's
// block can move when it grows.
void RTFWriter::WriteRunText(RTFOutputStream& out, SInt32 start, SInt32 end) {
  RTFException::ThrowIfError(TXStreamRange(start, end, fourcc("TEXT"), 0, scratch_, rec_));
  WriteText(out, *scratch_, SInt32(GetHandleSize(scratch_)));
}
