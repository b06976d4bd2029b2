// The RTF reader's properties: character and paragraph words, fonts, colours, document settings.
#include "fields/rtf/rtfdocument.h"
#include "fields/rtf/rtfexception.h"
#include "fields/rtf/rtflanguages.h"
#include "fields/rtf/rtfparser.h"
#include "fields/rtf/rtfparserdestinations.h"
#include "fields/tabwidth.h"
#include "platform/gui/draw/fontregistry.h"
#include "shell/globals.h"
#include "textengine/txattributes.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Twips to points: t / 20 as a 16.16 number, truncated toward zero; beyond the 16.16 range the
// nearest end of it (a wrapped value would turn a huge negative indent into a positive one).
Fixed TwipsToFixed(long twips) {
  // One point is 20 twips, so t * 65536 / 20 reduces to (t << 14) / 5: 1440 twips become 23592960
  // / 5 = 4718592, which is 72 << 16. The inner clamp keeps the shifted value within SInt64.
  const SInt64 points = (SInt64(std::clamp<long>(twips, -(1L << 40), 1L << 40)) << 14) / 5;
  return Fixed(std::clamp<SInt64>(points, INT32_MIN, INT32_MAX));
}

// The dividend is widened before the shift, so its upper bits survive: 18 points over 12 points
// give 98304, which is 1.5. A zero divisor yields 0 rather than a trap.
Fixed FixDiv(Fixed a, Fixed b) { return b == 0 ? 0 : Fixed((SInt64(a) << 16) / b); }

struct Underline {
  SInt32 id;
  OSType style;
};
// Keyed by the property ids that ApplyTextProperty leaves to its default case; an id without an
// entry here changes nothing there.
constexpr Underline kUnderlines[] = {{5, fourcc("deft")},  {6, fourcc("dubl")},  {7, fourcc("word")},
                                     {8, fourcc("thck")},  {9, fourcc(".   ")},  {10, fourcc("-   ")},
                                     {11, fourcc(".-  ")}, {12, fourcc("..- ")}, {13, fourcc("wave")}};

// The zero fill and the cut at 31 bytes leave a terminating zero in every case. ResetProperties
// measures the string by that zero.
void SetLanguage(std::array<char, 32>& language, const std::string& locale) {
  language.fill(0);
  std::memcpy(language.data(), locale.data(), std::min(locale.size(), language.size() - 1));
}

// Fixed points rounded to whole points.
Fixed WholePoints(double points) { return IntToFixed(SInt32(std::lround(points))); }

}  // namespace

// An unknown number is entered with family 0, so asking for a font also creates its entry.
// RegisterFont overwrites the entry later, but a family already copied into the character
// properties does not follow.
SInt16 RTFParser::FamilyOf(long number) { return fontMap_.try_emplace(number, 0).first->second; }

