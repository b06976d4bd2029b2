// The object setter: pen, fill, shape, native-control and field settings of buttons, fields and
// graphics, worked out on a copy of the record and stored, reported and redrawn once.
#include "properties/spotsetter.h"

#include <algorithm>
#include <cstring>

#include "commands/statementparts.h"
#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/fieldroutes.h"
#include "fields/tabwidth.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/globalproperties.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/propertygroups.h"
#include "properties/sethead.h"
#include "properties/spotpatterns.h"
#include "properties/spotwords.h"
#include "properties/userproperties.h"
#include "properties/windowproperties.h"
#include "render/controllife.h"
#include "render/controlsettings.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/cardchangeroutes.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/fatal.h"
#include "store/fieldtext.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "values/conversions.h"
#include "values/fieldrecords.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/objectpredicates.h"

namespace {

// Works out one property setting for a button, field or graphic. `setspot` resolves the object,
// evaluates the value, and gives `change` a working copy of the record with a `keeping` that
// collects how the result must be kept. `change` picks the branch by token and returns 0 or an
// error code. After 0, `store` writes the copy back, reports it and redraws it; after an error the
// copy is dropped. The copy is shallow, so handles such as the name are shared with the stored
// record, and a write through them takes effect before `store` runs.
constexpr short kErrOfExpected = 5;
constexpr short kErrNotAnObject = 11;
constexpr short kErrPattern = 2;
constexpr short kErrNoMemory = 37;
constexpr short kErrNoProperty = 43;
constexpr short kErrNotAnArc = 93;
constexpr short kErrNotARoundRect = 94;
constexpr short kErrGraphicShadow = 95;
constexpr short kErrNotANativeControl = 208;
constexpr short kErrBadWord = 209;
constexpr short kErrNotThisStyle = 210;
constexpr short kErrBadIcon = 213;

// How a change is kept: stored only when the record changed or always, and whether the native
// control is made again.
struct keeping {
  // Needed when a change sits behind a handle or in a control, where comparing the record's bytes
  // would find no difference.
  bool always = false;
  // Makes `store` call `lowflush` before it measures and redraws the spot.
  bool rebuild = false;
};

// The value as the tokens read it.
struct input {
  fred* value;
  SInt32 number(short* err) const {
    SInt32 n = 0;
    *err = fredtolong(value, &n);
    return n;
  }
  SInt16 boolean(short* err) const {
    SInt16 b = 0;
    *err = fredtobool(value, &b);
    return b;
  }
  // Converts the value to text on each call, so one value can be tried against several words.
  bool word(std::string_view w) const {
    Str255 text{};
    fredtotext(value, text);
    return sameword(text, w);
  }
};

SInt32 clamp(SInt32 n, SInt32 low, SInt32 high) { return std::clamp(n, low, high); }

// The code of the value's word in a table; -1 when none.
SInt16 wordcode(const input& in, std::span<const codeword> table) {
  for (const codeword& c : table)
    if (in.word(c.word)) return c.code;
  return -1;
}

// True only when the spot is native and its style is in the list; a matching style number alone is
// not enough.
bool nativeof(const spot& s, std::initializer_list<SInt16> styles) {
  return isversion4spot(&s) && std::find(styles.begin(), styles.end(), s.type) != styles.end();
}

bool hasuserprop(const spot& s, std::string_view name) {
  Str255 key;
  SetPascal(key, name);
  SInt16 index = 0;
  return findprop(s.userprops, &index, key) != 0;
}

// Decides which styles keep a control value, minimum and maximum. The group styles 220 and 221
// qualify only while they carry a "popupData" or "checkbox" user property; the others qualify by
// number, so a native slider (209) passes and a round button (207) does not.
bool takescurrentvalue(const spot& s) {
  if (s.type == 220 || s.type == 221) return isversion4spot(&s) && (hasuserprop(s, "popupData") || hasuserprop(s, "checkbox"));
  const SInt16 t = s.type;
  return isversion4spot(&s) &&
         (t == 203 || t == 205 || t == 206 || (t >= 209 && t <= 219) || t == 222 || t == 223 || t == 225 ||
          t == 226 || (t >= 228 && t <= 230));
}

// The name becomes line n of a control-data property.
void namefromline(spot& s, std::string_view property, SInt16 n) {
  Str255 name, line{};
  SetPascal(name, property);
  // A line that can't be fetched leaves the name as it was.
  if (getmagicupropitem(&s, name, n, line, nullptr) != 0) return;
  if (s.name == nullptr) s.name = NewHandle(0);
  // The name handle holds bare characters, so the length byte is skipped: a line of 5 characters
  // makes the handle 5 bytes long.
  if (s.name != nullptr) PtrToXHand(line + 1, s.name, line[0]);
}

// Sets the control value, then does what the style needs to show it. The number is held to 16 bits
// before the cast, so 40000 becomes 32767 instead of wrapping to a negative value.
short currentvalue(spot& s, const input& in, keeping* keep) {
  if (!takescurrentvalue(s)) return kErrNotANativeControl;
  short err = 0;
  const SInt32 n = clamp(in.number(&err), -32768, 32767);
  if (err != 0) return err;
  setspotcontrolvalue(s, SInt16(n));
  // Set before the name is touched: `PtrToXHand` can change the name's text while the handle in
  // the record stays the same, and a byte comparison would miss that.
  keep->always = true;
  if (s.type == stylebevelbutton) {
    keep->rebuild = true;
  } else if (s.type == styleradiobutton) {
    namefromline(s, "radioData", SInt16(n));
    keep->rebuild = true;
  } else if ((s.type == 206 || s.type == 220 || s.type == 221) && hasuserprop(s, "popupData")) {
    // The new value is also the line number: value 3 gives the spot the third line of "popupData"
    // as its name. A group with both properties takes this branch, not the checkbox one.
    namefromline(s, "popupData", SInt16(n));
    keep->rebuild = true;
  } else if ((s.type == 220 || s.type == 221) && hasuserprop(s, "checkbox")) {
    keep->rebuild = true;
  }
  return 0;
}

// Takes a number or, when the value is not one, a text of exactly four characters read as a
// big-endian code: "ABCD" becomes 0x41424344. Text of another length is refused with
// `kErrBadIcon`.
short icon(spot& s, const input& in, keeping* keep) {
  SInt32 n = 0;
  if (fredtolong(in.value, &n) != 0) {
    Str255 text{};
    fredtotext(in.value, text);
    if (text[0] != 4) return kErrBadIcon;
    n = SInt32(getbe32(text + 1));
  }
  s.word78 = UInt32(n);
  // A native button gets its control made again even when the same icon is set twice.
  if (isversion4spot(&s)) *keep = keeping{true, true};
  return 0;
}

// A word of a table through a control-info setter, for the native buttons of the styles given.
template <class Setter>
short controlword(spot& s, const input& in, std::span<const codeword> table, bool applies, Setter set,
                  keeping* keep) {
  // The style is tested before the word, so a wrong style is reported even when the word is wrong
  // too.
  if (!applies) return kErrNotThisStyle;
  const SInt16 code = wordcode(in, table);
  // -1 stands for no match, so codes in these tables must not be negative. An empty table ends
  // here as well.
  if (code < 0) return kErrBadWord;
  set(&s, code);
  keep->rebuild = true;
  return 0;
}

// The words of a control size: progress bars keep large as 2, the others as 0.
short controlsize(spot& s, const input& in, keeping* keep) {
  if (!isversion4spot(&s) || !hasize(&s)) return kErrNotThisStyle;
  const bool progress = s.type == 214 || s.type == 215;
  SInt16 code = -1;
  if (in.word("large")) code = progress ? 2 : 0;
  // Small is 0 for the progress styles 214 and 215 and 1 for the others, so the same word can
  // store different codes.
  if (in.word("small")) code = progress ? 0 : 1;
  if (code < 0) return kErrBadWord;
  setTabOrArrowOrBtnSize(&s, code);
  keep->rebuild = true;
  return 0;
}

// Replaces the fill or pen pattern with one of the project's numbered choices. Numbers are held to
// 1 through `kPatternChoices`, so 0 picks the first pattern. Native buttons are refused before the
// value is read.
short pattern(spot& s, const objread& d, const input& in, bool fill) {
  if (isversion4spot(&s)) return kErrNoProperty;
  short err = 0;
  const SInt32 n = clamp(in.number(&err), 1, kPatternChoices);
  if (err != 0) return err;
  Pattern chosen{};
  if (!patternat(d.location.projectrecord, SInt16(n), &chosen)) return kErrPattern;
  std::memcpy(fill ? s.fillpattern.data() : s.penpattern.data(), &chosen, sizeof chosen);
  return 0;
}

// Arcs keep their extent in `textsize` and their start in `textfont`. An extent is held to 1
// through 359 and a start to 0 through 359, so an extent of 400 is stored as 359.
short arc(spot& s, const input& in, bool extent) {
  if (s.type != stylearc) return kErrNotAnArc;
  short err = 0;
  const SInt32 n = in.number(&err);
  if (err != 0) return err;
  if (extent)
    s.textsize = SInt16(clamp(n, 1, 359));
  else
    s.textfont = SInt16(clamp(n, 0, 359));
  const Rect oval = arcrect(s);
  // Writes the bounds for both angles straight into the record's rectangle, so changing an angle
  // can also move or resize the spot.
  arcbounds(&oval, startangle(s), arcangle(s), &s.rect);
  return 0;
}

// The text record of a field whose text lays out by its pen: the open field's, or a scrolling
// text field's own.
TXHandle relayoutrecord(const objread& d, const spot& s) {
  // Either source can be null, which `relayout` takes as nothing to lay out.
  if (readisfield(&d)) return mainglobals.openfieldrec;
  return s.type == styletextfield2 ? static_cast<TXHandle>(s.liverecord) : nullptr;
}

// Lays the field's text out for its new pen and stores the copy at once; true when it did.
bool relayout(const objread& d, spot& s) {
  TXHandle rec = relayoutrecord(d, s);
  if (rec == nullptr || mainglobals.current.window == nullptr || !laytextout(d, s, rec)) return false;
  // The scroll hook is optional and runs only after the layout succeeded.
  if (fieldhooks.recalcfldscroll) fieldhooks.recalcfldscroll(d.spotlist, d.spotindex, rec, 0, 0);
  return true;
}

short pen(spot& s, const objread& d, const input& in, SInt16 token, keeping* keep) {
  short err = 0;
  // Kept to tell whether the pen really changed; setting the same width again must not start a new
  // layout.
  const spot before = s;
  if (token == spottoken::showpen) {
    const SInt16 on = in.boolean(&err);
    if (err != 0) return err;
    s.display[displayshowpen] = on != 0;
  } else {
    // Pen sizes are held to 1 through 1000, so 0 gives a pen of 1; `showpen` is the setting that
    // hides it.
    const SInt16 n = SInt16(clamp(in.number(&err), 1, 1000));
    if (err != 0) return err;
    (token == spottoken::penheight ? s.penheight : s.penwidth) = n;
  }
  // Once the layout is done the change must also be reported and redrawn, so `store` may not skip
  // it.
  if (std::memcmp(&before, &s, sizeof s) != 0 && relayout(d, s)) keep->always = true;
  return 0;
}

// One token with two meanings: a spot without text of the second kind takes the words large and
// small through `controlsize`, while a text field takes a number. That number is held to 0 through
// 255 because the record keeps it in one byte.
short tabsize(spot& s, const objread& d, const input& in, keeping* keep) {
  if (!usestexttwo(&s)) return controlsize(s, in, keep);
  short err = 0;
  const SInt32 n = clamp(in.number(&err), 0, 255);
  if (err != 0) return err;
  TXHandle rec = readisfield(&d) ? mainglobals.openfieldrec : static_cast<TXHandle>(s.liverecord);
  if (rec == nullptr) return 0;
  // Redrawing is held back while the width changes and the text is recalculated. The earlier
  // setting is put back on failure too, or the record would stay silent or start drawing when its
  // owner had turned that off.
  const SInt16 was = TXFeatureFlag(featureInhibitRedraw, 1, rec);
  // Only memory can refuse the record its tab width.
  err = TXSetTabSize(n, rec) == noErr ? 0 : kErrNoMemory;
  if (err == 0) {
    // Written only after the text engine accepted the width, so the spot and its text record
    // agree.
    s.display[displaytabsize] = UInt8(n);
    TXCalText(rec);
  }
  TXFeatureFlag(featureInhibitRedraw, was != 0 ? 1 : 0, rec);
  if (err == 0) invalspot(d.spotlist, d.spotindex);
  return err;
}

short scrollbarsize(spot& s, const objread& d, const input& in) {
  if (!hasbarsize(&s)) return kErrNotThisStyle;
  const SInt16 code = wordcode(in, barsizewords);
  if (code < 0) return kErrBadWord;
  // An unchanged size returns before the open field would be closed.
  if (code == getScrollBarSize(&s)) return 0;
  setScrollBarSize(&s, code);
  if (s.type == styletextfield2 && mainglobals.current.window != nullptr) {
    if (readisfield(&d) && cardchangehooks.putdownfield) {
      // The open field must close before its rectangles are worked out again. If closing fails,
      // its error ends the setting and the new size in the copy is never stored.
      if (const short err = cardchangehooks.putdownfield()) return err;
    }
    resyncwerects(&s);
  }
  return 0;
}

// Stores a number in one byte after adding an offset. The four colour settings pass -1 because
// scripts count from 1 and the record from 0: a value of 1 is stored as 0. A failed conversion
// leaves the byte alone.
short setbyte(UInt8* at, const input& in, SInt32 offset) {
  short err = 0;
  const SInt32 n = in.number(&err);
  if (err == 0) *at = UInt8(n + offset);
  return err;
}

// Normalises the value to 0 or 1, and writes nothing when it is not a boolean.
short setflag(UInt8* at, const input& in) {
  short err = 0;
  const SInt16 on = in.boolean(&err);
  if (err == 0) *at = on != 0;
  return err;
}

// The change of a token in the working copy; 0 or the refusal.
short change(SInt16 token, spot& s, const objread& d, const input& in, keeping* keep) {
  short err = 0;
  switch (token) {
    case spottoken::arcangle: return arc(s, in, true);
    case spottoken::startangle: return arc(s, in, false);
    case spottoken::roundheight:
    case spottoken::roundwidth: {
      if (s.type != styleroundrect) return kErrNotARoundRect;
      // Round rectangles use the fields that arcs use for angles: `textsize` is the corner height
      // and `textfont` the corner width. Height may be 0, but width is at least 1. The field is
      // written before the error is returned, which is harmless because `setspot` drops the copy
      // on error.
      const SInt32 n = in.number(&err);
      if (token == spottoken::roundheight)
        s.textsize = SInt16(clamp(n, 0, 1000));
      else
        s.textfont = SInt16(clamp(n, 1, 1000));
      return err;
    }
    case spottoken::fillback: return setbyte(&s.display[displayfillback], in, -1);
    case spottoken::fillfore: return setbyte(&s.display[displayfillfore], in, -1);
    case spottoken::penback: return setbyte(&s.display[displaypenback], in, -1);
    case spottoken::penfore: return setbyte(&s.display[displaypenfore], in, -1);
    case spottoken::fillpat: return pattern(s, d, in, true);
    case spottoken::penpat: return pattern(s, d, in, false);
    case spottoken::linesize: {
      const SInt16 n = SInt16(clamp(in.number(&err), 1, 1000));
      // One number sets both pen dimensions.
      if (err == 0) s.penwidth = s.penheight = n;
      return err;
    }
    case spottoken::penheight:
    case spottoken::penwidth:
    case spottoken::showpen: return pen(s, d, in, token, keep);
    case spottoken::filled: return setflag(&s.display[displayshowfill], in);
    case spottoken::themefill: return setbyte(&s.display[displaythemefill], in, 0);
    case spottoken::themepen: return setbyte(&s.display[displaythemepen], in, 0);
    case spottoken::ink: {
      short mode = 0;
      // The conversion sees the class and style as well as the value, and the mode is stored only
      // when it is accepted.
      if ((err = fredtomode(in.value, s.spotclass, s.type, &mode)) == 0) s.word54 = mode;
      return err;
    }
    case spottoken::shadow: {
      if (s.spotclass == classgraphic) return kErrGraphicShadow;
      // The word is tried first, so "none" means 0 and never reaches the number conversion, which
      // could refuse it.
      const SInt32 n = in.word("none") ? 0 : clamp(in.number(&err), 0, 1000);
      if (err == 0) s.shadowoffset = SInt16(n);
      return err;
    }
    case spottoken::selected: {
      const SInt16 on = in.boolean(&err);
      // A selected line is marked with 3 and other styles with 1; 0 means not selected.
      if (err == 0) s.hilite = on == 0 ? 0 : s.type == styleline ? 3 : 1;
      return err;
    }
    case spottoken::icon: return icon(s, in, keep);
    case spottoken::currentvalue: return currentvalue(s, in, keep);
    case spottoken::maximumvalue:
    case spottoken::minimumvalue: {
      if (!takescurrentvalue(s)) return kErrNotANativeControl;
      const SInt16 n = SInt16(clamp(in.number(&err), -32768, 32767));
      if (err != 0) return err;
      token == spottoken::maximumvalue ? setspotcontrolmaximum(s, n) : setspotcontrolminimum(s, n);
      // The setters for maximum and minimum share the rule of the current value: the change is
      // kept even when the record's bytes are equal.
      keep->always = true;
      return 0;
    }
    case spottoken::viewsize: {
      if (!nativeof(s, {213})) return kErrNotThisStyle;
      const SInt32 n = in.number(&err);
      if (err != 0) return err;
      setspotviewsize(s, SInt16(n));
      // A live scroll bar is told at once, so this branch asks for no rebuild.
      if (s.control != nullptr) SetControlViewSize(static_cast<ControlRef>(s.control), n);
      return 0;
    }
    case spottoken::tickmarks: {
      if (!nativeof(s, {209})) return kErrNotThisStyle;
      const SInt32 n = in.number(&err);
      if (err != 0) return err;
      setspottickcount(s, UInt8(n));
      *keep = keeping{true, true};
      return 0;
    }
    case spottoken::behavior: {
      const short result = controlword(s, in, behaviorwords, nativeof(s, {205}), setBevelBtnBehavior, keep);
      // After a new behaviour the value starts again at 0; a refused word leaves it alone.
      if (result == 0) setspotcontrolvalue(s, 0);
      return result;
    }
    case spottoken::bevelstyle: return controlword(s, in, bevelstylewords, nativeof(s, {205}), setBevelStyle, keep);
    case spottoken::contenttype: {
      if (!isversion4spot(&s) || !hascontentype(&s)) return kErrNotThisStyle;
      // The older names go first: "typeIcns" and "typeIconRef" both store 5, the code of
      // "typeIconFamily". Words not found here go on to the main table.
      const SInt16 alias = wordcode(in, contenttypealiases);
      if (alias >= 0) {
        setContentType(&s, alias);
        keep->rebuild = true;
        return 0;
      }
      // The style was already checked above, so `true` is passed.
      return controlword(s, in, contenttypewords, true, setContentType, keep);
    }
    case spottoken::offsetcontents: {
      if (!nativeof(s, {205})) return kErrNotThisStyle;
      const SInt16 on = in.boolean(&err);
      if (err != 0) return err;
      setBevelButtonOffsetContent(&s, on != 0);
      keep->rebuild = true;
      return 0;
    }
    case spottoken::orientation:
      // The table depends on the style, and so does the code: "south" is 1 for tabs and 3 for a
      // pop-up arrow.
      return controlword(s, in, orientationwords(s.type), isversion4spot(&s) && hasorientation(&s), setOrientation,
                         keep);
    case spottoken::arrowsize:
    case spottoken::buttonsize: return controlsize(s, in, keep);
    case spottoken::tabsize: return tabsize(s, d, in, keep);
    case spottoken::scrollbarsize: return scrollbarsize(s, d, in);
    case spottoken::rulerunits: {
      if (!fieldhasruler(&s)) return kErrNotThisStyle;
      const SInt16 code = wordcode(in, rulerunitwords);
      if (code < 0) return kErrBadWord;
      s.display[displayrulerunits] = UInt8(code);
      keep->always = true;
      return 0;
    }
    // Tokens without a case here are refused as having no such property.
    default: return kErrNoProperty;
  }
}

// Stores the working copy, reports it and redraws the union of the old and new drawn rectangles.
void store(objread& d, const spot& work, const spot& old, const Rect& before, const keeping& keep) {
  if (!keep.always && std::memcmp(&work, &old, sizeof work) == 0) return;
  // The copy replaces the stored record before the report and before the new rectangle is
  // measured, since `calcspot` finds the spot through its list and index.
  namedspot(d) = work;
  spotchanged(d);
  wind open{};
  // A spot that is not on screen is stored and reported, with nothing to redraw.
  if (!spotonscreen(d, &open)) return;
  if (keep.rebuild) lowflush(&d, 1);
  Rect after{};
  calcspot(d.spotlist, d.spotindex, &after);
  // Covers both places, so a spot that shrank or moved leaves nothing behind where it used to be.
  redrawunion(&open, before, after);
}

}  // namespace

