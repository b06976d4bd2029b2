// The listings of buttons, fields and graphics: each class has one fixed order of lines, some of
// them only for the styles (or native controls) that have the property.
#include "properties/spotlistings.h"

#include <string>
#include <string_view>

#include "fields/fieldgeometry.h"
#include "properties/listinglines.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/spotpatterns.h"
#include "properties/spotproperties.h"
#include "properties/spotwords.h"
#include "render/controlsettings.h"
#include "render/pictures/pictinfo.h"
#include "render/spotfields.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/spotlookup.h"
#include "values/fred.h"
#include "values/objectpredicates.h"
#include "values/strings.h"

namespace {

// Turns one button, field or graphic into a text of name,value lines. GetSpotProps picks the
// listing by the spot's class; the listing has factsof gather what it reads, appends its lines
// through a spotlines object, and hands the text to finish, which makes the value. The order of
// the calls is the order of the lines, so moving a call changes the result a script sees. The
// value is not touched before finish, so an earlier error leaves it as it was.
constexpr short kErrNoProperty = 43;
constexpr short kErrNoMemory = 37;
constexpr SInt16 kPopupArrow = 222, kSlider = 209, kScrollBar = 213, kImageWell = 211;

enum : UInt32 {
  bitallowdrag = 1u << 16, bitallowdrop = 1u << 17, bitallowobjects = 1u << 26, bitallowtabs = 1u << 22,
  bitautodim = 1u << 27, bitautotab = 1u << 8, bitautohilite = 1u << 2, bitautowidth = 1u << 10,
  bitdefault = 1u << 9, bitdisabled = 1u << 7, bitdontsearch = 1u << 14, bitdontwrap = 1u << 11,
  bitfocushilite = 1u << 28, bithilite = 1u << 6, bitlocked = 1u << 12, bitlocktext = 1u << 3,
  bitmixedvalue = 1u << 18, bitpoparrow = 1u << 15, bitsharedhilite = 1u << 23, bitshowframe = 1u << 25,
  bitshowlines = 1u << 4, bitshowname = 1u << 1, bitvisible = 1u << 0, bitwidemargins = 1u << 5,
  bitautobackground = 1u << 24,
};

// A Str255 holds its length in byte 0 and its characters from byte 1: with text[0] == 3, the three
// bytes from text + 1 are copied. Length 0 gives an empty string.
std::string textof(ConstStr255Param text) { return std::string(reinterpret_cast<const char*>(text + 1), text[0]); }

// What every listing of a spot reads: the record, its name, style word, number and patterns.
struct spotfacts {
  const objread* d;
  // Held by value, so the references spotlines keeps into it stay good for as long as the
  // spotfacts lives.
  spot s;
  std::string name;
  std::string style;
  SInt32 number;
  SInt16 fillpattern;
  SInt16 penpattern;
};

// Fills the facts in steps that can fail early: the style's name is looked up before the spot's
// number, so a spot lacking both reports 43. The patterns come last, once the spot is known to be
// in its list.
short factsof(const objread* d, spotfacts* facts) {
  facts->d = d;
  facts->s = namedspot(*d);
  const spot& s = facts->s;
  Str255 text{};
  // Without a name handle the zeroed buffer stays as it is, and its length byte of 0 makes the
  // listed name empty.
  if (s.name != nullptr) handtostring(s.name, text);
  facts->name = textof(text);
  // The buffer that held the name is reused here, so the name has to be taken into its own string
  // first.
  if (spotstylestring(s.type, text) != 0) return kErrNoProperty;
  facts->style = textof(text);
  facts->number = spotnumber(d->spotlist, d->spotindex);
  if (facts->number == 0) return kNoSuchSpot;
  facts->fillpattern = patternnumber(d->location.projectrecord, fillpat(s));
  facts->penpattern = patternnumber(d->location.projectrecord, penpat(s));
  return 0;
}

// A listing under way for one spot.
class spotlines {
 public:
  // Keeps references to the facts and to the spot inside them, so the spotfacts must outlive this
  // object. The listings declare it after the facts for that reason.
  explicit spotlines(const spotfacts& f) : f_(f), s_(f.s) {}
  // Tests the bit in the spot's flags word; comparing with 0 turns a masked result such as 65536
  // into a plain true.
  void flag(std::string_view word, UInt32 bit) { out_ += boolline(word, (s_.flags & bit) != 0); }
  void boolean(std::string_view word, bool on) { out_ += boolline(word, on); }
  void number(std::string_view word, long n) { out_ += numberline(word, n); }
  void pair(std::string_view word, long a, long b) { out_ += pairline(word, a, b); }
  void word(std::string_view word, std::string_view value) { out_ += listingline(word, value); }
  // The rectangle's lines, in the groups the listings place apart.
  void bottomlines() {
    pair("botRight", s_.rect.right, s_.rect.bottom);
    number("bottom", s_.rect.bottom);
  }
  void height() { number("height", s_.rect.bottom - s_.rect.top); }
  // The centre of the rectangle. The shift rounds down where a division would round toward zero:
  // left -3 and right 0 give -2, not -1.
  void location() { pair("location", (s_.rect.left + s_.rect.right) >> 1, (s_.rect.top + s_.rect.bottom) >> 1); }
  void rectlines() {
    word("rect", recttext(s_.rect));
    number("right", s_.rect.right);
  }
  void toplines() {
    number("top", s_.rect.top);
    pair("topLeft", s_.rect.left, s_.rect.top);
  }
  void width() { number("width", s_.rect.right - s_.rect.left); }
  void fill() {
    // The listed number is one above the stored one, so a stored 0 reads as 1. The four back and
    // fore lines of fill and pen share this rule with the single-property getter.
    number("fillBack", fillback(s_) + 1);
    number("fillFore", fillfore(s_) + 1);
    // Reads 0 when the spot's pattern is not in the project's table.
    number("fillPat", f_.fillpattern);
  }
  void pen() {
    number("penBack", penback(s_) + 1);
    number("penFore", penfore(s_) + 1);
    number("penHeight", s_.penheight);
    number("penPat", f_.penpattern);
    number("penWidth", s_.penwidth);
  }
  void identity(std::string_view kind) {
    number("id", long(s_.id));
    word("kind", kind);
  }
  void nameandnumber() {
    word("name", f_.name);
    number("number", f_.number);
  }
  // The index counts from 0 and the part from 1, so index 4 is listed as part 5. This is the place
  // in the spot list, separate from the number that spotnumber works out.
  void part() { number("part", f_.d->spotindex + 1); }
  // A line's two end points, or a polygon's points; false when memory ran out.
  bool points() {
    std::string text;
    // The line is added after the text is complete, so a failure leaves no partial points line
    // behind.
    if (!pointstext(s_, &text)) return false;
    word("points", text);
    return true;
  }
  // Gives out the text itself, not a copy, so a listing can still trim it before passing it to
  // finish.
  std::string& text() { return out_; }

