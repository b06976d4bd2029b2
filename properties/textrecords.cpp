// Text properties over text-engine records and over stored field text.
#include "properties/textrecords.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "fields/fieldgeometry.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/port.h"
#include "properties/propertyconverters.h"
#include "properties/storedtext.h"
#include "render/spotfields.h"
#include "script/atom.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/txattributes.h"
#include "textengine/txfonts.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/objectpredicates.h"
#include "values/runtimetexts.h"
#include "values/strings.h"

namespace {

// Reads and sets one text property at a time over the selection of a text-engine record. The
// reader asks the engine which style attributes the whole selection shares and turns the wanted
// one into words; tokens outside that basic style and the ruler are read as single attributes. The
// writer converts and checks the value before it touches the record, so a bad value changes
// nothing. The stored-text functions build a temporary record from a spot, select the range, run
// the same reader or writer and, after a successful set, pack the text back. Both directions share
// the alignment table and the colour numbering.
constexpr short kErrBadWord = 2;
constexpr short kErrNoMemory = 37;
constexpr short kErrReadOnly = 65;
constexpr short kErrNotStyle = 83;
constexpr UInt32 kAllowObjects = 0x4000000;

void settext(StringPtr text, std::string_view words) { SetPascal(text, words); }

// The alignment codes -2..2 and the ruler tags they are stored under.
struct alignment {
  SInt8 code;
  OSType tag;
  std::string_view word;
};
constexpr auto alignments = std::to_array<alignment>({{-2, fourcc("left"), "left"},
                                                      {-1, fourcc("rght"), "right"},
                                                      {0, fourcc("deft"), "default"},
                                                      {1, fourcc("cent"), "center"},
                                                      {2, fourcc("full"), "full"}});

// Entry n (1-based) of the colour table, or the number of a colour in it (0 for none).
SInt16 tablesize(CTabHandle clut) {
  if (clut == nullptr || *clut == nullptr) return 0;
  // The block's real size limits the count as well as ctSize, so that no entry is read past the
  // handle's end. Eight bytes of header come before the entries, and ctSize is the last index,
  // hence the added 1: a ctSize of 255 in a block with room for 16 entries gives 16, and a ctSize
  // of -1 gives 0.
  const Size room = (GetHandleSize(reinterpret_cast<Handle>(clut)) - 8) / Size(sizeof(ColorSpec));
  return SInt16(std::clamp<Size>(std::min<Size>((*clut)->ctSize + 1, room), 0, 256));
}

SInt16 colournumber(const RGBColor& c, CTabHandle clut) {
  const SInt16 n = tablesize(clut);
  const auto near = [](UInt16 a, UInt16 b, UInt16 mask) { return (a & mask) == (b & mask); };
  // The exact pass covers the whole table before the looser one starts, so an exact match late in
  // the table wins over a near one before it. The second mask drops the low 6 bits: 0x1234 and
  // 0x1200 then agree, 0x1240 does not.
  for (UInt16 mask : {UInt16(0xFFFF), UInt16(0xFFC0)}) {
    for (SInt16 i = 0; i < n; ++i) {
      const RGBColor& e = (*clut)->ctTable[i].rgb;
      if (near(e.red, c.red, mask) && near(e.green, c.green, mask) && near(e.blue, c.blue, mask)) return SInt16(i + 1);
    }
  }
  return 0;
}

}  // namespace

bool tablecolour(SInt32 number, CTabHandle clut, RGBColor* c) {
  const SInt16 n = tablesize(clut);
  if (n == 0) return false;
  // The table is read as 256 entries; indexes past a smaller table have no colour.
  const SInt32 index = ((number - 1) % 256 + 256) % 256;
  // The index wraps at 256, not at the table's own size: with 16 entries, number 17 gives index 16
  // and is refused instead of meaning the first entry. Number -1 gives index 254.
  if (index >= n) return false;
  *c = (*clut)->ctTable[index].rgb;
  return true;
}

namespace {

void colourtext(const RGBColor& c, CTabHandle clut, StringPtr text) {
  const SInt16 n = colournumber(c, clut);
  if (n == 0) settext(text, "Unknown");
  else settext(text, std::to_string(n));
}

// One attribute over the selection: its value where the selection starts (for an insertion point,
// of the character before it) and whether every character shares it.
template <typename T>
bool sharedattribute(OSType tag, T* value, TXHandle rec) {
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec);
  // An insertion point at the very start has no character before it and falls back to offset 0. A
  // real selection passes -1 and leaves the position to the engine.
  const SInt32 at = start == end ? std::max<SInt32>(start - 1, 0) : -1;
  *value = T{};
  if (TXGetOneAttribute(at, tag, value, sizeof(T), rec) != noErr) return false;
  Boolean continuous = 0;
  // False means either that the characters differ or that the engine failed. In the first case the
  // value read at the start stays in *value, and the strikeThrough reader relies on that.
  if (TXMatchAttributes(-1, -1, tag, sizeof(T), 1, value, nullptr, &continuous, rec) != noErr) return false;
  return continuous != 0;
}

