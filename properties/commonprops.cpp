// Common properties of the selected objects: every line of the listing walks the selected objects
// once, leaving the line out when one of them lacks the property, and writing an empty value
// when they disagree.
#include "properties/commonprops.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "fields/fieldgeometry.h"
#include "platform/core/memory.h"
#include "properties/listinglines.h"
#include "properties/propertyconverters.h"
#include "properties/spotpatterns.h"
#include "properties/spotproperties.h"
#include "properties/spotwords.h"
#include "render/controlsettings.h"
#include "render/spotfields.h"
#include "script/atom.h"
#include "script/tokens.h"
#include "shell/fieldflags.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/fred.h"
#include "values/objectpredicates.h"

namespace {

// Lists what the selected objects of one window have in common. The function at the end resolves
// the window, picks the card's or the background's object list, or a joined copy of both, and
// passes it to listing. That sets the module state, finds which classes are selected, and runs
// each suitable row of kLines over the whole selection before the gathered text becomes the
// result. The rows and helpers read workspots, workcount and workgroup directly, so one listing
// must end before another starts.
constexpr short kErrWrongKind = 2, kErrOfExpected = 5, kErrNoMemory = 37, kErrNoOpening = 49, kErrNoClosing = 88;
constexpr SInt16 kRightParen = 6, kUniversalTool = 600;

// The classes among the selected objects (workgroup's bits).
enum : SInt16 { groupbuttons = 1, groupfields = 2, groupgraphics = 4 };

// What a line asks of the classes selected.
enum class classes { any, buttons, fields, graphics, nobuttons, nofields, nographics, buttonsediting };

enum class form { boolean, number, text };

// The module state of one listing.
Handle workspots = nullptr;
SInt16 workcount = 0;
// The class bits or-ed over the selected objects, 0 when nothing is selected. A button and a field
// give 1 + 2 = 3, which equals no single class, so the rows for one class alone drop out.
SInt16 workgroup = 0;

// One object's value for a line: compared by key, written as text (the first object's); a value
// that could not be made leaves the line out.
struct linevalue {
  // Two values agree only when both key and text match. Values without a natural code leave the
  // key 0 and let the text decide.
  SInt64 key;
  std::string text;
  bool missing = false;
};

// What a value function may need beyond the object itself: the project record, from which the
// fillPat and penPat rows work out a pattern's number.
struct examined {
  Handle projectrecord;
};

// One row of the table. For each selected object writeline calls applies before value, so value
// can count on the style or version that applies has checked.
struct commonline {
  const char* word;
  // Tested once per listing against workgroup, before any object is looked at.
  classes group;
  bool (*applies)(const spot&);  // null: every object of the classes has it
  form kind;
  linevalue (*value)(const spot&, const examined&);
};

linevalue number(SInt32 n) { return {n, std::to_string(n)}; }
linevalue boolean(bool on) { return {on ? 1 : 0, on ? "true" : "false"}; }
linevalue word(SInt64 key, std::string_view text) { return {key, std::string(text)}; }
// Takes a Pascal string: the length is in text[0], the characters start at text + 1, and no
// closing zero is expected.
linevalue counted(SInt64 key, ConstStr255Param text) {
  return {key, std::string(reinterpret_cast<const char*>(text + 1), text[0])};
}
// A text compared by its bytes.
linevalue bytes(std::string text) { return {0, std::move(text)}; }

// Each mask makes a separate plain function, which is what the table's value pointer can hold.
// With flags 0x44, flag<0x40> gives true and flag<0x80> gives false.
template <UInt32 Bit>
linevalue flag(const spot& s, const examined&) {
  return boolean((s.flags & Bit) != 0);
}

bool stylein(const spot& s, std::initializer_list<SInt16> styles) {
  for (const SInt16 style : styles)
    if (s.type == style) return true;
  return false;
}

// This and classic are exact opposites, so a selection that mixes the two sorts loses the rows of
// both: each row finds an object it does not apply to.
bool theme(const spot& s) { return isversion4spot(&s) != 0; }
bool classic(const spot& s) { return isversion4spot(&s) == 0; }
bool editablefield(const spot& s) { return stylein(s, {300, 301}); }
bool plainfield(const spot& s) { return s.type == 300; }

linevalue inkvalue(const spot& s, const examined&) { return word(ink(s), inkname(ink(s), s.spotclass)); }

// A style whose name lookup fails gets an empty text instead of dropping the line. The key is
// still the style number, so two different unnamed styles do not agree.
linevalue stylevalue(const spot& s, const examined&) {
  Str255 text{};
  if (spotstylestring(s.type, text) != 0) text[0] = 0;
  return counted(s.type, text);
}

// The same fallback as for styles: without a name the text is empty and the class number alone is
// compared.
linevalue kindvalue(const spot& s, const examined&) {
  Str255 text{};
  if (spotkindstring(s.spotclass, text) != 0) text[0] = 0;
  return counted(s.spotclass, text);
}

// A line's end points or a polygon's points.
linevalue pointsvalue(const spot& s, const examined&) {
  std::string text;
  if (!pointstext(s, &text)) return {0, {}, true};
  return bytes(std::move(text));
}

// The size words of the object's style, compared by word: a progress bar's large (2) is a check
// box's large (0).
linevalue buttonsize(const spot& s, const examined&) {
  const std::string_view text = controlsizeword(s.type, getTabOrArrowOrBtnSize(&s));
  // Any other word gets 2 plus its code, so code 0 becomes 2 and stays clear of the keys 0 and 1
  // given to large and small.
  return word(text == "large" ? 0 : text == "small" ? 1 : 2 + getTabOrArrowOrBtnSize(&s), text);
}

// Orientation codes agree only between objects of one style.
linevalue orientation(const spot& s, const examined&) {
  const SInt16 code = getOrientation(&s);
  // The style fills the bits above the low 16 and the code the low 16: style 209 with code 1 gives
  // 209 * 65536 + 1 = 13697025, style 210 with code 1 gives 13762561. Casting to UInt16 keeps a
  // negative code from spreading its sign into the style's bits.
  return word((SInt64(s.type) << 16) | UInt16(code), wordofcode(orientationwords(s.type), code));
}

// Stored the other way round: a set bit means the highlight is not shared, so the sharedHilite row
// answers true when the bit is clear.
constexpr UInt32 kSharedHiliteBit = 0x800000;

// Rows are written in the order they stand here. The lambdas must stay without captures, or they
// no longer convert to the function pointers of commonline. The fillBack, fillFore, penBack and
// penFore rows list one more than their function returns, so 0 appears as 1.
const auto kLines = std::to_array<commonline>({
    {"allowDrag", classes::any, nullptr, form::boolean, flag<0x10000>},
    {"allowDrop", classes::any, nullptr, form::boolean, flag<0x20000>},
    {"allowObjects", classes::fields, editablefield, form::boolean, flag<0x4000000>},
    {"allowTabs", classes::fields, editablefield, form::boolean, flag<0x400000>},
    {"arcAngle", classes::graphics, [](const spot& s) { return s.type == stylearc; }, form::number,
     [](const spot& s, const examined&) { return number(arcangle(s)); }},
    {"arrowSize", classes::buttons, [](const spot& s) { return s.type == 222; }, form::text,
     [](const spot& s, const examined&) {
       return word(getTabOrArrowOrBtnSize(&s), smallsizeword(getTabOrArrowOrBtnSize(&s)));
     }},
    {"autoBackground", classes::buttons, theme, form::boolean, flag<0x1000000>},
    {"autoDim", classes::any, nullptr, form::boolean, flag<0x8000000>},
    {"autoHilite", classes::buttons, nullptr, form::boolean, flag<0x4>},
    {"autoTab", classes::fields, plainfield, form::boolean, flag<0x100>},
    {"autoWidth", classes::buttons, nullptr, form::boolean, flag<0x400>},
    {"behavior", classes::buttons, [](const spot& s) { return s.type == stylebevelbutton; }, form::text,
     [](const spot& s, const examined&) {
       return word(getBevelBtnBehavior(&s), wordofcode(behaviorwords, getBevelBtnBehavior(&s)));
     }},
    {"bevelStyle", classes::buttons, [](const spot& s) { return s.type == stylebevelbutton; }, form::text,
     [](const spot& s, const examined&) { return word(getBevelStyle(&s), wordofcode(bevelstylewords, getBevelStyle(&s))); }},
    {"bottom", classes::any, nullptr, form::number, [](const spot& s, const examined&) { return number(s.rect.bottom); }},
    {"buttonSize", classes::buttons, [](const spot& s) { return hasize(&s) != 0; }, form::text, buttonsize},
    {"contentType", classes::buttons, [](const spot& s) { return hascontentype(&s) != 0; }, form::text,
     [](const spot& s, const examined&) {
       return word(getContentType(&s), wordofcode(contenttypewords, getContentType(&s)));
     }},
    {"currentValue", classes::buttons, theme, form::number,
     [](const spot& s, const examined&) { return number(spotcurrentvalue(s)); }},
    {"default", classes::buttons, nullptr, form::boolean, flag<0x200>},
    {"disabled", classes::buttons, nullptr, form::boolean, flag<0x80>},
    {"dontSearch", classes::fields, nullptr, form::boolean, flag<0x4000>},
    {"dontWrap", classes::nobuttons, nullptr, form::boolean, flag<0x800>},
    {"fillBack", classes::any, classic, form::number, [](const spot& s, const examined&) { return number(fillback(s) + 1); }},
    {"fillFore", classes::any, classic, form::number, [](const spot& s, const examined&) { return number(fillfore(s) + 1); }},
    {"fillPat", classes::any, classic, form::number,
     [](const spot& s, const examined& e) { return number(patternnumber(e.projectrecord, fillpat(s))); }},
    {"focusHilite", classes::any, nullptr, form::boolean, flag<0x10000000>},
    {"height", classes::any, nullptr, form::number,
     [](const spot& s, const examined&) { return number(s.rect.bottom - s.rect.top); }},
    {"hilite", classes::buttons, nullptr, form::boolean, flag<0x40>},
    {"icon", classes::buttons, nullptr, form::number, [](const spot& s, const examined&) { return number(iconid(s)); }},
    {"ink", classes::graphics, nullptr, form::text, inkvalue},
    {"kind", classes::any, nullptr, form::text, kindvalue},
    {"left", classes::any, nullptr, form::number, [](const spot& s, const examined&) { return number(s.rect.left); }},
    {"listStyle", classes::fields, [](const spot& s) { return islist(&s) != 0; }, form::text,
     [](const spot& s, const examined&) {
       Str255 text{};
       liststylenames(s.word74, text);
       // The word is read as unsigned to make the key, so -1 becomes 65535; equal words still give
       // equal keys.
       return counted(UInt16(s.word74), text);
     }},
    {"locked", classes::any, nullptr, form::boolean, flag<0x1000>},
    {"lockText", classes::fields, nullptr, form::boolean, flag<0x8>},
    {"maximumValue", classes::buttons, theme, form::number,
     [](const spot& s, const examined&) { return number(getcontrolmax(&s)); }},
    {"minimumValue", classes::buttons, theme, form::number,
     [](const spot& s, const examined&) { return number(getcontrolmin(&s)); }},
    {"mixedValue", classes::buttons, [](const spot& s) { return stylein(s, {203, 204}); }, form::boolean, flag<0x40000>},
    {"offsetContents", classes::buttons, [](const spot& s) { return s.type == stylebevelbutton; }, form::boolean,
     [](const spot& s, const examined&) { return boolean(getBevelButtonOffsetContent(&s) != 0); }},
    {"orientation", classes::buttons, [](const spot& s) { return stylein(s, {209, 210, 222}); }, form::text, orientation},
    {"penBack", classes::any, classic, form::number, [](const spot& s, const examined&) { return number(penback(s) + 1); }},
    {"penFore", classes::any, classic, form::number, [](const spot& s, const examined&) { return number(penfore(s) + 1); }},
    {"penHeight", classes::any, classic, form::number, [](const spot& s, const examined&) { return number(s.penheight); }},
    {"penPat", classes::any, classic, form::number,
     [](const spot& s, const examined& e) { return number(patternnumber(e.projectrecord, penpat(s))); }},
    {"penWidth", classes::any, classic, form::number, [](const spot& s, const examined&) { return number(s.penwidth); }},
    {"pictureData", classes::graphics,
     [](const spot& s) { return s.spotclass == classgraphic && stylein(s, {100, 101, 102, 104, 106, 107}); },
     form::boolean, [](const spot& s, const examined&) { return boolean(s.alts != nullptr); }},
    {"points", classes::nofields, [](const spot& s) { return stylein(s, {styleline, stylepolygon, stylepolygonbutton}); },
     form::text, pointsvalue},
    {"popArrow", classes::buttons, nullptr, form::boolean, flag<0x8000>},
    {"right", classes::any, nullptr, form::number, [](const spot& s, const examined&) { return number(s.rect.right); }},
    {"roundHeight", classes::graphics, [](const spot& s) { return s.type == styleroundrect; }, form::number,
     [](const spot& s, const examined&) { return number(roundheight(s)); }},
    {"roundWidth", classes::graphics, [](const spot& s) { return s.type == styleroundrect; }, form::number,
     [](const spot& s, const examined&) { return number(roundwidth(s)); }},
    {"scroll", classes::fields, [](const spot& s) { return stylein(s, {301, 303}); }, form::number,
     [](const spot& s, const examined&) { return number(getfieldscroll(&s)); }},
    {"scrollBarSize", classes::fields, [](const spot& s) { return s.type == 301; }, form::text,
     [](const spot& s, const examined&) {
       return word(getScrollBarSize(&s), wordofcode(barsizewords, getScrollBarSize(&s)));
     }},
    {"shadow", classes::nographics, nullptr, form::number,
     [](const spot& s, const examined&) { return number(s.shadowoffset); }},
    {"sharedHilite", classes::buttonsediting, nullptr, form::boolean,
     [](const spot& s, const examined&) { return boolean((s.flags & kSharedHiliteBit) == 0); }},
    {"showFill", classes::any, classic, form::boolean, [](const spot& s, const examined&) { return boolean(showfill(s)); }},
    {"showFrame", classes::fields, nullptr, form::boolean, flag<0x2000000>},
    {"showLines", classes::fields, nullptr, form::boolean, flag<0x10>},
    {"showName", classes::buttons, nullptr, form::boolean, flag<0x2>},
    {"showPen", classes::any, classic, form::boolean, [](const spot& s, const examined&) { return boolean(showpen(s)); }},
    {"showRuler", classes::fields, editablefield, form::boolean,
     [](const spot& s, const examined&) { return boolean((s.display[displayfieldflags] & optionruler) != 0); }},
    {"startAngle", classes::graphics, [](const spot& s) { return s.type == stylearc; }, form::number,
     [](const spot& s, const examined&) { return number(startangle(s)); }},
    {"style", classes::any, nullptr, form::text, stylevalue},
    {"tabSize", classes::fields, plainfield, form::number,
     [](const spot& s, const examined&) { return number(s.display[displaytabsize]); }},
    {"themeFill", classes::graphics, nullptr, form::number, [](const spot& s, const examined&) { return number(themefill(s)); }},
    {"themePen", classes::graphics, nullptr, form::number, [](const spot& s, const examined&) { return number(themepen(s)); }},
    {"tickMarks", classes::buttons, [](const spot& s) { return s.type == 209; }, form::number,
     [](const spot& s, const examined&) { return number(gettickcount(&s)); }},
    {"top", classes::any, nullptr, form::number, [](const spot& s, const examined&) { return number(s.rect.top); }},
    {"width", classes::any, nullptr, form::number,
     [](const spot& s, const examined&) { return number(s.rect.right - s.rect.left); }},
    {"wideMargins", classes::fields, nullptr, form::boolean, flag<0x20>},
    {"viewSize", classes::buttons, [](const spot& s) { return s.type == 213; }, form::number,
     [](const spot& s, const examined&) { return number(getviewsize(&s)); }},
    {"visible", classes::any, nullptr, form::boolean, flag<0x1>},
});

// The single classes need workgroup to equal their bit, the "no" classes only need a bit to be
// absent. For buttons with graphics, workgroup is 5: buttons fails because 5 is not 1, nofields
// passes because 5 & 2 is 0, and nobuttons fails.
bool classesallow(classes group, bool editingbackground) {
  switch (group) {
    case classes::any: return true;
    case classes::buttons: return workgroup == groupbuttons;
    case classes::fields: return workgroup == groupfields;
    case classes::graphics: return workgroup == groupgraphics;
    case classes::nobuttons: return (workgroup & groupbuttons) == 0;
    case classes::nofields: return (workgroup & groupfields) == 0;
    case classes::nographics: return (workgroup & groupgraphics) == 0;
    // Buttons alone are not enough here; the background must be the layer being edited too.
    case classes::buttonsediting: return workgroup == groupbuttons && editingbackground;
  }
  // Reached only by a value outside the enumerators, each of which returns above.
  return false;
}

// One line over the selected objects: left out when one lacks the property.
void writeline(const commonline& line, const examined& e) {
  const spot* spots = recordsof<spot>(workspots);
  bool first = true, agree = true;
  linevalue common{};
  for (SInt16 i = 0; i < workcount; ++i) {
    const spot& s = spots[i];
    // The hilite field marks a selected object. Others are skipped before the applies test, so an
    // unselected object cannot remove a line.
    if (s.hilite == 0) continue;
    // Nothing has been added to the listing yet, so returning here drops the line completely, even
    // if earlier objects had the property.
    if (line.applies != nullptr && !line.applies(s)) return;
    linevalue v = line.value(s, e);
    if (v.missing) return;
    if (first) {
      common = std::move(v);
      first = false;
    } else if (v.key != common.key || v.text != common.text) {
      // The loop goes on after a disagreement, because a later object may still lack the property
      // and remove the line altogether.
      agree = false;
    }
  }
  if (first) return;
  // On a disagreement the first object's text is still passed, and the 0 says that it is not
  // common. Heights 20 and 30 call this with 0 and "20".
  addtext(line.word, agree ? 1 : 0, common.text);
}

SInt16 groupofselection() {
  SInt16 group = 0;
  const spot* spots = recordsof<spot>(workspots);
  for (SInt16 i = 0; i < workcount; ++i) {
    if (spots[i].hilite == 0) continue;
    // Whatever is neither a button nor a field counts as a graphic. A button and a graphic give 1
    // | 4 = 5.
    group |= spots[i].spotclass == classbutton ? groupbuttons : spots[i].spotclass == classfield ? groupfields : groupgraphics;
  }
  return group;
}

// The background's records and then the card's, copied as records only: the handles inside stay
// the originals' and are never disposed with the copy.
Handle bothlists(const wind& w) {
  // Sizes are in bytes, and a missing list counts as 0, so either layer may be absent.
  const Size back = w.backspots != nullptr ? GetHandleSize(w.backspots) : 0;
  const Size card = w.cardspots != nullptr ? GetHandleSize(w.cardspots) : 0;
  Handle copy = NewHandle(back + card);
  if (copy == nullptr) return nullptr;
  // The block addresses are taken only after NewHandle, since allocating can move relocatable
  // blocks. The card's records follow directly at offset back, so 3 background and 2 card records
  // read as one list of 5.
  if (back > 0) std::memcpy(*copy, *w.backspots, size_t(back));
  if (card > 0) std::memcpy(*copy + back, *w.cardspots, size_t(card));
  return copy;
}

// The reference after the function word: its first atom, and the atoms used before it.
short referencestart(const atom* atoms, long* start) {
  // In "the commonProps of window" the reference starts at atom 3, after three words. In
  // "commonProps(window)" and "commonProps of window" it starts at atom 2.
  if (atoms[0].token == tkthe) {
    // After "the" only "of" will do; an opening parenthesis there gives 5, not 49.
    if (atoms[2].token != tkof) return kErrOfExpected;
    *start = 3;
    return 0;
  }
  if (atoms[1].token != tkof && atoms[1].token != tkleftparen) return kErrNoOpening;
  *start = 2;
  return 0;
}

short listing(const wind& w, Handle spots, fred* value) {
  workspots = spots;
  workcount = SInt16(countof<spot>(spots));
  // Starts as an empty handle, not null, so that a listing without a selection still has a text to
  // convert: the empty one.
  worktext = NewHandle(0);
  if (worktext == nullptr) return kErrNoMemory;
  // A group of 0 skips the whole table, so writeline runs only when at least one object is
  // selected.
  workgroup = workcount > 0 ? groupofselection() : 0;
  if (workgroup != 0) {
    const examined e{w.projectrecord};
    for (const commonline& line : kLines)
      if (classesallow(line.group, w.editingbackground != 0)) writeline(line, e);
  }
  // The text handle still belongs to this function after the conversion and is disposed whether or
  // not that worked; the error is kept until the cleanup is done.
  const short err = handtonewfred(worktext, value);
  DisposeHandle(worktext);
  worktext = nullptr;
  // The list belongs to the caller, who may dispose it right after this call, so the module must
  // not go on pointing at it.
  workspots = nullptr;
  return err;
}

}  // namespace

