// Text properties of buttons, fields, text graphics, menu items and the text defaults.
#include "properties/textproperties.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "commands/define.h"
#include "commands/statementparts.h"
#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/lists.h"
#include "platform/gui/windowports.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/propertygroups.h"
#include "properties/textrecords.h"
#include "properties/userproperties.h"
#include "render/colourtables.h"
#include "render/controlbuilders.h"
#include "render/controllife.h"
#include "render/mapspot.h"
#include "render/redraw.h"
#include "render/screenlock.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/tokens.h"
#include "shell/currentwindowscope.h"
#include "shell/globals.h"
#include "store/fatal.h"
#include "store/fieldtext.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/packedtext.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txfonts.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "tools/textgraphics.h"
#include "values/chunks.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/listvalues.h"
#include "values/objectpredicates.h"

namespace {

// Reads and sets the text properties of buttons, fields, text graphics and menu items, and sets
// the defaults used when no object is named. proptext and setextinfo both resolve the reference
// after `of` into a textobject, then branch on the object's kind and spot class. Text in fields
// and graphics may live in a record being edited, in a field's live record or only in packed form,
// and chunk positions are adjusted to whichever holds it. Setting works on a copy of the spot,
// which storespot writes back and shows once the change has succeeded.
constexpr short kErrWrongKind = 2;
constexpr short kErrOfExpected = 5;
constexpr short kErrToExpected = 7;
constexpr short kErrNoMemory = 37;
constexpr short kErrNoProperty = 43;
constexpr short kErrOfNoThe = 55;
constexpr short kErrReadOnly = 65;
constexpr short kErrNotText = 81;
constexpr short kErrButtonColour = 188;
// The largest SInt32, used as an end beyond any text: recordselection clamps it, so for a text of
// 12 characters the range 0 to 2147483647 becomes 0 to 12.
constexpr SInt32 kWholeText = 2147483647;
constexpr UInt32 kNativeControl = 0x200000;
constexpr UInt32 kAutoWidth = 0x400;
constexpr SInt16 kItemWord = 8002;
constexpr SInt16 kEmptyWidth = 4;
// A menu item's style sits in five bits of its flags from bit 3 up, under 0xF8. Flags of 0x18
// shift down to 3, which is bold and italic.
constexpr UInt32 kItemStyleShift = 3;
constexpr UInt32 kItemStyleMask = 0x1F;

// Indexed by code + 2, so -2 is left, 0 is default and 2 is full; the order must not change.
constexpr auto kAlignWords = std::to_array<std::string_view>({"left", "right", "default", "center", "full"});
// A Pascal string: the octal length byte 012 counts the 10 characters that follow and must match
// them.
const unsigned char kFontProperty[] = "\012__textFont";

// The five properties only text fields with a text-engine record hold.
bool newerproperty(SInt16 token) {
  return token == tokenstrike || token == tokenbackcolour || token == tokenink || token == tokenunderscore ||
         token == tokenshift;
}
bool fontchange(SInt16 token) { return token == tokenfont || token == tokensize || token == tokenstyle; }
// The range takes in kItemWord, so `item` is first tried as a chunk and only afterwards as a menu
// item.
bool chunkword(SInt16 token) { return token >= 8000 && token <= 8005; }

// An object and, for a chunk of a field, the chunk's positions.
struct textobject {
  // Held from a successful readtextobject until the caller passes it to writeobj. The range below
  // means something only while `chunk` is true; for stored text it counts from the start of the
  // packed data, for a graphic being edited from the start of its text.
  objread d{};
  bool chunk = false;
  SInt32 start = 0;
  SInt32 end = 0;
};

// The text of a text graphic as its chunks are counted: the record being edited, else the
// stored text, whose positions then count from the packed text's start as a field's do.
short graphictext(const objread& d, fred* text, SInt32* header) {
  *header = 0;
  if (readisgraph(&d) && mainglobals.graphicrec != nullptr) {
    Handle h = TXGetText(mainglobals.graphicrec);
    return charstonewfred(*h, GetHandleSize(h), text);
  }
  const spot& s = namedspot(d);
  packedlayout layout{};
  // Data whose layout cannot be read counts as empty text with no header.
  if (!packedtextlayout(s.data, &layout)) return charstonewfred("", 0, text);
  *header = SInt32(layout.textoffset);
  return charstonewfred(*s.data + layout.textoffset, long(layout.textlength), text);
}

// A chunk of a text graphic, which is no container of the chunk expressions: the parts are read,
// then measured on the graphic's text. 0, or `otherwise` when the reference is no such chunk.
short graphicchunk(hier* context, atom* reference, const char* source, Handle variables, long* count,
                   textobject* t, short otherwise) {
  // One slot for each chunk type, so the parts can be applied from kChunkLine up to kChunkChar
  // whatever order they were written in. A type that was not named keeps its blank chunkspec.
  std::array<chunkspec, 4> parts{};
  long at = 0;
  while (reference[at].token >= kChunkLine && reference[at].token <= kChunkChar) {
    const SInt16 type = reference[at].token;
    chunkspec part{};
    if (buildchunk(context, reference + at, source, variables, &at, &part) != 0) return otherwise;
    parts[size_t(type - kChunkLine)] = part;
  }
  long used = 0;
  objread d{};
  if (at == 0 || scanobj(context, reference + at, source, variables, &used, &d) != 0) return otherwise;
  if (d.kind != refspot || namedspot(d).spotclass != classgraphic) {
    writeobj(&d);
    return otherwise;
  }
  fred text{};
  SInt32 header = 0;
  if (graphictext(d, &text, &header) != 0) {
    writeobj(&d);
    return kErrNoMemory;
  }
  long start = 0, end = getfredsize(&text);
  // Each type narrows the range the previous one left, beginning with the whole text.
  for (SInt16 type = kChunkLine; type <= kChunkChar; ++type) chunkset(&text, &parts[size_t(type - kChunkLine)], type, &start, &end);
  disposfred(&text);
  // The object passes to the caller here, so this path does not release it.
  t->d = d;
  t->d.chunkflag = 1;
  t->chunk = true;
  // The header is added to match the positions of a field's chunk; storedrange takes it off again.
  // With a header of 20, characters 3 to 5 are kept as 23 to 25.
  t->start = SInt32(start) + header;
  t->end = SInt32(end) + header;
  *count = at + used;
  return 0;
}

// The reference after `of`: a chunk keeps its range, `item` that is no chunk names a menu item.
short readtextobject(hier* context, atom* reference, const char* source, Handle variables, long* count,
                     textobject* t) {
  // A chunk word is tried as a container chunk, then as a chunk of a graphic, then, for `item`, as
  // a menu item. When all that fails, the error of the first attempt is the one reported.
  if (!chunkword(reference->token)) return scanobj(context, reference, source, variables, count, &t->d);
  objdest container{};
  short err = destination(context, reference, source, variables, count, &container, 0, 0);
  if (err == 0) {
    const bool object = container.kind == kDestObject && container.object.kind == refspot;
    if (object) {
      t->d = container.object;
      // Emptied so that releasedestination does not release the object that `t` now holds.
      container.object = objread{};
      t->d.chunkflag = 1;
      t->chunk = true;
      t->start = container.start;
      t->end = container.end;
    }
    releasedestination(&container);
    return object ? 0 : kErrWrongKind;
  }
  if (graphicchunk(context, reference, source, variables, count, t, err) == 0) return 0;
  if (reference->token != kItemWord) return err;
  t->d = objread{};
  return scanobj(context, reference, source, variables, count, &t->d);
}

// The colour table of the spot's card or background; a copy of the default table when none is
// loaded for it.
class textclut {
 public:
  // The card's or background's own table is borrowed; a table fetched here is owned and disposed
  // of at the end. Copying is barred because two copies would dispose of the same table.
  explicit textclut(const objread& d) {
    Handle own = inbackground(d) ? d.location.backclut : d.location.cardclut;
    table_ = reinterpret_cast<CTabHandle>(own);
    if (table_ == nullptr) {
      getclut(d.location.project, defclutid(), &table_);
      owned_ = true;
    }
  }
  ~textclut() {
    if (owned_ && table_ != nullptr) DisposeHandle(reinterpret_cast<Handle>(table_));
  }
  textclut(const textclut&) = delete;
  textclut& operator=(const textclut&) = delete;
  CTabHandle table() const { return table_; }