// Changes only the kept properties; nothing reaches the text record until ResetProperties sends
// them. On/off words use the low byte of p, so 256 would read as off.
void RTFParser::ApplyTextProperty(SInt32 id, long p) {
  CharacterProperties& c = character_;
  ParagraphProperties& para = paragraph_;
  const UInt8 flag = UInt8(p & 0xFF);
  switch (id) {
    case 0:
      c = CharacterProperties{};
      // The default font is kept as its number in the document: \deff may come after the font
      // table or without one.
      c.font = FamilyOf(defaultFont_);
      // Has to follow the reset above, which would otherwise wipe the language again.
      SetLanguage(c.language, MapWindowsLangIDToMacLocaleString(UInt16(defaultLanguage_)));
      break;
    case 1:
      // Inside the font table the number opens an entry for RegisterFont to complete. Anywhere
      // else it selects a font together with its charset, and a number not seen before gets
      // charset 0.
      if (destination_ == kInFontTable) {
        definingFont_ = p;
      } else {
        c.font = FamilyOf(p);
        c.charset = charsetMap_.try_emplace(p, 0).first->second;
      }
      break;
    case 2: {
      // A scale that is not set yet reads sizes as written.
      const double scale = mainglobals.rtfsizescale > 0 ? mainglobals.rtfsizescale : 1.0;
      const long halfPoints = std::clamp<long>(long(double(p) * scale), 1, 32767);
      // Half points shifted by 15 are points in 16.16: 24 gives 786432, which is 12 << 16. The
      // clamp above keeps the largest value, 32767 << 15, inside 32 bits.
      const Fixed size = Fixed(halfPoints << 15);
      c.size = size;
      break;
    }
    case 3: c.bold = flag; break;
    case 4: c.italic = flag; break;
    case 14: c.strike = flag; break;
    case 15: c.doubleStrike = flag; break;
    case 16: c.smallCaps = flag; break;
    case 17: c.allCaps = flag; break;
    case 18: c.hidden = flag; break;
    case 19: c.outline = flag; break;
    case 20: c.shadow = flag; break;
    case 21: c.embossed = flag; break;
    case 22: c.engraved = flag; break;
    case 70: c.group = flag; break;
    case 23:
      // An index outside the colour table keeps the colour in force.
      if (p >= 0 && std::size_t(p) < colours_.size()) c.colour = colours_[std::size_t(p)];
      break;
    case 24:
      // The automatic first entry is no highlight: the unpainted background a plain run has.
      if (p == 0 && automaticFirstColour_) {
        c.background = CharacterProperties{}.background;
        // Background and transfer mode change as a pair: 1 goes with the unpainted background, 0
        // with a table colour. An index outside the table alters neither.
        c.transferMode = 1;
      } else if (p >= 0 && std::size_t(p) < colours_.size()) {
        c.background = colours_[std::size_t(p)];
        c.transferMode = 0;
      }
      break;
    // Half points again, so 6 raises the text by 3 points. The limits are symmetrical, which lets
    // the next case negate the result without overflow.
    case 25: c.shift = Fixed(std::clamp<long>(p, -32767, 32767) << 15); break;
    case 26: c.shift = -Fixed(std::clamp<long>(p, -32767, 32767) << 15); break;
    case 27: c.superscript = SInt32(p); break;
    // ResetProperties acts on 1 and 2 only; with any other value the size and shift stay as set.
    case 28:
      // Zero is neither: common writers put \expnd0 on plain text.
      c.condensed = p < 0;
      c.extended = p > 0;
      break;
    case 29: SetLanguage(c.language, MapWindowsLangIDToMacLocaleString(UInt16(p))); break;
    case 30: para = ParagraphProperties{}; break;
    case 31: para.alignment = OSType(p); break;
    case 32: para.direction = OSType(p); break;
    case 33: para.spaceBefore = TwipsToFixed(p); break;
    case 34: para.spaceAfter = TwipsToFixed(p); break;
    // Kept as the part beyond single spacing, with 12 points as one line: 360 twips are 18 points,
    // and 18 / 12 - 1 leaves 0.5. A negative value counts by its magnitude, and zero keeps the
    // spacing in force.
    case 35:
      // Lines are never set tighter than single: a spacing below it is single, not a value that
      // lays out the same and splits the paragraph from its neighbours.
      if (p != 0)
        para.lineSpacing = std::max<Fixed>(FixDiv(TwipsToFixed(p > 0 ? p : -p), IntToFixed(12)) - kFixedOne, 0);
      break;
    case 36:
      // Cancels a spacing set by the case above, so the order of the two words matters: a spacing
      // that comes after this one stands.
      if (p != 1) para.lineSpacing = 0;
      break;
    // Only the left indent is held at zero or more; the right and first-line indents may be
    // negative.
    case 37: para.leftIndent = std::max<Fixed>(TwipsToFixed(p), 0); break;
    case 38: para.rightIndent = TwipsToFixed(p); break;
    case 39: para.firstIndent = TwipsToFixed(p); break;
    case 43: para.bottomBorder = fourcc("SLDL"); break;
    case 44:
      // A line style is taken only while the border is still the plain one set by case 43. Without
      // a border before it the style is ignored, and once another style is in place later ones are
      // too.
      if (para.bottomBorder == fourcc("SLDL")) para.bottomBorder = OSType(p);
      break;
    case 45: para.keep = flag; break;
    case 46: para.keepNext = flag; break;
    case 47: para.pageBreak = flag; break;
    case 48:
      para.widow = flag;
      // Set for off as well as on, so an explicit zero can be told from a paragraph that never
      // mentioned it.
      para.widowOverride = 1;
      break;
    case 49: para.noLineNumbers = flag; break;
    // The word permits hyphenation while the property forbids it, hence the inversion.
    case 50: para.noHyphens = p == 0; break;
    default:
      for (const Underline& u : kUnderlines) {
        if (u.id == id) {
          c.underline = flag;
          c.underlineStyle = u.style;
        }
      }
      break;  // tab stops (40-42) are not read
  }
}

// The default font and language are only stored, for case 0 of ApplyTextProperty to use. Tab
// settings go to the text record at once, and page measures collect in page_.
void RTFParser::ApplyDocumentProperty(SInt32 id, long p) {
  switch (id) {
    case 51: defaultFont_ = p; break;
    case 52: defaultLanguage_ = SInt16(p); break;
    // The shift drops the fraction, leaving whole points: 720 twips give 36.
    case 53: TXSetTabSize(std::clamp<SInt32>(TwipsToFixed(p) >> 16, 0, 32767), rec_); break;
    case 54: TXFeatureFlag(kFeatureNoTabIndent, p != 0 ? 1 : 0, rec_); break;
    case 55: page_.paperHeight = TwipsToFixed(p); break;
    case 56: page_.paperWidth = TwipsToFixed(p); break;
    case 57: page_.topMargin = TwipsToFixed(p); break;
    case 58: page_.leftMargin = TwipsToFixed(p); break;
    case 59: page_.bottomMargin = TwipsToFixed(p); break;
    case 60: page_.rightMargin = TwipsToFixed(p); break;
    case 61: page_.gutter = TwipsToFixed(p); break;
    case 62: page_.firstPage = SInt32(p); break;
    default: break;
  }
}