void writeattribute(SInt16 token, TXHandle rec, StringPtr text, CTabHandle clut) {
  switch (token) {
    case tokenstrike: {
      UInt8 on = 0;
      const bool shared = sharedattribute(fourcc("strk"), &on, rec);
      const UInt8 one = 1;
      Boolean some = 0;
      // A second match, against the value 1, finds out whether some of the selection is struck.
      // With only the b of "abc" struck, the start reads 0 and the match is not continuous, but
      // some is set, so the answer is "mixed". When neither shows a struck character the answer is
      // "false", even if the first match failed.
      TXMatchAttributes(-1, -1, fourcc("strk"), 1, 1, &one, &some, nullptr, rec);
      settext(text, shared ? (on ? "true" : "false") : (some || on ? "mixed" : "false"));
      return;
    }
    case tokenbackcolour: {
      RGBColor c{};
      if (!mainglobals.colourdrawing) settext(text, "Unknown");
      else if (sharedattribute(fourcc("pbcl"), &c, rec)) colourtext(c, clut, text);
      else settext(text, "mixed");
      return;
    }
    case tokenink: {
      SInt16 mode = 0;
      if (!sharedattribute(fourcc("pptm"), &mode, rec)) return settext(text, "mixed");
      fred word{};
      if (modetofred(mode, 0, &word) != 0) return settext(text, "Unknown");
      fredtostring(&word, text);
      disposfred(&word);
      return;
    }
    case tokenunderscore: {
      UInt32 code = 0;
      if (!sharedattribute(fourcc("unds"), &code, rec)) return settext(text, "mixed");
      // A stored code of 0 is read as the default underline style, so that the conversion gets a
      // style tag.
      if (code == 0) code = fourcc("deft");
      fred word{};
      ulinestyletofred(code, &word);
      fredtostring(&word, text);
      disposfred(&word);
      return;
    }
    case tokenshift: {
      Fixed shift = 0;
      // The shift is 16.16 fixed point and only its whole part is shown. The right shift rounds
      // down, so 3.5 reads 3 and -1.5 reads -2.
      if (sharedattribute(fourcc("xshf"), &shift, rec)) settext(text, std::to_string(shift >> 16));
      else settext(text, "mixed");
      return;
    }
    default: return;
  }
}

}  // namespace

short gettextstyles(ConstStr255Param text, short* bits) {
  static constexpr auto words = std::to_array<std::pair<std::string_view, short>>(
      {{"plain", 0}, {"selReset", 0}, {"bold", 1}, {"italic", 2}, {"underline", 4}, {"outline", 8},
       {"shadow", 16}, {"condense", 32}, {"extend", 64}, {"group", 128}, {"groups", 128}});
  *bits = 0;
  Handle copy = nullptr;
  if (stringtonewh(text, &copy) != 0) return kErrNoMemory;
  Handle tokens = nullptr;
  short err = tokenize(copy, &tokens);
  short found = 0;
  if (err == 0) {
    // Words add up by or: "bold, italic" gives 1 | 2 = 3, and "plain, bold" gives 1, since plain
    // does not clear what other words set. An empty text gives 0 without an error.
    for (const atom* a = atoms(tokens); a->token != tkendoftext && a->token != tkendofline; ++a) {
      if (a->token == tkcomma) continue;
      Str255 word;
      atomtostring(a, *copy, word);
      const auto match = std::find_if(words.begin(), words.end(), [&](const auto& w) { return sameword(word, w.first); });
      if (match == words.end()) {
        err = kErrNotStyle;
        break;
      }
      found = short(found | match->second);
    }
  }
  DisposeHandle(tokens);
  DisposeHandle(copy);
  // The bits are handed over only when every word was known, so "bold, foo" returns the error with
  // 0 and not with the 1 already found.
  if (err == 0) *bits = found;
  return err;
}

