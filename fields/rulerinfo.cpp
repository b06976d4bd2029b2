// The rulerInfo property text of a field's paragraphs, and applying parsed formats to a field.
#include "fields/rulerinfo.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/packedtext.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txfonts.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"
#include "values/objectpredicates.h"

namespace {

// Reads paragraph formats out of a text record as property text and writes parsed formats into
// one. Both directions reach a field through fieldrange, which finds or makes the record, selects
// the wanted range and undoes that when it goes out of scope. The two functions that take a record
// work on whatever is selected in it, so the selection must be set first. After a change, a record
// made only for the call is packed back into its spot before it is disposed of, while an open
// field or a live record simply keeps the change.
constexpr short kErrNotAnObject = 11;
constexpr short kErrNoMemory = 37;
constexpr short kErrNotThisStyle = 210;
constexpr UInt32 kRulerFields = 0x4FF;

std::string_view alignmentword(SInt8 code) {
  switch (code) {
    case -2:
    case 0: return "left";
    case -1: return "right";
    case 1: return "center";
    case 2: return "full";
    default: return "unknown";
  }
}

std::string_view directionword(SInt8 code) {
  switch (code) {
    case -1: return "rightToLeft";
    case 0: return "leftToRight";
    case 1: return "default";
    default: return "unknown";
  }
}

std::string_view borderword(UInt8 code) {
  static constexpr std::array<std::string_view, 4> words{"none", "thin", "dotted", "thick"};
  return code < words.size() ? words[code] : "unknown";
}

// The shift rounds down for negative values too, so an indent of -1.5 points reads -2.
std::string wholepoints(Fixed f) { return std::to_string(f >> 16); }

std::string spacing(Fixed f) {
  char text[32];
  // The stored value is the extra spacing alone: a Fixed of 0.5 gives "1.5000" and 0 gives
  // "1.0000".
  std::snprintf(text, sizeof text, "%0.4f", double(f) / 65536.0 + 1.0);
  return text;
}

// One key of the property text: its token, key, the ruler-mode bit that says it is the same over
// the selection, and its value.
struct rulerkey {
  SInt16 token;
  std::string_view key;
  UInt32 samebit;
  // The functions in the table capture nothing, which is what lets them convert to this plain
  // pointer.
  std::string (*value)(const TXRuler& r);
};
// The order of the rows is the order of the lines in the full property text.
const std::array<rulerkey, 9> kKeys{{
    {rulertokenalign, "textAlign", kTXRulerAlignment, [](const TXRuler& r) { return std::string(alignmentword(r.alignment)); }},
    {rulertokendirection, "textDirection", kTXRulerDirection,
     [](const TXRuler& r) { return std::string(directionword(r.direction)); }},
    {rulertokenborder, "borderStyle", kTXRulerBorderStyle,
     [](const TXRuler& r) { return std::string(borderword(r.borderStyle)); }},
    {rulertokenleft, "leftIndent", kTXRulerLeftIndent, [](const TXRuler& r) { return wholepoints(r.leftIndent); }},
    {rulertokenright, "rightIndent", kTXRulerRightIndent, [](const TXRuler& r) { return wholepoints(r.rightIndent); }},
    {rulertokenfirst, "firstLineIndent", kTXRulerFirstLineIndent,
     [](const TXRuler& r) { return wholepoints(r.firstLineIndent); }},
    {rulertokenspacing, "lineSpacing", kTXRulerLineSpacing, [](const TXRuler& r) { return spacing(r.lineSpacing); }},
    {rulertokenbefore, "spaceBefore", kTXRulerSpaceBefore, [](const TXRuler& r) { return wholepoints(r.spaceBefore); }},
    {rulertokenafter, "spaceAfter", kTXRulerSpaceAfter, [](const TXRuler& r) { return wholepoints(r.spaceAfter); }},
}};

// Translates the change bits of a parsed set into the engine's ruler bits, since the two
// numberings are separate. A bit without a pair here is dropped, and a mask of 0 gives a mode of
// 0.
UInt32 rulermode(UInt32 mask) {
  static constexpr std::array<std::pair<UInt32, UInt32>, 9> bits{{
      {rulerchangealign, kTXRulerAlignment},
      {rulerchangedirection, kTXRulerDirection},
      {rulerchangeborder, kTXRulerBorderStyle},
      {rulerchangeleft, kTXRulerLeftIndent},
      {rulerchangeright, kTXRulerRightIndent},
      {rulerchangefirst, kTXRulerFirstLineIndent},
      {rulerchangespacing, kTXRulerLineSpacing},
      {rulerchangebefore, kTXRulerSpaceBefore},
      {rulerchangeafter, kTXRulerSpaceAfter},
  }};
  UInt32 mode = 0;
  for (const auto& [change, ruler] : bits)
    if (mask & change) mode |= ruler;
  return mode;
}

// The descriptor's field with a text record whose selection is the range for the lifetime of
// this object: the open field's, the spot's own, or a temporary one made from its packed text.
class fieldrange {
 public:
  // Returns 0 with the range selected, or an error. The errors all come before restore_ is set, so
  // after a refusal the destructor has nothing to undo.
  short open(const objread& d, rulerrange range) {
    if (d.kind != refspot || d.spotlist == nullptr || d.spotindex < 0 || d.spotindex >= countof<spot>(d.spotlist))
      return kErrNotAnObject;
    // This is a copy of the spot, so changes to it reach the list only through keep.
    s_ = recordsof<spot>(d.spotlist)[d.spotindex];
    if ((s_.type != styletextfield && s_.type != styletextfield2) || !allowsobjects(&s_)) return kErrNotThisStyle;
    const bool openfield = readisfield(&d) != 0 && mainglobals.openfieldrec != nullptr;
    SInt32 header = 0;
    // Chunk offsets of a field that isn't open count from the start of its packed data, so the
    // length before the text is taken off. With a text offset of 10, a chunk of 15 to 20 selects 5
    // to 10.
    if (range.chunk && !openfield) {
      packedlayout layout{};
      if (!packedtextlayout(s_.data, &layout)) return kErrNotAnObject;
      header = SInt32(layout.textoffset);
    }
    // The open field's record comes first because it holds the text being edited; a live record is
    // next, and only a spot with neither gets one made for it.
    if (openfield) {
      rec_ = mainglobals.openfieldrec;
    } else if (s_.liverecord != nullptr) {
      rec_ = static_cast<TXHandle>(s_.liverecord);
    } else {
      LongRect dest{}, view{};
      ldestview(&s_, &dest, &view);
      rec_ = createwerec(&s_, &dest, &view);
      if (rec_ == nullptr) return kErrNoMemory;
      // Set only once the record exists, as it makes the destructor dispose of the record and lets
      // keep pack it.
      temporary_ = true;
    }
    // The old selection is saved before the range replaces it, so that the user's own selection
    // comes back afterwards.
    TXGetSelection(&start_, &end_, rec_);
    restore_ = true;
    HidePen();
    if (range.chunk) TXSetSelection(range.start - header, range.end - header, rec_);
    else if (!openfield) TXSetSelection(0, TXGetTextLength(rec_), rec_);
    // An answer of 0 means redrawing was not yet inhibited, so only then does the destructor lift
    // the inhibition. One that was already set stays.
    if (s_.type == styletextfield2) inhibited_ = TXFeatureFlag(featureInhibitRedraw, 1, rec_) == 0;
    return 0;
  }
  // Undoes open in a fixed order: the selection goes back while the pen is still hidden, and the
  // record is disposed of last because the steps before it use it.
  ~fieldrange() {
    if (!restore_) return;
    TXSetSelection(start_, end_, rec_);
    ShowPen();
    if (inhibited_) TXFeatureFlag(featureInhibitRedraw, 0, rec_);
    if (temporary_) TXDispose(rec_);
  }
  TXHandle rec() const { return rec_; }
  // A temporary record's text goes back into the spot.
  void keep(const objread& d) {
    if (!temporary_) return;
    // If packing fails, the spot in the list keeps its old text.
    if (wenewpacktext(&s_, rec_) != noErr) return;
    // The stored spot must not point at a record that the destructor is about to dispose of.
    s_.liverecord = nullptr;
    recordsof<spot>(d.spotlist)[d.spotindex] = s_;
  }
  // Keeps the text within the view's margins.
  void pin() {
    SInt16 margins[4] = {};
    fldmargins(&s_, margins);
    LongRect dest{}, view{};
    TXGetDestRect(&dest, rec_);
    TXGetViewRect(&view, rec_);
    // Scrolling is needed only when the text leaves a gap inside a margin. With the view's top at
    // 100 and a margin of 4, text starting at 110 does, and text starting at 104 doesn't.
    if (dest.top > view.top + margins[0] || dest.bottom < view.bottom - margins[2]) TXSelView(rec_);
  }