 private:
  const spotfacts& f_;
  const spot& s_;
  std::string out_;
};

// Reports a failure noted while the lines were being collected. It is tested before the value is
// made, so an incomplete listing never reaches the script.
short finish(std::string& text, bool complete, fred* value) {
  if (!complete) return kErrNoMemory;
  return listingtonewfred(text, value);
}

// The style codes whose graphic listing has a pictureData line. 103 and 105 are not among them, so
// a plain range test would not do.
bool haspicturestyle(SInt16 style) {
  return style == 100 || style == 101 || style == 102 || style == 104 || style == 106 || style == 107;
}

}  // namespace

// Lists a graphic: a common set of lines, with extra ones placed among them by style. An arc adds
// its two angles, a text graphic dontWrap, and a line or polygon its points.
short GetGraphicProps(const objread* d, fred* value) {
  spotfacts f{};
  if (const short err = factsof(d, &f)) return err;
  const spot& s = f.s;
  spotlines out(f);
  out.flag("allowDrag", bitallowdrag);
  out.flag("allowDrop", bitallowdrop);
  if (s.type == stylearc) out.number("arcAngle", arcangle(s));
  out.flag("autoDim", bitautodim);
  out.bottomlines();
  out.boolean("clickThrough", GetClickThrough(s.alts) != 0);
  out.number("clickThroughLevel", GetClickThroughThreshold(s.alts));
  if (s.type == styletext) out.flag("dontWrap", bitdontwrap);
  out.fill();
  out.flag("focusHilite", bitfocushilite);
  out.height();
  out.number("id", long(s.id));
  out.word("ink", inkname(ink(s), s.spotclass));
  out.word("kind", "graphic");
  out.number("left", s.rect.left);
  out.location();
  out.flag("locked", bitlocked);
  out.nameandnumber();
  out.number("opacity", GetOpacity(s.alts));
  out.part();
  out.pen();
  // Tells whether the graphic has an alts handle; the data itself is not listed.
  if (haspicturestyle(s.type)) out.boolean("pictureData", s.alts != nullptr);
  // Running out of memory for the points does not stop the listing. The result is kept here and
  // finish turns it into the error at the end.
  bool complete = true;
  if (s.type == styleline || s.type == stylepolygon) complete = out.points();
  out.rectlines();
  out.boolean("showfill", showfill(s));
  out.boolean("showpen", showpen(s));
  if (s.type == stylearc) out.number("startAngle", startangle(s));
  out.word("style", f.style);
  out.number("themeFill", themefill(s));
  out.number("themePen", themepen(s));
  out.toplines();
  out.flag("visible", bitvisible);
  out.width();
  // The graphic listing alone ends without a return.
  out.text().pop_back();
  return finish(out.text(), complete, value);
}

