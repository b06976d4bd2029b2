// The style property of objects and windows.
#include "properties/styleproperty.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "commands/define.h"
#include "commands/statementparts.h"
#include "fields/fieldediting.h"
#include "fields/listfields.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/record.h"
#include "platform/gui/windowports.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/propertygroups.h"
#include "properties/sethead.h"
#include "properties/textrecords.h"
#include "properties/userproperties.h"
#include "properties/windowrestriction.h"
#include "render/controllife.h"
#include "render/controlsettings.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/cardchangeroutes.h"
#include "shell/currentwindowscope.h"
#include "shell/globals.h"
#include "store/altlists.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/fieldtext.h"
#include "store/packedtext.h"
#include "textengine/txrecord.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/objectpredicates.h"
#include "values/runtimetexts.h"

namespace {

// Reads and changes the style word of spots and windows. `propstyle` resolves the object and turns
// its style code into a word. `setstyle` takes the first word of the value and hands windows to
// the `windowstylebranch` hook and spots to `setspotstyle`. That function converts a copy through
// `convertspot`, which chooses the graphic, button or field rules by the present type. The copy is
// stored, reported and redrawn only when the conversion succeeds.
constexpr short kErrWrongKind = 2;
constexpr short kErrOfExpected = 5;
constexpr short kErrNoMemory = 37;
constexpr short kErrNotConvertible = 82;
constexpr short kErrNotStyle = 83;
constexpr short kErrRestricted = 177;
constexpr SInt16 kDefineCommand = 2034;
constexpr UInt32 kNativeControl = 0x200000;
constexpr UInt32 kAllowObjects = 0x4000000;
constexpr SInt16 kLastGraphicStyle = 108;  // group

bool same(ConstStr255Param word, std::string_view a) { return sameword(word, a); }

// ---- reading ----

short styleword(const objread& d, StringPtr text) {
  // Spots take their word from the shared style table; the restriction test below concerns windows
  // only.
  if (d.kind == refspot) return spotstylestring(namedspot(d).type, text);
  if (d.kind != refwindow) return kErrWrongKind;
  if (windowrestricted() != 0) return kErrRestricted;
  const windowobject* object = recordsof<windowobject>(d.location.windowrecord);
  // A missing window record becomes -1, which fails the range test and reads as "unknown", as does
  // a code beyond the table.
  const SInt16 style = object != nullptr ? object->style : -1;
  SetPascal(text, style >= 0 && style < SInt16(kWindowStyleWords.size()) ? kWindowStyleWords[size_t(style)] : "unknown");
  return 0;
}

}  // namespace

// Null until a window style handler is installed; `setstyle` tests it before each call.
windowstylesetter windowstylebranch = nullptr;

short propstyle(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  // Style has no default for new objects, so the word must be followed by "of".
  if (afterpropertyword(atoms)->token != tkof) return kErrOfExpected;
  objread d{};
  if (const short err = referencedobject(context, atoms, source, variables, used, &d)) return err;
  Str255 text;
  const short err = styleword(d, text);
  // Runs whether or not a word was found, so a failed read still finishes with the object.
  writeobj(&d);
  return err == 0 ? stringtonewfred(text, value) : err;
}

