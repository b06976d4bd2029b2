// The listings of menu items, menus, cards, backgrounds, windows and projects; buttons, fields and
// graphics list through their own writers.
#include "properties/objectlistings.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "platform/gui/controls.h"
#include "platform/gui/windows.h"
#include "properties/listinglines.h"
#include "properties/menukeys.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/spotlistings.h"
#include "properties/windowflagbits.h"
#include "properties/windowproperties.h"
#include "properties/windowrestriction.h"
#include "script/tokens.h"
#include "shell/windowlist.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "store/reftexts.h"
#include "values/fred.h"
#include "values/objectutilities.h"
#include "values/runtimetexts.h"
#include "values/strings.h"

namespace {

// Builds the text listing of one object's properties, one line per property. proprops resolves the
// phrase into a descriptor, listingof picks a writer by the descriptor's kind, and the writer
// reads the stored record, appends its lines in a fixed order and hands the text to
// listingtonewfred. The writers only borrow the descriptor: proprops releases it once they return,
// so none of them may do so. A window's listing mixes its stored record with the state of the open
// window, which is used only after liveentry has confirmed it.
constexpr short kErrNoProperty = 43, kErrNoMemory = 37, kErrRestricted = 177;
constexpr SInt16 kFirstBarLineKind = 5;
// Two bits of the window flags read as one value: both set is "invisible", 0x20 alone "none", 0x10
// alone "left", neither "top".
constexpr UInt32 kTitleNone = 0x20, kTitleLeft = 0x10;

// Indexed by the window's stored style, so the order is fixed by stored data: style 3 is "dialog".
// There are twelve words, so a style of 12 or more, or a negative one, lists as "unknown".
constexpr auto kWindowStyleWords = std::to_array<std::string_view>({"standard", "scrolling", "roundRect", "dialog",
                                                                    "plain", "shadow", "palette", "movable",
                                                                    "customWindow", "customPalette", "customDialog",
                                                                    "metal"});

// A null handle leaves the zeroed buffer, whose length byte 0 gives an empty text. The text passes
// through a Str255, so it holds at most 255 characters.
std::string handletext(Handle h) {
  Str255 text{};
  if (h != nullptr) handtostring(h, text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Consumes the value: the bytes are copied into the string before the value is disposed, so the
// caller must not use or dispose it again.
std::string fredtext(fred* value) {
  std::string text(fredaddr(value), size_t(getfredsize(value)));
  disposfred(value);
  return text;
}

// The listing without the return after its last line.
std::string& lastline(std::string& text) {
  // pop_back on an empty string is undefined, hence the test. Exactly one character goes, so call
  // this once, after the last append.
  if (!text.empty()) text.pop_back();
  return text;
}

short itemlisting(const objread& d, fred* value) {
  const menuitem& item = recordsof<menuitem>(d.menu.items)[d.index];
  const char key = char(item.commandkey);
  Str255 styles{};
  // The text styles are the five bits from bit 3 up: flags 0x18 shift down to 3, and the mask
  // drops the modifier bits above.
  stylelist(short((item.flags >> 3) & 0x1F), styles);
  std::string text = boolline("checkMark", (item.flags & 0x4) != 0);
  // A key of 0 means no command key and lists as an empty value, not as a zero character.
  text += listingline("commandChar", std::string_view(&key, key != 0 ? 1 : 0));
  text += listingline("commandModifiers", modifiernames(item.flags));
  text += boolline("disabled", (item.flags & 0x1) != 0);
  text += boolline("divideLine", (item.flags & 0x2) != 0);
  text += numberline("id", SInt32(item.word2));
  text += listingline("name", handletext(item.text));
  // The descriptor counts items from 0 and scripts count from 1, so index 0 lists as number 1.
  text += numberline("number", d.index + 1);
  text += listingline("textStyle", std::string_view(reinterpret_cast<const char*>(styles + 1), styles[0]));
  return listingtonewfred(text, value);
}

short menulisting(const objread& d, fred* value) {
  const menu& m = *recordsof<menu>(d.menu.menu);
  std::string text = boolline("disabled", (m.flags & 0x1) != 0);
  text += numberline("id", d.menu.menuid);
  text += listingline("name", handletext(m.name));
  text += numberline("number", d.menu.menunumber);
  // Installed (descriptor flag 1) in a line of the bar, the help menu or the dock menu.
  text += boolline("visible", d.flag == 1 && d.menu.kind >= kFirstBarLineKind);
  return listingtonewfred(lastline(text), value);
}

// The card's lines, then "owner," and the long reference of its background, as `the owner of` it.
short cardlisting(const objread& d, fred* value) {
  const card& c = *recordsof<card>(d.location.cardrecord);
  std::string text = boolline("cantDelete", (c.flags & 0x1) != 0);
  text += numberline("clut", SInt32(c.word16));
  text += numberline("id", SInt32(d.location.cardid));
  text += listingline("name", handletext(c.name));
  text += numberline("number", d.location.cardnumber);
  // Starts empty and is filled by buildbackid, so its size is read only after that call. The
  // append copies the bytes, which lets the handle go at once.
  Handle owner = NewHandle(0);
  if (owner == nullptr) return kErrNoMemory;
  buildbackid(&d, tklong, owner);
  text += "owner,";
  text.append(*owner, size_t(GetHandleSize(owner)));
  DisposeHandle(owner);
  return listingtonewfred(text, value);
}

short backgroundlisting(const objread& d, fred* value) {
  SInt32 number = 0;
  // The number is looked up from the background's store id before any line is built, so an error
  // there leaves the value untouched.
  if (const short err = backidtobacknum(d.location.project, d.location.windowrecord, d.location.backstoreid, &number))
    return err;
  const back& b = *recordsof<back>(d.location.backrecord);
  std::string text = boolline("autoResize", (b.flags & 0x2) != 0);
  text += pairline("backSize", b.cardwidth, b.cardheight);
  text += boolline("cantDelete", (b.flags & 0x1) != 0);
  text += numberline("clut", SInt32(b.word16));
  text += numberline("height", b.cardheight);
  text += numberline("id", SInt32(d.location.backid));
  text += boolline("autoBackSize", (b.flags & backflagcardfollowswindow) != 0);
  text += listingline("name", handletext(b.name));
  text += numberline("number", number);
  text += numberline("width", b.cardwidth);
  return listingtonewfred(text, value);
}

// The window's open entry with its live window, or false when the window is not open.
bool liveentry(const objread& d, wind* open) {
  // The order of the tests matters: haswind fills *open, and only then may its window be read.
  // IsValidWindowPtr comes last and rejects an entry whose window is gone.
  return d.location.project != nullptr && haswind(d.location.project, d.location.windownumber, open) != 0 &&
         open->window != nullptr && IsValidWindowPtr(open->window);
}

short windowlisting(const objread& d, fred* value) {
  const windowobject& w = *recordsof<windowobject>(d.location.windowrecord);
  // haswind may fill this even when the window then proves unusable, so each later use of it is
  // guarded by `live` and not by its contents.
  wind open{};
  const bool live = liveentry(d, &open);
  const WindowRef window = live ? open.window : nullptr;
  const Rect& r = w.rect;
  // A flag as its property reads it (some read the inverse of their bit).
  auto flag = [&w](std::string_view word, SInt16 token) {
    // The token must be one that windowflagof knows, because the result is used without a test.
    const windowflag* f = windowflagof(token);
    // For an inverse flag a set bit lists as false: set (true) compared with inverse (true) is not
    // different. For a plain flag, set against false gives true.
    return boolline(word, ((w.flags & f->bit) != 0) != f->inverse);
  };
  namespace t = windowflagtoken;
  std::string text = flag("autoCenter", t::autocenter);
  text += pairline("botRight", r.right, r.bottom);
  text += numberline("bottom", r.bottom);
  text += flag("closeBox", t::closebox);
  text += flag("collapseBox", t::collapsible);
  // `live` is tested first here and in the lines like it, because `window` is null for a closed
  // window and the window calls must not be reached.
  text += boolline("collapsed", live && IsWindowCollapsed(window));
  text += flag("doLimitWindow", t::dolimitwindow);
  text += flag("dontIdleControls", t::dontidlecontrols);
  text += flag("draggable", t::draggable);
  text += boolline("editBackground", live && open.editingbackground != 0);
  text += numberline("height", r.bottom - r.top);
  text += numberline("hiliteColor", live ? open.hilitecolor : 0);
  text += numberline("id", SInt32(d.location.windowid));
  text += flag("inWindowMenu", t::inwindowmenu);
  text += numberline("left", r.left);
  text += flag("liveResize", t::liveresize);
  text += flag("localOpacity", t::localopacity);
  // The centre of the rectangle, rounded down: left 10 and right 111 give 121 >> 1 = 60.
  text += pairline("location", (r.left + r.right) >> 1, (r.top + r.bottom) >> 1);
  text += flag("lockRecent", t::lockrecent);
  text += boolline("lockScreen", live && screenlocked(window));
  text += boolline("modified", live && IsWindowModified(window));
  text += listingline("name", handletext(w.name));
  text += numberline("number", d.location.windownumber);
  // Stored as the distance from full opacity: 0 in word22 lists as 100, 30 as 70.
  text += numberline("opacity", UInt16(100 - w.word22));
  text += listingline("rect", recttext(r));
  text += flag("resizable", t::resizable);
  text += numberline("right", r.right);
  // A closed window or a missing scroll bar lists as 0.
  const auto scroll = [live](ControlRef bar) { return live && bar != nullptr ? SInt16(GetControl32BitValue(bar)) : 0; };
  text += pairline("scroll", scroll(open.hscroll), scroll(open.vscroll));
  text += flag("shadow", t::shadow);
  text += flag("showInvisibles", t::showinvisibles);
  // The sign is tested before the conversion to size_t, and the bound before the table is read.
  text += listingline("style", w.style >= 0 && size_t(w.style) < kWindowStyleWords.size() ? kWindowStyleWords[size_t(w.style)]
                                                                                           : "unknown");
  fred theme{};
  if (themevalue(w.theme, &theme) != 0) return kErrNoMemory;
  // fredtext also disposes the theme value, so nothing is left to release here.
  text += listingline("themeBackground", fredtext(&theme));
  const UInt32 title = w.flags & (kTitleNone | kTitleLeft);
  text += listingline("titleBar", title == (kTitleNone | kTitleLeft) ? "invisible"
                                  : title == kTitleNone              ? "none"
                                  : title == kTitleLeft              ? "left"
                                                                     : "top");
  Str255 tool{};
  // An open window answers with its entry's current tool, a closed one with the tool in the
  // descriptor's location.
  lowtooltotext(live ? open.tool : d.location.tool, tool);
  text += listingline("tool", std::string_view(reinterpret_cast<const char*>(tool + 1), tool[0]));
  text += numberline("top", r.top);
  text += pairline("topLeft", r.left, r.top);
  text += boolline("visible", live && IsWindowVisible(window));
  text += numberline("width", r.right - r.left);
  text += pairline("windowSize", r.right - r.left, r.bottom - r.top);
  text += flag("zoomBox", t::zoombox);
  return listingtonewfred(lastline(text), value);
}

short projectlisting(const objread& d, fred* value) {
  // Dereferenced without a test below: listingof calls this only when the project is not null.
  file* f = d.location.project;
  std::string text = boolline("cantModify", islocked(f) != 0);
  text += boolline("dontIndexFields", (f->header.projectflags & 0x2) != 0);
  text += boolline("dontIndexScripts", (f->header.projectflags & 0x4) != 0);
  text += numberline("freeSize", SInt32(f->header.freebytes));
  text += listingline("name", handletext(f->fs.path));
  text += numberline("size", SInt32(f->header.storelength));
  return listingtonewfred(lastline(text), value);
}

short listingof(const objread& d, fred* value) {
  switch (d.kind) {
    case refitem: return itemlisting(d, value);
    case refmenu: return menulisting(d, value);
    case refspot: {
      // A damaged record's class outside the three has no listing (GetSpotProps leaves it be).
      const SInt16 spotclass = namedspot(d).spotclass;
      // The range test relies on the three spot classes being consecutive, from classgraphic to
      // classfield.
      return spotclass >= classgraphic && spotclass <= classfield ? GetSpotProps(&d, value) : kErrNoProperty;
    }
    case refcard: return cardlisting(d, value);
    case refbackground: return backgroundlisting(d, value);
    // The restriction is tested before the window's record is read, so a restricted window gives
    // 177 and no partial listing.
    case refwindow: return windowrestricted() != 0 ? kErrRestricted : windowlisting(d, value);
    case refproject: return d.location.project != nullptr ? projectlisting(d, value) : kErrNoProperty;
    default: return kErrNoProperty;
  }
}

}  // namespace

short proprops(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  objread d{};
  // `used` is set here, before the listing is tried, so it covers the phrase even when the listing
  // then fails.
  if (const short err = propertyobject(context, atoms, source, variables, used, &d)) return err;
  const short err = listingof(d, value);
  // Released on every path: a descriptor of a kind without a listing may still hold its window.
  writeobj(&d);
  return err;
}