 private:
  CTabHandle table_ = nullptr;
  bool owned_ = false;
};

// A packed-text position to a text offset.
SInt32 packedheader(const spot& s) {
  packedlayout layout{};
  return packedtextlayout(s.data, &layout) ? SInt32(layout.textoffset) : 0;
}
// Turns a textobject into offsets within the text itself. No chunk means the whole text, and a
// position inside the header becomes 0: with a header of 20, 23 to 25 gives 3 to 5.
void storedrange(const textobject& t, const spot& s, SInt32* start, SInt32* end) {
  if (!t.chunk) {
    *start = 0;
    *end = kWholeText;
    return;
  }
  const SInt32 header = packedheader(s);
  *start = std::max<SInt32>(t.start - header, 0);
  *end = std::max<SInt32>(t.end - header, 0);
}

// A record's selection moved for the scope, with the pen hidden; both come back at its end.
class recordselection {
 public:
  // With `move` false the record is left untouched and the destructor does nothing. Otherwise both
  // ends are clamped to the text, and HidePen is matched by ShowPen at the end of the scope.
  recordselection(TXHandle rec, bool move, SInt32 start, SInt32 end) : rec_(rec), moved_(move) {
    TXGetSelection(&start_, &end_, rec);
    if (!moved_) return;
    HidePen();
    const SInt32 length = TXGetTextLength(rec);
    TXSetSelection(std::clamp<SInt32>(start, 0, length), std::clamp<SInt32>(end, 0, length), rec);
  }
  ~recordselection() {
    if (!moved_) return;
    TXSetSelection(start_, end_, rec_);
    ShowPen();
  }
  recordselection(const recordselection&) = delete;
  recordselection& operator=(const recordselection&) = delete;