void werectostring(SInt16 token, TXHandle rec, StringPtr text, CTabHandle clut) {
  text[0] = 0;
  if (rec == nullptr) return;
  // The mode goes in as the attributes to compare and comes back with only those the whole
  // selection shares. The cases below test their own bit before they trust the matching field of
  // style.
  UInt16 mode = kTXContinuousStyleBits;
  TXTextStyle style{};
  TXContinuousStyle(&mode, &style, rec);
  switch (token) {
    case tokenalign: {
      TXRuler ruler{};
      UInt32 rulermode = kTXRulerAlignment;
      TXContinuousRuler(&ruler, &rulermode, rec);
      const auto a = std::find_if(alignments.begin(), alignments.end(),
                                  [&](const alignment& x) { return x.code == ruler.alignment; });
      // A missing alignment bit means that the paragraphs differ. A shared code without a row in
      // the table reads as "default".
      settext(text, !(rulermode & kTXRulerAlignment) ? "mixed" : a != alignments.end() ? a->word : "default");
      return;
    }
    case tokencolour:
      if (!mainglobals.colourdrawing) settext(text, "Unknown");
      else if (mode & kTXCopyColor) colourtext(style.tsColor, clut, text);
      else settext(text, "mixed");
      return;
    case tokenfont:
      if (mode & kTXCopyFont) GetFontName(style.tsFont, text);
      else settext(text, "mixed");
      return;
    case tokenheight:
      // The height goes by the whole record, not by the selection: text that is empty or has more
      // than one run reads "Auto".
      if (TXGetTextLength(rec) > 0 && TXCountRuns(rec) == 1) settext(text, std::to_string(TXGetHeight(0, 1, rec)));
      else settext(text, "Auto");
      return;
    case tokensize:
      if (mode & kTXCopySize) settext(text, std::to_string(style.tsSize));
      else settext(text, "mixed");
      return;
    case tokenstyle:
      // Every run over the selection must have the same face, not merely share some bits.
      if ((mode & kTXCopyFace) && style.tsFaceMask == style.tsFace) stylelist(style.tsFace, text);
      else settext(text, "mixed");
      return;
    default: writeattribute(token, rec, text, clut); return;
  }
}

short westyletorec(SInt16 token, TXHandle rec, fred* value, CTabHandle clut) {
  if (rec == nullptr) return 0;
  Str255 text;
  fredtostring(value, text);
  // The size passed to the engine is that of the argument's type, so callers cast to the exact
  // width: UInt8 for "strk", SInt16 for "pptm". writeattribute must read each tag with the same
  // width.
  const auto setone = [rec](OSType tag, const auto& v) {
    return TXSetOneAttribute(-1, -1, tag, &v, sizeof v, rec) == noErr ? short(0) : kErrNoMemory;
  };
  TXStyleAttributes style{};
  switch (token) {
    case tokenstrike: {
      SInt16 on = 0;
      if (const short err = fredtobool(value, &on)) return err;
      return setone(fourcc("strk"), UInt8(on ? 1 : 0));
    }
    case tokenalign: {
      short code = 0;
      if (const short err = getalign(text, &code)) return err;
      // The row found is used without a further test, so each code that getalign can return needs
      // a row in the table.
      const auto a = std::find_if(alignments.begin(), alignments.end(),
                                  [&](const alignment& x) { return x.code == code; });
      return setone(fourcc("pjst"), a->tag);
    }
    case tokenbackcolour: {
      SInt32 n = 0;
      if (const short err = fredtolong(value, &n)) return err;
      RGBColor c{};
      if (!tablecolour(n, clut, &c)) return kErrBadWord;
      const bool white = c.red == 0xFFFF && c.green == 0xFFFF && c.blue == 0xFFFF;
      const OSType tags[2] = {fourcc("pbcl"), fourcc("pptm")};
      // The background goes in together with the "pptm" attribute, the one that textInk reads and
      // sets, so setting textBGColor replaces the ink: with mode 1 for pure white and mode 0 for
      // any other colour. One call sets both.
      const SInt16 mode = white ? 1 : 0;
      const void* const values[2] = {&c, &mode};
      const UInt32 sizes[2] = {sizeof c, sizeof mode};
      return TXSetAttributes(-1, -1, 2, tags, values, sizes, rec) == noErr ? short(0) : kErrNoMemory;
    }
    case tokencolour: {
      // Without colour drawing the set succeeds and does nothing; even the value is not checked.
      if (!mainglobals.colourdrawing) return 0;
      SInt32 n = 0;
      if (const short err = fredtolong(value, &n)) return err;
      if (!tablecolour(n, clut, &style.tsColor)) return kErrBadWord;
      return TXSetStyle(kTXCopyColor, &style, rec) == noErr ? short(0) : kErrNoMemory;
    }
    case tokenfont:
      GetFNum(text, &style.tsFont);
      return TXSetStyle(kTXCopyFont, &style, rec) == noErr ? short(0) : kErrNoMemory;
    case tokenheight: return kErrReadOnly;
    case tokenink: {
      short mode = 0;
      if (const short err = fredtomode(value, 0, styletext, &mode)) return err;
      // A mode from 8 up is refused here even though fredtomode accepted the word.
      if (mode >= 8) return kErrBadWord;
      return setone(fourcc("pptm"), SInt16(mode));
    }
    case tokensize: {
      SInt32 n = 0;
      if (const short err = fredtolong(value, &n)) return err;
      // Clamped before the narrowing to 16 bits, so that a large size cannot wrap to a negative
      // one: 40000 becomes 32767, and -5 becomes -1.
      style.tsSize = SInt16(std::clamp<SInt32>(n, -1, 32767));
      return TXSetStyle(kTXCopySize, &style, rec) == noErr ? short(0) : kErrNoMemory;
    }
    case tokenstyle: {
      short bits = 0;
      if (const short err = gettextstyles(text, &bits)) return err;
      // The eight style bits add up to at most 255, so they fit the byte. The face is set with the
      // replace flag because "plain" yields no bits, and merely adding none would leave the old
      // face standing.
      style.tsFace = UInt8(bits);
      return TXSetStyle(kTXCopyFace | kTXCopyReplaceFace, &style, rec) == noErr ? short(0) : kErrNoMemory;
    }
    case tokenunderscore: {
      UInt32 code = 0;
      if (fredtoulinestyle(value, &code) != 0) return kErrBadWord;
      return setone(fourcc("unds"), code);
    }
    case tokenshift: {
      SInt32 n = 0;
      if (const short err = fredtolong(value, &n)) return err;
      // The clamp keeps the whole part within 16 bits, and the shift is done unsigned so that
      // negative values keep their pattern: -1 becomes 0xFFFF0000, which reads back as -1.
      return setone(fourcc("xshf"), Fixed(UInt32(std::clamp<SInt32>(n, -32768, 32767)) << 16));
    }
    default: return 0;
  }
}