// Lists a button in one of two forms. A native control has its value, maximum and minimum but no
// fill or pen lines; other buttons have the fill and pen lines instead. Further lines depend on
// the style.
short GetButtonProps(const objread* d, fred* value) {
  spotfacts f{};
  if (const short err = factsof(d, &f)) return err;
  const spot& s = f.s;
  const bool native = isversion4spot(&s) != 0;
  const bool bevel = native && s.type == stylebevelbutton;
  spotlines out(f);
  out.flag("allowDrag", bitallowdrag);
  out.flag("allowDrop", bitallowdrop);
  // The arrow, button and tab sizes all come from the same size code; the style decides which word
  // names it and which words describe it.
  if (native && s.type == kPopupArrow) out.word("arrowSize", smallsizeword(getTabOrArrowOrBtnSize(&s)));
  if (native) out.flag("autoBackground", bitautobackground);
  out.flag("autoDim", bitautodim);
  out.flag("autoHilite", bitautohilite);
  out.flag("autoWidth", bitautowidth);
  if (bevel) {
    out.word("behavior", wordofcode(behaviorwords, getBevelBtnBehavior(&s)));
    out.word("bevelStyle", wordofcode(bevelstylewords, getBevelStyle(&s)));
  }
  out.bottomlines();
  if (native && hasize(&s)) out.word("buttonSize", controlsizeword(s.type, getTabOrArrowOrBtnSize(&s)));
  if (hascontentype(&s)) out.word("contentType", wordofcode(contenttypewords, getContentType(&s)));
  // Goes through spotcurrentvalue, so a bevel button with a pop-up menu lists the chosen menu item
  // and not the control's own value.
  if (native) out.number("currentValue", spotcurrentvalue(s));
  out.flag("default", bitdefault);
  out.flag("disabled", bitdisabled);
  if (!native) out.fill();
  out.flag("focusHilite", bitfocushilite);
  out.height();
  out.flag("hilite", bithilite);
  // Radio buttons and checkboxes have no icon line; the same two styles get mixedValue further
  // down.
  if (s.type != styleradiobutton && s.type != stylecheckbox) out.number("icon", iconid(s));
  out.identity("button");
  out.number("left", s.rect.left);
  out.location();
  out.flag("locked", bitlocked);
  if (native) {
    out.number("maximumValue", getcontrolmax(&s));
    out.number("minimumValue", getcontrolmin(&s));
  }
  if (s.type == styleradiobutton || s.type == stylecheckbox) out.flag("mixedValue", bitmixedvalue);
  out.nameandnumber();
  if (bevel) out.boolean("offsetContents", getBevelButtonOffsetContent(&s) != 0);
  if (native && hasorientation(&s)) out.word("orientation", wordofcode(orientationwords(s.type), getOrientation(&s)));
  out.part();
  if (!native) out.pen();
  if (native && s.type == kImageWell) out.boolean("pictureData", s.alts != nullptr);
  bool complete = true;
  if (s.type == stylepolygonbutton) complete = out.points();
  out.flag("popArrow", bitpoparrow);
  out.rectlines();
  out.number("shadow", s.shadowoffset);
  // The stored bit means the opposite of the word: a set bit lists sharedHilite as false. That is
  // why it does not go through flag. The line appears just for buttons in a background.
  if (inbackground(*d)) out.boolean("sharedHilite", (s.flags & bitsharedhilite) == 0);
  out.boolean("showfill", showfill(s));
  out.flag("showName", bitshowname);
  out.word("style", f.style);
  out.boolean("showpen", showpen(s));
  if (native && s.type == styletabs) out.word("tabSize", smallsizeword(getTabOrArrowOrBtnSize(&s)));
  if (native && s.type == kSlider) out.number("tickMarks", gettickcount(&s));
  out.toplines();
  if (native && s.type == kScrollBar) out.number("viewSize", getviewsize(&s));
  out.flag("visible", bitvisible);
  out.width();
  return finish(out.text(), complete, value);
}