 private:
  spot s_{};
  TXHandle rec_ = nullptr;
  SInt32 start_ = 0, end_ = 0;
  bool temporary_ = false, restore_ = false, inhibited_ = false;
};

}  // namespace

void GetRulerInfoFromTXRec(TXHandle rec, SInt16 token, Handle text) {
  TXRuler ruler{};
  // Goes in as the fields asked about and is then read as the fields that are the same across the
  // selection.
  UInt32 same = kRulerFields;
  TXContinuousRuler(&ruler, &same, rec);
  std::string out;
  for (const rulerkey& k : kKeys) {
    if (token != rulertokeninfo && token != k.token) continue;
    if (token == rulertokeninfo) out.append(k.key).push_back('=');
    out += (same & k.samebit) ? k.value(ruler) : "mixed";
    out.push_back('\r');
  }
  // Each value ended in a return, so the last one is cut. An unknown token matched no row and
  // leaves nothing to cut or append.
  if (!out.empty()) out.pop_back();
  PtrAndHand(out.data(), text, Size(out.size()));
}

short GetRulerInfoOfRead(const objread* d, rulerrange range, SInt16 token, Handle text) {
  fieldrange field;
  if (const short err = field.open(*d, range)) return err;
  GetRulerInfoFromTXRec(field.rec(), token, text);
  return 0;
}

Boolean ApplyRulerInfoToTXRec(TXHandle rec, const rulerinfochange* change) {
  const UInt32 mode = rulermode(change->changemask);
  TXSetRuler(mode, &change->ruler, rec);
  SetTXRecDirtyFlag(rec, 1);
  // Tells the caller whether there is anything to pack; a mask without known bits gives false.
  return mode != 0;
}

short ApplyRulerInfoToRead(const objread* d, rulerrange range, const rulerinfochange* change) {
  fieldrange field;
  if (const short err = field.open(*d, range)) return err;
  // The packing has to happen while the field object lives, since its destructor disposes of a
  // temporary record.
  if (ApplyRulerInfoToTXRec(field.rec(), change)) field.keep(*d);
  field.pin();
  return 0;
}