void RTFParser::ResetProperties() {
  // A copy, so that the superscript reduction below is worked out from the kept size on every call
  // and does not pile up.
  CharacterProperties c = character_;
  ParagraphProperties& para = paragraph_;
  // Super- and subscript change the size and shift of the text, not the properties kept.
  const double points = double(c.size) / kFixedOne;
  if (c.superscript == 1) {
    // At 12 points the size becomes 7 (7.2 rounded) and the shift 5 (4.8 rounded); a subscript
    // gets the same size and a shift of -2. Either replaces a shift set by cases 25 and 26.
    c.size = WholePoints(0.6 * points);
    c.shift = WholePoints(0.4 * points);
  } else if (c.superscript == 2) {
    c.size = WholePoints(0.6 * points);
    c.shift = -WholePoints(0.2 * points);
  }
  std::array<char, 32> language = c.language;
  // Tags, values and sizes are parallel: one index describes one attribute in all three. A new
  // attribute needs the same position in each, and the count of 40 raised in the assertion and in
  // the call.
  const OSType tags[] = {fourcc("font"), fourcc("ptsz"), fourcc("bold"), fourcc("ital"), fourcc("undl"),
                         fourcc("unds"), fourcc("strk"), fourcc("outl"), fourcc("shad"), fourcc("dstr"),
                         fourcc("smcp"), fourcc("alcp"), fourcc("hidn"), fourcc("embo"), fourcc("engr"),
                         fourcc("colr"), fourcc("pbcl"), fourcc("pptm"), fourcc("xshf"), fourcc("pexp"),
                         fourcc("cond"), fourcc("lang"), fourcc("pjst"), fourcc("LDIR"), fourcc("spbe"),
                         fourcc("spaf"), fourcc("ledg"), fourcc("lein"), fourcc("riin"), fourcc("fidt"),
                         fourcc("keep"), fourcc("kepn"), fourcc("pbrb"), fourcc("wido"), fourcc("wdov"),
                         fourcc("!ln#"), fourcc("!hyp"), fourcc("tabs"), fourcc("BBRD"), fourcc("grup")};
  void* const values[] = {&c.font,         &c.size,          &c.bold,        &c.italic,      &c.underline,
                          &c.underlineStyle, &c.strike,     &c.outline,     &c.shadow,      &c.doubleStrike,
                          &c.smallCaps,    &c.allCaps,       &c.hidden,      &c.embossed,    &c.engraved,
                          &c.colour,       &c.background,    &c.transferMode, &c.shift,      &c.extended,
                          &c.condensed,    language.data(),  &para.alignment, &para.direction, &para.spaceBefore,
                          &para.spaceAfter, &para.lineSpacing, &para.leftIndent, &para.rightIndent, &para.firstIndent,
                          &para.keep,      &para.keepNext,   &para.pageBreak, &para.widow,   &para.widowOverride,
                          &para.noLineNumbers, &para.noHyphens, para.tabs.data(), &para.bottomBorder, &c.group};
  UInt32 sizes[] = {2, 4, 1, 1, 1, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 6, 6, 2, 4, 1,
                    1, 31, 4, 4, 4, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 164, 4, 1};
  // Checks the lengths only; a swapped pair of entries would still compile.
  static_assert(std::size(tags) == 40 && std::size(values) == 40 && std::size(sizes) == 40);
  // The language goes in without its padding: an empty one is no language.
  sizes[21] = UInt32(::strnlen(language.data(), 31));
  // Undo is off while the attributes go in. Its former state is put back before the error is
  // thrown, so a failure does not leave it off.
  const SInt16 undo = TXFeatureFlag(featureUndo, 0, rec_);
  const OSErr err = TXSetAttributes(-1, -1, 40, tags, values, sizes, rec_);
  TXFeatureFlag(featureUndo, undo, rec_);
  RTFException::ThrowIfError(err);
}

void RTFParser::RegisterFont() {
  std::string name = text_.substr(0, 255);
  // A name with a control byte or a byte above 'z' registers nothing. The entry's number and
  // charset stay pending in that case.
  if (std::any_of(name.begin(), name.end(), [](char ch) { return UInt8(ch) < 0x20 || UInt8(ch) > 0x7A; })) return;
  const SInt16 family = DocumentFontFamily(name, fallbackFamily_);
  // Negative means that no entry is open, so the name has no number to go under.
  if (definingFont_ < 0) return;
  fontMap_[definingFont_] = family;
  charsetMap_[definingFont_] = fontCharset_;
  // Number and charset are used up by this entry; another name needs a new font number before it
  // can register.
  fontCharset_ = 0;
  definingFont_ = -1;
}

void RTFParser::EndFontTable() {
  // Drops what is left of the table, so that neither its text nor its charset carries over into
  // what is read next.
  text_.clear();
  fontCharset_ = 0;
}

void RTFParser::PutDocumentProperty() {
  TXSetProperty(kRTFInfoOwner, infoTag_, SInt32(data_.size()), data_.data(), rec_);
  // Emptied once handed over, because the next property gathers its bytes in the same buffer.
  data_.clear();
}

void RTFParser::PutMacPrintRecord() {
  TXSetProperty(kRTFInfoOwner, kRTFPrintRecordTag, SInt32(data_.size()), data_.data(), rec_);
  data_.clear();
}