// Lists a field in one of two forms. A list field has fill, pen and listStyle lines; a text field
// has the lines about text instead, such as lockText, autoTab and wideMargins.
short GetFieldProps(const objread* d, fred* value) {
  spotfacts f{};
  if (const short err = factsof(d, &f)) return err;
  const spot& s = f.s;
  spotlines out(f);
  const bool list = islist(&s) != 0;
  out.flag("allowDrag", bitallowdrag);
  out.flag("allowDrop", bitallowdrop);
  if (!list) {
    out.flag("allowObjects", bitallowobjects);
    out.flag("allowTabs", bitallowtabs);
  }
  out.flag("autoDim", bitautodim);
  if (!list) out.flag("autoTab", bitautotab);
  out.bottomlines();
  if (list) {
    out.fill();
  } else {
    out.flag("dontSearch", bitdontsearch);
    out.flag("dontWrap", bitdontwrap);
  }
  out.flag("focusHilite", bitfocushilite);
  out.height();
  out.identity("field");
  out.number("left", s.rect.left);
  if (list) {
    Str255 styles{};
    // The style words are worked out from word74 into a zeroed buffer, by the same call the
    // liststyle property uses.
    liststylenames(s.word74, styles);
    out.word("listStyle", textof(styles));
  }
  out.location();
  out.flag("locked", bitlocked);
  if (!list) out.flag("lockText", bitlocktext);
  out.nameandnumber();
  out.part();
  if (list) out.pen();
  out.rectlines();
  // Among list fields just stylelistfield2 has a scroll bar size; for the others hasbarsize
  // decides.
  if (list ? s.type == stylelistfield2 : hasbarsize(&s) != 0)
    out.word("scrollBarSize", wordofcode(barsizewords, getScrollBarSize(&s)));
  out.number("shadow", s.shadowoffset);
  out.boolean("showFill", showfill(s));
  out.flag("showFrame", bitshowframe);
  if (!list) out.flag("showLines", bitshowlines);
  out.boolean("showPen", showpen(s));
  // The ruler option sits in the field's display settings and not in the flags word, so flag
  // cannot read it.
  if (!list) out.boolean("showRuler", (s.display[displayfieldflags] & optionruler) != 0);
  out.word("style", f.style);
  // For a text field this is the stored number, while a tabs button lists a size word under the
  // same name.
  if (!list) out.number("tabSize", s.display[displaytabsize]);
  out.toplines();
  out.flag("visible", bitvisible);
  if (!list) out.flag("wideMargins", bitwidemargins);
  out.width();
  // No line here comes from points(), so the listing is complete by the time it gets here.
  return finish(out.text(), true, value);
}

// Looks at the spot for its class alone; the chosen listing reads the spot again through factsof.
short GetSpotProps(const objread* d, fred* value) {
  switch (namedspot(*d).spotclass) {
    case classgraphic: return GetGraphicProps(d, value);
    case classbutton: return GetButtonProps(d, value);
    case classfield: return GetFieldProps(d, value);
    // The result is 0 here as well, so a caller cannot tell from it alone that no listing was
    // made.
    default: return 0;
  }
}