 private:
  TXHandle rec_;
  bool moved_;
  SInt32 start_ = 0;
  SInt32 end_ = 0;
};

void alignword(SInt16 code, StringPtr text) {
  SetPascal(text, code >= -2 && code <= 2 ? kAlignWords[size_t(code + 2)] : "unknown");
}

// ---- reading ----

void buttonfont(const spot& s, StringPtr text) {
  // Fonts 0 and 1 are named from their number. For others the name kept in the user property
  // decides, since a font's number can differ between systems; the stored number serves when that
  // property is missing or empty.
  SInt16 font = s.textfont;
  Handle name = nullptr;
  if (font != 0 && font != 1 && prophandutil(s.userprops, kFontProperty, &name) == 0 && name != nullptr &&
      GetHandleSize(name) > 0) {
    Str255 stored;
    SetPascal(stored, std::string_view(*name, size_t(GetHandleSize(name))));
    GetFNum(stored, &font);
  }
  GetFontName(font, text);
}

void readbutton(SInt16 token, const spot& s, StringPtr text) {
  text[0] = 0;
  switch (token) {
    case tokenalign: alignword(textalign(s), text); return;
    case tokenfont: buttonfont(s, text); return;
    case tokensize: SetPascal(text, std::to_string(s.textsize)); return;
    case tokenstyle: stylelist(textstyle(s), text); return;
    case tokencolour:
    // Buttons answer "0" for colour and height; properties without a case give empty text and no
    // error.
    case tokenheight: SetPascal(text, "0"); return;
    default: return;
  }
}

short readfield(const textobject& t, SInt16 token, StringPtr text) {
  spot s = namedspot(t.d);
  if (newerproperty(token) && !usestexttwo(&s)) return kErrNoProperty;
  const textclut clut(t.d);
  TXHandle rec = nullptr;
  SInt32 start = 0, end = 0;
  bool open = false;
  // The open field's record comes first, as it holds the current text. Without a chunk its own
  // selection stays in place, so the answer follows what the user has selected.
  if (readisfield(&t.d) && mainglobals.openfieldrec != nullptr) {
    rec = mainglobals.openfieldrec;
    open = true;
    TXGetSelection(&start, &end, rec);
    if (t.chunk) {
      start = t.start;
      end = std::min<SInt32>(t.end, TXGetTextLength(rec));
    }
  } else if (usestexttwo(&s) && s.liverecord != nullptr) {
    // A live record's text has no packed header, so the chunk's positions are reduced by
    // storedrange first.
    rec = static_cast<TXHandle>(s.liverecord);
    storedrange(t, s, &start, &end);
  } else {
    // With no record to ask, the value is read from the packed text. This works on a copy of the
    // spot that is not written back.
    storedrange(t, s, &start, &end);
    fieldtext(&s, token, text, clut.table(), start, end);
    return 0;
  }
  const recordselection selection(rec, !open || t.chunk, start, end);
  werectostring(token, rec, text, clut.table());
  return 0;
}

short readgraphic(const textobject& t, SInt16 token, StringPtr text) {
  spot s = namedspot(t.d);
  if (s.type != styletext) return kErrNotText;
  if (newerproperty(token)) return kErrNoProperty;
  const textclut clut(t.d);
  if (readisgraph(&t.d) && mainglobals.graphicrec != nullptr) {
    // The chunk's positions are used as they are: graphictext reports a header of 0 for the record
    // being edited.
    const recordselection selection(mainglobals.graphicrec, t.chunk, t.start, t.end);
    werectostring(token, mainglobals.graphicrec, text, clut.table());
    return 0;
  }
  SInt32 start = 0, end = 0;
  storedrange(t, s, &start, &end);
  fieldtext(&s, token, text, clut.table(), start, end);
  return 0;
}

short readobject(textobject& t, SInt16 token, StringPtr text) {
  // A menu item has only a style to read; other properties give the wrong-kind error.
  if (t.d.kind == refitem) {
    if (token != tokenstyle) return kErrWrongKind;
    const menuitem& item = recordsof<menuitem>(t.d.menu.items)[t.d.index];
    stylelist(short((item.flags >> kItemStyleShift) & kItemStyleMask), text);
    return 0;
  }
  if (t.d.kind != refspot) return kErrWrongKind;
  const spot& s = namedspot(t.d);
  switch (s.spotclass) {
    case classbutton: readbutton(token, s, text); return 0;
    case classfield: return readfield(t, token, text);
    case classgraphic: return readgraphic(t, token, text);
    default: return kErrWrongKind;
  }
}

}  // namespace