// Resolves the object twice: first to learn how many atoms it takes, so that the value after it
// can be evaluated, then again once the value is known. The value is disposed on each path after
// its evaluation succeeded.
short setspot(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token) {
  objread d{};
  long used = 0;
  short err = dofront(context, atoms, source, variables, &used, &d, 0);
  // Without "of" there is no object, so the setting goes to the defaults for new objects.
  if (err == kErrOfExpected) return setglobal(context, atoms, source, variables, token);
  if (err != 0) return err;
  fred value{};
  if ((err = setvalueafter(context, atoms + used, source, variables, &value)) != 0) return err;
  if ((err = dofront(context, atoms, source, variables, &used, &d, 1)) != 0) {
    disposfred(&value);
    return err;
  }
  // Shadow is the one property here that a window accepts; the window's record is marked changed
  // only when `windflags` succeeded.
  if (token == spottoken::shadow && d.kind == refwindow) {
    SInt16 on = 0;
    if ((err = fredtobool(&value, &on)) == 0 && (err = windflags(&d, token, on)) == 0)
      checkerr(changevir(d.location.project, d.location.windowstoreid));
  } else if (d.kind != refspot) {
    err = kErrNotAnObject;
  } else if (token != spottoken::cursor) {
    spot work = namedspot(d);
    const spot old = work;
    Rect before{};
    // Measured while the old record is still stored; after `store` the old rectangle could no
    // longer be found.
    calcspot(d.spotlist, d.spotindex, &before);
    keeping keep;
    err = change(token, work, d, input{&value}, &keep);
    if (err == 0) store(d, work, old, before, keep);
  }
  disposfred(&value);
  // Copied before `writeobj` gets `d`, because the last step still needs the object as it was
  // resolved.
  const objread held = d;
  writeobj(&d);
  // Editors are put down only after a successful change to a spot, and then their result becomes
  // the result of the whole setting.
  return err != 0 || held.kind != refspot ? err : putdowneditors(held, true);
}