short funcommon(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  long start = 0;
  if (const short err = referencestart(atoms, &start)) return err;
  objread d{};
  long count = 0;
  // Once this succeeds, d must be released with writeobj on every way out.
  if (const short err = scanobj(context, atoms + start, source, variables, &count, &d)) return err;
  // In the form with "the", atom 1 is the function word, so that form is ruled out before atom 1
  // is tested for a parenthesis.
  const bool parenthesized = atoms[0].token != tkthe && atoms[1].token == tkleftparen;
  short err = 0;
  // The kind is checked first: a reference to something other than a window gives 2 even when the
  // closing parenthesis is missing as well.
  if (d.kind != refwindow) err = kErrWrongKind;
  else if (parenthesized && atoms[start + count].token != kRightParen) err = kErrNoClosing;
  if (err != 0) {
    writeobj(&d);
    return err;
  }
  // A reference into d, not a copy, so writeobj has to wait until the listing is finished.
  const wind& w = d.location;
  // With this tool the selection may lie in both layers, so both are listed; otherwise only the
  // layer being edited is.
  const bool universal = w.window != nullptr && w.tool == kUniversalTool;
  Handle copy = universal ? bothlists(w) : nullptr;
  if (universal && copy == nullptr) {
    writeobj(&d);
    return kErrNoMemory;
  }
  err = listing(w, universal ? copy : w.editingbackground != 0 ? w.backspots : w.cardspots, value);
  // Frees the joined records only. Disposing the handles inside them would destroy data the
  // window's own lists still use.
  if (copy != nullptr) DisposeHandle(copy);
  writeobj(&d);
  // Set only on success. With a one-atom reference, "commonProps(window)" uses 2 + 1 + 1 = 4
  // atoms, the last being the closing parenthesis.
  if (err == 0) *used = start + count + (parenthesized ? 1 : 0);
  return err;
}