// The object is released before the text becomes a value, whether or not reading worked. Without
// an `of` reference the property is a global one and needs `the`; the 2 atoms then used are `the`
// and the property word. A reference that itself fails with error 5 takes the same path.
short proptext(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  const bool the = atoms[0].token == tkthe;
  const SInt16 token = atoms[the ? 1 : 0].token;
  atom* of = afterpropertyword(atoms);
  textobject t;
  long count = 0;
  short err = of->token == tkof ? readtextobject(context, of + 1, source, variables, &count, &t) : kErrOfExpected;
  if (err == kErrOfExpected) {
    *used = 2;
    return the ? lowglobalproc(token, value) : kErrOfNoThe;
  }
  if (err != 0) return err;
  *used = long(of + 1 - atoms) + count;
  Str255 text{};
  err = readobject(t, token, text);
  writeobj(&t.d);
  return err == 0 ? stringtonewfred(text, value) : err;
}

namespace {

// ---- setting ----

// The value list after `to` as one text value, with nothing after it.
short valuelist(hier* context, atom* at, const char* source, Handle variables, fred* value) {
  // On an error the caller has nothing to dispose of: the value is released here when words are
  // left over.
  long count = 0;
  if (const short err = listonewfred(context, at, source, variables, &count, value)) return err;
  if (statementends(at[count].token)) return 0;
  disposfred(value);
  return kErrWordsLeft;
}

short setdefault(SInt16 token, fred* value) {
  Str255 text;
  fredtostring(value, text);
  paintsettings& paint = mainglobals.paint;
  switch (token) {
    case tokenalign: {
      short code = 0;
      if (const short err = getalign(text, &code)) return err;
      paint.textalign = code;
      return 0;
    }
    case tokenfont: GetFNum(text, &paint.textfont); return 0;
    // "auto" is stored as -1 and is tested before the number is read. Numbers are clamped, so 3
    // becomes 5 and 500 becomes 200.
    case tokenheight: {
      if (sameword(text, "auto")) {
        paint.textheight = -1;
        return 0;
      }
      SInt32 n = 0;
      if (const short err = fredtolong(value, &n)) return err;
      paint.textheight = SInt16(std::clamp<SInt32>(n, 5, 200));
      return 0;
    }
    case tokensize: {
      SInt32 n = 0;
      if (const short err = fredtolong(value, &n)) return err;
      paint.textsize = SInt16(std::clamp<SInt32>(n, -1, 32767));
      return 0;
    }
    case tokenstyle: {
      short bits = 0;
      if (const short err = gettextstyles(text, &bits)) return err;
      paint.textstyle = bits;
      return 0;
    }
    default: return kErrReadOnly;
  }
}

short setdefaults(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token) {
  // `the` is optional when setting, so `to` stands one or two atoms in.
  atom* at = atoms[0].token == tkthe ? atoms + 2 : atoms + 1;
  if (at->token != tkto) return kErrToExpected;
  fred value{};
  if (const short err = valuelist(context, at + 1, source, variables, &value)) return err;
  const short err = setdefault(token, &value);
  disposfred(&value);
  return err;
}

// Changes the caller's copy of the spot; the rectangle and the screen are left to storespot. A
// property without a case, such as the height, is accepted and changes nothing.
short setbutton(spot& s, SInt16 token, fred* value) {
  Str255 text;
  fredtostring(value, text);
  switch (token) {
    case tokencolour: return kErrButtonColour;
    case tokenfont: {
      SInt16 font = 0;
      GetFNum(text, &font);
      // A font that is what designator 0 or 1 resolves to is stored as that designator, so the
      // button keeps following it and needs no stored name.
      if (font == _TXResolveFontDesignator(0)) font = 0;
      else if (font == _TXResolveFontDesignator(1)) font = 1;
      s.textfont = font;
      if (font == 0 || font == 1) return 0;
      // Other fonts are stored by name as well as by number, because buttonfont looks up the name
      // first.
      if (lowdefineprop(&s.userprops, kFontProperty) != 0) return kErrNoMemory;
      Str255 name;
      GetFontName(font, name);
      fred stored{};
      if (stringtonewfred(name, &stored) != 0) return kErrNoMemory;
      const short err = modproperty(s.userprops, kFontProperty, &stored);
      disposfred(&stored);
      return err == 0 ? short(0) : kErrNoMemory;
    }
    case tokenalign: {
      short code = 0;
      if (const short err = getalign(text, &code)) return err;
      s.word76 = code;
      return 0;
    }
    case tokensize: {
      SInt32 n = 0;
      if (const short err = fredtolong(value, &n)) return err;
      s.textsize = SInt16(std::clamp<SInt32>(n, -2, 32767));
      return 0;
    }
    case tokenstyle: {
      short bits = 0;
      if (const short err = gettextstyles(text, &bits)) return err;
      s.word74 = bits;
      return 0;
    }
    default: return 0;
  }
}

short setliststyle(spot& s, fred* value) {
  // Only a list field with a live list can take this property. The cast to ListHandle below
  // depends on this test.
  if ((s.type != stylelistfield && s.type != stylelistfield2) || s.liverecord == nullptr) return kErrNoProperty;
  Str255 text;
  fredtostring(value, text);
  short bits = 0;
  if (const short err = getliststyles(text, &bits)) return err;
  s.word74 = bits;
  // While the text tool is current the live list keeps its old flags and only the spot takes the
  // new ones. The list gets the low eight bits.
  if (currenttool() != tooltext) (*static_cast<ListHandle>(s.liverecord))->selFlags = SInt16(bits & 0xFF);
  return 0;
}

// Laid-out text that no longer reaches the view's edges is scrolled to the selection.
void scrollcheck(const spot& s, TXHandle rec, bool redraw) {
  SInt16 margins[4] = {};
  fldmargins(&s, margins);
  LongRect dest{}, view{};
  TXGetDestRect(&dest, rec);
  TXGetViewRect(&view, rec);
  // Nothing moves while the text still covers the view inside its margins. For a view from 100 to
  // 200 with margins of 4, text from 90 to 250 stays, while text ending at 150 falls short of 196
  // and is scrolled.
  if (dest.top <= view.top + margins[0] && dest.bottom >= view.bottom - margins[2]) return;
  TXSelView(rec);
  if (redraw) _TXRedraw(0, TXGetTextLength(rec), rec);
}

// The change on a record: applied, laid out again unless only the colour changed, the selection
// and pen restored.
short changerecord(TXHandle rec, bool move, SInt32 start, SInt32 end, SInt16 token, fred* value, CTabHandle clut,
                   bool relayout) {
  // The selection object outlives the layout, so the old selection comes back to text already
  // measured anew. A colour changes no measurements and needs no layout.
  const recordselection selection(rec, move, start, end);
  const short err = westyletorec(token, rec, value, clut);
  if (err == 0 && relayout && token != tokencolour) TXCalText(rec);
  return err;
}

// The change goes to the open field's record, to the live record of a shown field, or else to the
// stored text through fieldtext. `shown` and `visible` are also results: the open field sets both,
// so that storespot draws it.
short setfield(textobject& t, spot& s, SInt16 token, fred* value, bool* shown, bool* visible) {
  if (token == tkliststyle) return setliststyle(s, value);
  if (newerproperty(token) && !usestexttwo(&s)) return kErrNoProperty;
  const textclut clut(t.d);
  // An empty chunk covers no characters, so there is no changed text to scroll for.
  const bool emptychunk = t.chunk && t.start == t.end;
  if (readisfield(&t.d) && mainglobals.openfieldrec != nullptr) {
    const TXHandle rec = mainglobals.openfieldrec;
    const bool scrolling = s.type == styletextfield2;
    // TXFeatureFlag returns the earlier setting. Redraw is allowed again only if it was allowed
    // before, and ahead of the error return, so that a failed change does not leave the record
    // unable to draw.
    const SInt16 inhibited = scrolling ? TXFeatureFlag(featureInhibitRedraw, 1, rec) : 0;
    const short err = changerecord(rec, t.chunk, t.start, t.end, token, value, clut.table(), !scrolling);
    if (scrolling && !inhibited) TXFeatureFlag(featureInhibitRedraw, 0, rec);
    if (err != 0) return err;
    if (token != tokencolour && !emptychunk) scrollcheck(s, rec, t.d.location.window != nullptr);
    // Marks both the open field and its record as changed, since the new style is so far only in
    // the record and not in the stored text.
    mainglobals.openfieldchanged = 1;
    SetTXRecDirtyFlag(rec, 1);
    *shown = *visible = true;
    return 0;
  }
  SInt32 start = 0, end = 0;
  storedrange(t, s, &start, &end);
  if (usestexttwo(&s) && s.liverecord != nullptr && *shown) {
    const auto rec = static_cast<TXHandle>(s.liverecord);
    const currentwindowscope scope(t.d.location, *visible);
    const SInt16 inhibited = TXFeatureFlag(featureInhibitRedraw, 1, rec);
    const short err = changerecord(rec, true, start, end, token, value, clut.table(), true);
    if (!inhibited) TXFeatureFlag(featureInhibitRedraw, 0, rec);
    if (err != 0) return err;
    if (token != tokencolour && !emptychunk) scrollcheck(s, rec, *visible);
    SetTXRecDirtyFlag(rec, 1);
    return 0;
  }
  return fieldtext(&s, token, value, clut.table(), start, end);
}

short setgraphic(textobject& t, spot& s, SInt16 token, fred* value) {
  // A graphic that holds no text reports 188 for a colour and 81 for the other properties.
  if (s.type != styletext) return token == tokencolour ? kErrButtonColour : kErrNotText;
  const textclut clut(t.d);
  if (readisgraph(&t.d) && mainglobals.graphicrec != nullptr) {
    const TXHandle rec = mainglobals.graphicrec;
    const short err = changerecord(rec, t.chunk, t.start, t.end, token, value, clut.table(), true);
    if (err != 0) return err;
    TXUpdate(nullptr, rec);
    // The new text may be taller or shorter: the refitted rectangle is what gets stored.
    calgraphrect();
    // storespot writes `s` over the object's spot, so without this reload the copy's old rectangle
    // would undo the refit.
    s = namedspot(t.d);
    return 0;
  }
  SInt32 start = 0, end = 0;
  storedrange(t, s, &start, &end);
  const currentwindowscope scope(t.d.location, false);
  return fieldtext(&s, token, value, clut.table(), start, end);
}

short setmenuitem(objread& d, SInt16 token, fred* value) {
  if (token != tokenstyle) return kErrNoProperty;
  Str255 text;
  fredtostring(value, text);
  short bits = 0;
  if (const short err = gettextstyles(text, &bits)) return err;
  // Condense and extend lie above the five bits an item can hold, so they are refused instead of
  // being silently dropped.
  if (bits & (condense | extend)) return kErrNoProperty;
  // The item keeps five style bits; group is accepted and has nowhere to go.
  menuitem& item = recordsof<menuitem>(d.menu.items)[d.index];
  // Clears the old five bits and leaves the other flags alone. Bold with underline is 1 + 4 = 5,
  // stored as 5 shifted left by 3, or 0x28.
  item.flags = (item.flags & ~(kItemStyleMask << kItemStyleShift)) | ((UInt32(bits) & kItemStyleMask) << kItemStyleShift);
  checkerr(changevir(d.menu.file, d.menu.menustoreid));
  rebuilditemmenus(d);
  return 0;
}

// The width of a button's name in its font, size and face.
SInt16 namewidth(const spot& s) {
  // StringWidth measures with the current port's font, so the port is switched to the button's
  // settings and put back afterwards. Without a port or a name the width is 0.
  const GrafPtr port = CurrentPort();
  if (port == nullptr || s.name == nullptr) return 0;
  const SInt16 font = port->txFont, size = port->txSize;
  const Style face = port->txFace;
  TextFont(s.textfont);
  TextSize(s.textsize);
  TextFace(Style(textstyle(s)));
  Str255 name;
  SetPascal(name, std::string_view(*s.name, size_t(GetHandleSize(s.name))));
  const SInt16 width = StringWidth(name);
  TextFont(font);
  TextSize(size);
  TextFace(face);
  return width;
}

// A native button measured for its new font: its control built again with the font.
void refitcontrol(objread& d, const spot& before) {
  // Works on the stored spot, so storespot must have written the new font first. With automatic
  // width the right edge follows the fitted rectangle but stays at least kBestWidthMinimum from
  // the left; otherwise the button keeps its former width.
  spot& s = namedspot(d);
  HidePen();
  lowflush(&d, 1);
  docontrolup(&s, inbackground(d));
  if (s.control != nullptr) {
    const Rect best = fontfittedrect(&s);
    Rect r = s.rect;
    r.right = (s.flags & kAutoWidth) ? std::max<SInt16>(SInt16(r.left + kBestWidthMinimum), best.right)
                                     : SInt16(best.left + (before.rect.right - before.rect.left));
    // Both the old and the new rectangle are invalidated, so that a button that shrinks leaves no
    // remains behind.
    Rect both = before.rect;
    UnionRect(&both, &r, &both);
    InvalWindowRect(static_cast<WindowRef>(d.location.window), &both);
    namedspot(d).rect = r;
  }
  ShowPen();
}

// Stores the spot and shows the change where its card is shown.
void storespot(objread& d, const spot& before, spot& s, SInt16 token, bool shown, bool visible) {
  // Written first because the refitting below reads the spot from the object, not from `s`. Card
  // and background are both marked changed even if neither is shown.
  namedspot(d) = s;
  checkerr(changevir(d.location.project, d.location.cardstoreid));
  checkerr(changevir(d.location.project, d.location.backstoreid));
  if (!shown) return;
  const currentwindowscope scope(d.location, true);
  // No return may come between this and unlockscreen, or the screen would stay locked.
  lockscreen();
  const bool native = (s.flags & kNativeControl) != 0;
  if (s.spotclass == classbutton && fontchange(token) && s.type == stylerectbutton && !native &&
      (s.flags & kAutoWidth)) {
    // The right edge moves by the difference between the new and old name widths: an edge at 100
    // goes to 112 when the name grows from 60 to 72. If the edge would reach or pass the left
    // side, the button is made 4 wide.
    Rect r = s.rect;
    r.right = SInt16(r.right + namewidth(s) - namewidth(before));
    if (r.right <= r.left) r.right = SInt16(r.left + kEmptyWidth);
    mapspot(d.spotlist, d.spotindex, &r, 1);
  } else if (s.spotclass == classbutton && native &&
             (s.type == 206 || ((s.type == stylebevelbutton || s.type == styleroundrectbutton) &&
                                (s.flags & kAutoWidth) && fontchange(token)))) {
    refitcontrol(d, before);
  } else if (s.spotclass == classbutton && native && token == tokenalign) {
    lowflush(&d, 1);
  }
  if (visible) drawread(&d);
  unlockscreen();
}

short setobject(textobject& t, SInt16 token, fred* value) {
  if (t.d.kind == refitem) return setmenuitem(t.d, token, value);
  if (t.d.kind != refspot) return kErrWrongKind;
  // `before` keeps the old rectangle and font for measuring, while `s` takes the change. After an
  // error `s` is dropped and storespot does not run.
  const spot before = namedspot(t.d);
  spot s = before;
  wind open{};
  // `shown` says that a window shows the object's card and lets storespot refit it; `visible` says
  // that the spot itself is on screen and has to be drawn.
  bool shown = windowshowsobject(t.d, &open);
  bool visible = spotonscreen(t.d, &open);
  short err = 0;
  switch (s.spotclass) {
    case classbutton: err = setbutton(s, token, value); break;
    case classfield: err = setfield(t, s, token, value, &shown, &visible); break;
    case classgraphic: err = setgraphic(t, s, token, value); break;
    default: err = kErrWrongKind; break;
  }
  if (err == 0) storespot(t.d, before, s, token, shown, visible);
  return err;
}

}  // namespace

short setextinfo(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token) {
  atom* of = afterpropertyword(atoms);
  if (of->token != tkof) return setdefaults(context, atoms, source, variables, token);
  // The head is counted first: the value's evaluation may move objects in the cache.
  textobject t;
  long count = 0;
  if (const short err = readtextobject(context, of + 1, source, variables, &count, &t)) return err;
  // Only the count is kept from the first reading; the object is released before the value is
  // evaluated.
  writeobj(&t.d);
  atom* to = of + 1 + count;
  if (to->token != tkto) return kErrToExpected;
  fred value{};
  if (const short err = valuelist(context, to + 1, source, variables, &value)) return err;
  // Cleared so that no object or chunk range from the first reading carries over into the second.
  // From here on the object and the value are released on success and on error alike.
  t = textobject{};
  short err = readtextobject(context, of + 1, source, variables, &count, &t);
  if (err == 0) err = setobject(t, token, &value);
  writeobj(&t.d);
  disposfred(&value);
  return err;
}