namespace {

// ---- graphics ----

void disposeoutline(spot& s) {
  // The pointer is cleared along with the handle, so that a spot which is no longer a polygon
  // keeps no reference to freed memory.
  DisposeHandle(s.data);
  s.data = nullptr;
}

// The closed outline of the spot's rectangle: top-left, top-right, bottom-right, bottom-left.
short outlinerect(spot& s) {
  // Between `OpenPoly` and `ClosePoly` the lines are recorded, not drawn. A rectangle from (10,
  // 20) to (110, 70) gives (10, 20), (110, 20), (110, 70), (10, 70) and (10, 20) again, which
  // closes the shape. The old data is freed only once the new polygon exists, so running out of
  // memory leaves the spot as it was.
  const Rect& r = s.rect;
  PolyHandle poly = OpenPoly();
  if (poly == nullptr) return kErrNoMemory;
  MoveTo(r.left, r.top);
  LineTo(r.right, r.top);
  LineTo(r.right, r.bottom);
  LineTo(r.left, r.bottom);
  LineTo(r.left, r.top);
  ClosePoly();
  DisposeHandle(s.data);
  s.data = reinterpret_cast<Handle>(poly);
  return 0;
}

bool buttonword(ConstStr255Param word);
bool fieldword(ConstStr255Param word);

// A word the style getter writes for a graphic (line, arc, bitmap …).
bool graphicword(ConstStr255Param word) {
  // Relies on the graphic style codes running from the rectangle up to 108; codes without a name
  // are skipped.
  for (SInt16 code = stylerectangle; code <= kLastGraphicStyle; ++code) {
    Str255 name;
    if (spotstylestring(code, name) == 0 && same(word, PascalView(name))) return true;
  }
  return false;
}

// Only polygons own an outline, so leaving that style frees it and entering it builds one from the
// rectangle. The type changes after the outline is ready.
short convertgraphic(spot& s, ConstStr255Param word) {
  const bool polygon = s.type == stylepolygon;
  if (same(word, "oval")) {
    if (polygon) disposeoutline(s);
    s.type = styleoval;
  } else if (same(word, "rectangle") || same(word, "rect")) {
    if (polygon) disposeoutline(s);
    s.type = stylerectangle;
  } else if (same(word, "polygon") || same(word, "poly")) {
    // A polygon set to polygon again keeps its own points.
    if (!polygon) {
      if (const short err = outlinerect(s)) return err;
    }
    s.type = stylepolygon;
  } else if (same(word, "roundRect")) {
    if (polygon) disposeoutline(s);
    // These two fields hold the corner width and height of a round rectangle, so it starts with
    // corners of 15 by 15.
    s.textfont = 15;
    s.textsize = 15;
    s.type = styleroundrect;
  } else if (!graphicword(word) && !buttonword(word) && !fieldword(word)) {
    // A word of no table is refused, as buttons and fields refuse theirs; a style word this
    // conversion does not make means nothing to a graphic and changes nothing.
    return kErrNotStyle;
  }
  // Larger selection codes, such as the 3 of a selected line, are brought down to 1; 0 stays 0.
  if (s.hilite > 1) s.hilite = 1;
  return 0;
}

// ---- buttons ----

enum class extra : UInt8 { none, transparent, opaque, polygon, twostate, bevel, popup, tabs, segments };

// One row for each style word: its optional second name, the style code, whether it needs a native
// control, and the extra work `convertbutton` does for it.
struct buttonrow {
  std::string_view word;
  std::string_view alias;
  SInt16 code;
  bool native;
  extra also;
};
// Several words may share a code and differ only in the extra work: "rectangle", "transparent" and
// "opaque" are all 200, and the last two also set fill and pen.
constexpr auto kButtonRows = std::to_array<buttonrow>({
    {"rectangle", "rect", 200, false, extra::none},
    {"transparent", "", 200, false, extra::transparent},
    {"opaque", "", 200, false, extra::opaque},
    {"polygon", "poly", 202, false, extra::polygon},
    {"roundRect", "", 201, true, extra::none},
    {"radioButton", "", 203, true, extra::twostate},
    {"checkBox", "", 204, true, extra::twostate},
    {"bevel", "", 205, true, extra::bevel},
    {"popupMenu", "", 206, true, extra::popup},
    {"round", "", 207, true, extra::none},
    {"slider", "", 209, true, extra::none},
    {"tabs", "", 210, true, extra::tabs},
    {"imageWell", "", 211, true, extra::none},
    {"disclosure", "", 212, true, extra::none},
    {"scrollBar", "", 213, true, extra::none},
    {"progressBar", "", 214, true, extra::none},
    {"indeterminateBar", "", 215, true, extra::none},
    {"relevanceBar", "", 216, true, extra::none},
    {"littleArrows", "", 217, true, extra::none},
    {"chasingArrows", "indeterminateRound", 218, true, extra::none},
    {"disclosureTriangle", "", 219, true, extra::none},
    {"primaryGroup", "", 220, true, extra::none},
    {"secondaryGroup", "", 221, true, extra::none},
    {"popupArrow", "", 222, true, extra::none},
    {"placard", "", 223, true, extra::none},
    {"separator", "", 228, true, extra::none},
    {"dataBrowser", "", 229, true, extra::none},
    {"segmented", "", 230, true, extra::segments},
});

const buttonrow* buttonrowof(ConstStr255Param word) {
  const auto row = std::find_if(kButtonRows.begin(), kButtonRows.end(), [&](const buttonrow& r) {
    // An empty alias is never compared; otherwise an empty word could match the first row without
    // an alias.
    return same(word, r.word) || (!r.alias.empty() && same(word, r.alias));
  });
  return row != kButtonRows.end() ? &*row : nullptr;
}
bool buttonword(ConstStr255Param word) { return buttonrowof(word) != nullptr; }

// The user property each kind keeps, empty for none.
std::string_view kindproperty(SInt16 code) {
  switch (code) {
    // Bevel buttons, pop-up menus and pop-up arrows share one property, so converting between them
    // keeps the menu's lines.
    case 205:
    case 206:
    case 222: return "popupData";
    case 210: return "tabData";
    case 203: return "radioData";
    case 230: return "segmentData";
    default: return {};
  }
}

// Adds the property that the new kind reads its lines from. The spot's list is replaced only when
// the call succeeded and reports a change.
void definekindproperty(spot& s, std::string_view name) {
  Str255 text;
  SetPascal(text, name);
  Handle list = nullptr;
  SInt16 changed = 0;
  // Already defined leaves "property already defined" in the result and goes on.
  if (comodproperty(s.userprops, &list, &changed, kDefineCommand, text) == 0 && changed) s.userprops = list;
}

// Starts a button at value 0 in a range from 0 to 2.
void setstates(spot& s) {
  setspotcontrolvalue(s, 0);
  setspotcontrolminimum(s, 0);
  setspotcontrolmaximum(s, 2);
}

// The steps depend on their order: the old control goes while the spot still has its old type, and
// the type changes before a new native form is made. From checkBox to rectangle, the control is
// dumped, `make3spot` runs and the type becomes 200; `make4spot` is not called because that row is
// not native.
short convertbutton(spot& s, ConstStr255Param word) {
  const buttonrow* row = buttonrowof(word);
  if (row == nullptr) return kErrNotStyle;
  const SInt16 old = s.type;
  // Read before anything is converted, since `make3spot` and `make4spot` are chosen by what the
  // spot was at the start.
  const bool wasnative = (s.flags & kNativeControl) != 0;
  // The old kind's property goes when empty, unless the new kind keeps the same one.
  if (const std::string_view name = kindproperty(old); !name.empty() && name != kindproperty(row->code)) {
    Str255 text;
    SetPascal(text, name);
    propkillifempty(s.userprops, text);
  }
  if (row->also == extra::bevel) setBevelBtnBehavior(&s, 0);
  // Runs for each native button, even when the new style is native too, because the old control
  // belongs to the old style.
  if (wasnative) dumpspotcontrol(&s);
  if (!row->native && wasnative) make3spot(&s);
  switch (row->also) {
    case extra::transparent:
      s.display[displayshowfill] = 0;
      s.display[displayshowpen] = 0;
      break;
    case extra::opaque:
      s.display[displayshowfill] = 1;
      s.display[displayshowpen] = 0;
      // Opaque means a shown fill with an all-zero pattern and no pen.
      s.fillpattern.fill(0);
      break;
    case extra::polygon:
      // A button that is already a polygon keeps its points.
      if (old != stylepolygonbutton) {
        if (const short err = outlinerect(s)) return err;
      }
      break;
    case extra::twostate:
    case extra::bevel: setstates(s); break;
    case extra::popup: definekindproperty(s, "popupData"); break;
    case extra::tabs: definekindproperty(s, "tabData"); break;
    case extra::segments: definekindproperty(s, "segmentData"); break;
    case extra::none: break;
  }
  // The outline is freed only on leaving the polygon style, when no other style will use it.
  if (old == stylepolygonbutton && row->code != stylepolygonbutton) disposeoutline(s);
  s.type = row->code;
  if (row->native && !wasnative) make4spot(&s);
  return 0;
}

// ---- fields ----

constexpr auto kFieldWords =
    std::to_array<std::string_view>({"rectangle", "rect", "scrolling", "list", "scrollingList", "transparent", "opaque",
                                     "shadow"});
bool fieldword(ConstStr255Param word) {
  return std::any_of(kFieldWords.begin(), kFieldWords.end(), [&](std::string_view w) { return same(word, w); });
}

// A text field's live record goes back into the stored text and away.
short storerecord(spot& s) {
  // Lists and fields without a live record have nothing to put back.
  if (s.liverecord == nullptr || (s.type != styletextfield && s.type != styletextfield2)) return 0;
  const auto rec = static_cast<TXHandle>(s.liverecord);
  TXFeatureFlag(featureInhibitRedraw, 1, rec);
  // Only a changed record is packed. If packing fails, the record stays alive and attached, so the
  // edits in it are not lost.
  if (GetTXRecDirtyFlag(rec) != 0 && wenewpacktext(&s, rec) != noErr) return kErrNoMemory;
  TXDispose(rec);
  s.liverecord = nullptr;
  return 0;
}

// A list's packed text in one style: the first run's font, face and size move into the tail.
void flattenlist(spot& s) {
  // Leaves data alone when it is missing or its layout can't be read.
  packedlayout layout{};
  if (s.data == nullptr || !packedtextlayout(s.data, &layout)) return;
  UInt8* bytes = reinterpret_cast<UInt8*>(*s.data);
  packedtail tail = readtail(bytes + layout.tailoffset);
  if (layout.runs > 0) {
    // The style runs start after the two-byte run count. The first run's style is saved in the
    // tail before the runs are removed.
    const styleelement first = readstyleelement(bytes + 2);
    tail.font = first.font;
    tail.face = first.face;
    tail.size = first.size;
  }
  tail.options = -1;
  // The tail and the count are written before the block shrinks, because `Munger` shifts the tail
  // and can move the block, after which `bytes` is no longer valid.
  writetail(bytes + layout.tailoffset, tail);
  putbe16(bytes, 0);
  // Everything between the count and the text is deleted. With the text at offset 42, 40 bytes go
  // and the text then starts at offset 2.
  const Size runbytes = Size(layout.textoffset) - 2;
  // The replacement must be a non-null pointer with length 0: given a null one, `Munger` only
  // searches and deletes nothing.
  Munger(s.data, 2, nullptr, runbytes, "", 0);
}

// Refuses an unknown word before anything is touched. A text field first puts its live record back
// into stored text, since the conversion works on that text.
short convertfield(spot& s, ConstStr255Param word) {
  if (!fieldword(word)) return kErrNotStyle;
  const bool tolist = same(word, "list") || same(word, "scrollingList");
  if (!islist(&s)) {
    if (const short err = storerecord(s)) return err;
  } else if (same(word, "rectangle") || same(word, "rect") || same(word, "scrolling")) {
    flattenlist(s);
    clearalt(s);
  }
  dumpfield();
  if (tolist) {
    // Only a text field needs its text converted and its permission for embedded objects removed;
    // a list turned into the other list style just changes its mode.
    if (s.type == styletextfield || s.type == styletextfield2) {
      if (const short err = convertotextonescraps(&s, true)) return err;
      clearalt(s);
      s.flags &= ~kAllowObjects;
    }
    setlistmode(&s, 1, same(word, "list") ? stylelistfield : stylelistfield2);
    return 0;
  }
  // List mode is switched off before the text style is chosen, because the remaining words all
  // make text fields.
  setlistmode(&s, 0, 0);
  // Only "scrolling" gives the scrolling type; the other words give a plain text field and differ
  // in pen, fill and shadow.
  s.type = same(word, "scrolling") ? styletextfield2 : styletextfield;
  if (same(word, "transparent")) {
    s.display[displayshowpen] = 0;
    s.display[displayshowfill] = 0;
  } else if (same(word, "opaque")) {
    s.display[displayshowfill] = 1;
    s.display[displayshowpen] = 0;
    s.fillpattern.fill(0);
  } else if (same(word, "shadow")) {
    // A shadow field is a filled box with a solid frame one pixel wide and a shadow offset of 2.
    s.display[displayshowfill] = 1;
    s.display[displayshowpen] = 1;
    s.fillpattern.fill(0);
    s.penwidth = 1;
    s.penheight = 1;
    s.penpattern.fill(0xFF);
    s.shadowoffset = 2;
  }
  return 0;
}

// The button codes run from 200 to 230 with gaps: 224, 227 and the unhittable style are not
// convertible.
bool buttoncode(SInt16 code) {
  return code >= 200 && code <= 230 && code != styleunhittable && code != 224 && code != 227;
}

// The present type, not the word, picks the rules, so a spot keeps its family: a button can't
// become a field.
short convertspot(spot& s, ConstStr255Param word) {
  if (s.type == stylerectangle || s.type == styleroundrect || s.type == styleoval || s.type == stylepolygon)
    return convertgraphic(s, word);
  // Lines and the graphic types 105 to 108 are refused for each word, with an error that differs
  // from that of an unknown word.
  if (s.type == styleline || (s.type >= 105 && s.type <= 108)) return kErrNotConvertible;
  if (buttoncode(s.type)) return convertbutton(s, word);
  if (s.type >= styletextfield && s.type <= stylelistfield2) return convertfield(s, word);
  return kErrNotStyle;
}

short setspotstyle(objread& d, ConstStr255Param word) {
  // The open field closes first: its record must not go while it is being edited.
  short closed = 0;
  if (readisfield(&d) && cardchangehooks.putdownfield != nullptr) closed = cardchangehooks.putdownfield();
  // Copied after the open field was closed, so the copy includes what closing it left in the
  // record.
  spot s = namedspot(d);
  Rect before{};
  calcspot(d.spotlist, d.spotindex, &before);
  wind open{};
  const bool shown = windowshowsobject(d, &open);
  short err = 0;
  {
    // The object's window is current for the conversion and the redraw, and the scope ends before
    // `writeobj`.
    const currentwindowscope scope(open, shown);
    err = convertspot(s, word);
    if (err == 0) {
      namedspot(d) = s;
      spotchanged(d);
      if (shown) {
        Rect after{};
        calcspot(d.spotlist, d.spotindex, &after);
        // The old and new rectangles are joined, so the area the spot gave up is redrawn too.
        UnionRect(&before, &after, &after);
        InvalWindowRect(static_cast<WindowRef>(d.location.window), &after);
        lowflush(&d, 1);
      }
    }
  }
  writeobj(&d);
  // A failure to close the field does not stop the conversion; it is reported only when the
  // conversion itself succeeded.
  return err != 0 ? err : closed;
}

// The first word of the value's text.
short firstword(fred* value, StringPtr word) {
  // The word starts empty and stays so when the value has no token before its end. Of "opaque box"
  // only "opaque" is taken.
  word[0] = 0;
  Handle tokens = nullptr;
  if (const short err = tokenizefred(value, &tokens)) return err;
  Str255 scratch;
  // The view can point into `scratch` or the value, so both must last until the word has been
  // copied out.
  const std::string_view text = fredtextform(value, scratch);
  const atom* first = atoms(tokens);
  if (first->token != tkendoftext && first->token != tkendofline) atomtostring(first, text.data(), word);
  DisposeHandle(tokens);
  return 0;
}

}  // namespace

// Needs an object, so a missing "of" is returned as an error. As in `setspot`, the object is
// resolved again after the value is evaluated, since that evaluation can run script code.
short setstyle(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  long used = 0;
  if (const short err = dofront(context, atoms, source, variables, &used, &d, 0)) return err;
  fred value{};
  if (const short err = setvalueafter(context, atoms + used, source, variables, &value)) return err;
  Str255 word;
  short err = firstword(&value, word);
  // The word has its own copy of the text, so the value can go before the error is tested and no
  // later path has to free it.
  disposfred(&value);
  if (err != 0) return err;
  if ((err = dofront(context, atoms, source, variables, &used, &d, 1)) != 0) return err;
  // Returns directly because `setspotstyle` calls `writeobj` itself; the window and error paths do
  // so below.
  if (d.kind == refspot) return setspotstyle(d, word);
  if (d.kind == refwindow) err = windowstylebranch != nullptr ? windowstylebranch(d, word) : kErrGroupUnavailable;
  else err = kErrWrongKind;
  writeobj(&d);
  return err;
}