void fieldtext(spot* s, SInt16 token, StringPtr text, CTabHandle clut, SInt32 start, SInt32 end) {
  text[0] = 0;
  const storedtext stored(s);
  if (stored.record() == nullptr) return;
  stored.select(start, end);
  werectostring(token, stored.record(), text, clut);
}

short fieldtext(spot* s, SInt16 token, fred* value, CTabHandle clut, SInt32 start, SInt32 end) {
  short result = 0;
  {
    const storedtext stored(s);
    if (stored.record() == nullptr) return kErrNoMemory;
    stored.select(start, end);
    result = westyletorec(token, stored.record(), value, clut);
    // Only a successful set is packed back. After an error the temporary record is dropped and the
    // stored text stays as it was.
    if (result == 0 && stored.packback() != noErr) result = kErrNoMemory;
  }
  // This comes after the block on purpose: the temporary record is gone before dumpfield runs. It
  // runs after a failed set too, but not when no record could be made.
  if (mainglobals.openfield < 0) dumpfield();
  return result;
}

short convertotextonescraps(spot* s, bool singlestyle) {
  if (s->type != styletextfield && s->type != styletextfield2) return 0;
  const storedtext stored(s);
  const TXHandle rec = stored.record();
  if (rec == nullptr) return kErrNoMemory;
  // Cleared only once the record exists, so a failure to make one leaves the spot untouched.
  s->flags &= ~kAllowObjects;
  if (singlestyle) {
    const SInt32 length = TXGetTextLength(rec);
    // The first character is selected to learn its style; in an empty text the selection is empty
    // too.
    TXSetSelection(0, std::min<SInt32>(1, length), rec);
    UInt16 mode = kTXCopyFont | kTXCopyFace | kTXCopySize;
    TXTextStyle first{};
    TXContinuousStyle(&mode, &first, rec);
    // The fields not copied from the first character stay zero, which is where the black colour
    // comes from.
    TXStyleAttributes style{};
    style.tsFont = first.tsFont;
    style.tsFace = first.tsFace;
    style.tsSize = first.tsSize;
    TXSetSelection(0, length, rec);
    if (TXSetStyle(kTXCopyBasic | kTXCopyReplaceFace, &style, rec) != noErr) return kErrNoMemory;
  }
  SetTXRecDirtyFlag(rec, 1);
  return wepacktext(s->data, &s->userprops, rec, 1) == noErr ? short(0) : kErrNoMemory;
}
