// The window properties: the stored ones (theme background, transparency, lockRecent) travel with
// the window object; the others (tool, edit-background flag, hilite colour, screen lock) belong
// to the open window's entry and go when it closes.
#include "properties/windowproperties.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "commands/statementparts.h"
#include "dialogs/screenroom.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/objectproperty.h"
#include "properties/pictureinfoset.h"
#include "properties/sethead.h"
#include "properties/spotproperties.h"
#include "properties/tooltable.h"
#include "properties/windowentries.h"
#include "render/controlparking.h"
#include "render/redraw.h"
#include "script/atom.h"
#include "script/controlcodes.h"
#include "script/evaluator.h"
#include "script/keywords.h"
#include "script/messagesend.h"
#include "script/tokens.h"
#include "shell/cardchangeroutes.h"
#include "shell/globals.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredbuilders.h"
#include "values/runtimetexts.h"

namespace {

constexpr short kErrBadObject = 2, kErrOfExpected = 5, kErrToExpected = 7, kErrNoThe = 55,
                kErrNotOpen = 61, kErrUnknownWord = 209;
namespace wtoken {
inline constexpr SInt16 opacity = 4029, editbackground = 4105, hilitecolor = 4137, lockrecent = 4172,
                        lockscreen = 4173, maximumrect = 4176, themebg = 4281, tool = 4287;
}
constexpr SInt16 kBackdropWord = 4043;
constexpr UInt32 kLockRecentBit = 0x20000;
constexpr SInt16 kFirstPaintTool = 300, kLastPaintTool = 314, kGraphicTool = 200;
constexpr SInt16 kHiliteColourLimit = 256;

// The standard window backgrounds by code, with the words that name them.
struct themeword {
  SInt16 token;
  const char* word;
};
constexpr auto kThemeWords = std::to_array<themeword>({
    {4081, "default"}, {4090, "documentWindow"}, {4086, "dialogWindow"}, {4003, "alertWindow"},
    {4304, "utilityWindow"}, {4120, "finderWindow"}, {4160, "listBackground"}, {4161, "listSortColumn"},
    {4182, "modelessDialogWindow"},
});

windowobject* objectof(const wind& entry) {
  return entry.windowrecord != nullptr && *entry.windowrecord != nullptr ? recordsof<windowobject>(entry.windowrecord)
                                                                         : nullptr;
}



// The value of the property for a window's entry; objectform: the window was named.
short windowvalue(SInt16 token, const wind& entry, bool objectform, fred* value) {
  if (token == wtoken::lockrecent && !objectform) return booltonewfred(mainglobals.lockrecent != 0, value);
  const windowobject* object = objectof(entry);
  if (token == wtoken::themebg || token == wtoken::opacity || token == wtoken::lockrecent) {
    if (object == nullptr) return kErrNotOpen;
    if (token == wtoken::themebg) return themevalue(object->theme, value);
    if (token == wtoken::opacity) return longtonewfred(100 - object->word22, value);
    return booltonewfred((object->flags & kLockRecentBit) != 0, value);
  }
  if (entry.window == nullptr || !IsValidWindowPtr(entry.window)) return kErrNotOpen;
  switch (token) {
    case wtoken::lockscreen: return booltonewfred(screenlocked(entry.window), value);
    case wtoken::editbackground: return booltonewfred(entry.editingbackground != 0, value);
    case wtoken::hilitecolor: return longtonewfred(entry.hilitecolor, value);
    case wtoken::maximumrect: {
      Rect r{};
      GetMaxRect(entry.window, &r);
      return rectonewfred(&r, value);
    }
    case wtoken::tool: {
      Str255 name;
      lowtooltotext(entry.tool, name);
      return stringtonewfred(name, value);
    }
    default: return kErrBadObject;
  }
}

// A number n is a brush stored as n * 256 (16 bits keep brushes -128 to 127); else the first word
// of the text names a standard background.
short themeafter(hier* context, atom* at, const char* source, Handle variables, SInt16* code) {
  fred value{};
  if (const short err = setvalueafter(context, at, source, variables, &value)) return err;
  short err = 0;
  SInt32 n = 0;
  if (fredtolong(&value, &n) == 0) {
    *code = SInt16(UInt16(n << 8));
  } else {
    Str255 text;
    fredtotext(&value, text);
    unsigned length = 0;
    while (length < text[0] && text[1 + length] != ' ') ++length;
    const SInt16 token = stringtotoken(text + 1, length);
    const auto found =
        std::find_if(kThemeWords.begin(), kThemeWords.end(), [token](const themeword& w) { return w.token == token; });
    if (found == kThemeWords.end()) err = kErrUnknownWord;
    else *code = SInt16(found - kThemeWords.begin());
  }
  disposfred(&value);
  return err;
}

// set the opacity of the backDrop to n: its transparency, and its alpha when it is up.
short backdropopacity(hier* context, atom* at, const char* source, Handle variables) {
  SInt32 n = 0;
  if (const short err = setlongafter(context, at, source, variables, &n)) return err;
  n = std::clamp<SInt32>(n, 0, 100);
  mainglobals.backdroptransparency = SInt16(100 - n);
  if (mainglobals.backdrop != nullptr && IsValidWindowPtr(mainglobals.backdrop))
    SetWindowAlpha(mainglobals.backdrop, float(n) / 100.0f);
  return 0;
}

void redrawwhole(wind& entry) {
  GrafPtr saved = CurrentPort();
  SetPort(GetWindowPort(entry.window));
  drawedit(&entry, nullptr);
  SetPort(saved);
}

short setlockscreen(wind& entry, bool on) {
  GrafPtr saved = CurrentPort();
  SetPort(GetWindowPort(entry.window));
  if (on) {
    HidePen();
    SetPort(saved);
    return 0;
  }
  const bool locked = screenlocked(entry.window);
  while (screenlocked(entry.window)) ShowPen();
  SetPort(saved);
  if (locked) redrawwhole(entry);
  return 0;
}

// The editors the new tool does not own are closed; the open field always is.
short putdowneditorsfor(SInt16 tool, bool all) {
  const bool paint = !all && tool >= kFirstPaintTool && tool <= kLastPaintTool;
  if (!paint && cardchangehooks.putdownbmap) {
    Boolean wasopen = false;
    if (const short err = cardchangehooks.putdownbmap(&wasopen)) return err;
  }
  if ((all || tool != kGraphicTool) && cardchangehooks.putdowngraph) {
    Boolean wasopen = false;
    cardchangehooks.putdowngraph(&wasopen);
  }
  return cardchangehooks.putdownfield ? cardchangehooks.putdownfield() : 0;
}

// The last steps of editBackground and tool: the entry written back, selections cleared when
// leaving browse, the window redrawn and the editors put down.
short aftertoolchange(wind& entry, SInt16 oldtool, bool toolchange) {
  GrafPtr saved = CurrentPort();
  SetPort(GetWindowPort(entry.window));
  storeentry(entry);
  if (toolchange && oldtool == toolbrowse && cardchangehooks.hilitespot) {
    cardchangehooks.hilitespot(entry.cardspots, 1);
    cardchangehooks.hilitespot(entry.backspots, 1);
  }
  drawedit(&entry, nullptr);
  SetPort(saved);
  return putdowneditorsfor(entry.tool, !toolchange);
}

short seteditbackground(hier* context, atom* at, const char* source, Handle variables, wind& entry) {
  SInt16 on = 0;
  if (const short err = setboolafter(context, at, source, variables, &on)) return err;
  entry.editingbackground = on != 0 ? 1 : 0;
  SquashControls(&entry);
  UnsquashDefaults(&entry, 0);
  Str255 message;
  const int length = std::snprintf(reinterpret_cast<char*>(message + 1), 254, "editBackgroundChange %s",
                                   on != 0 ? "true" : "false");
  message[0] = UInt8(length);
  if (const short err = cardsend(message, kLockIgnored, entry.window); err > 0) return err;
  return aftertoolchange(entry, entry.tool, false);
}

short settool(atom* at, wind& entry) {
  SInt16 tool = 0;
  long used = 0;
  if (const short err = textotool(at, &used, &tool)) return err;
  if (!statementends(at[used].token)) return kErrWordsLeft;
  return changetool(entry, tool);
}

// The properties of the open window only, with the value at `at`.
short setopenwindow(hier* context, atom* at, const char* source, Handle variables, SInt16 token, WindowRef window) {
  wind entry{};
  if (window == nullptr || !IsValidWindowPtr(window) || !liveentry(window, &entry)) return kErrNotOpen;
  switch (token) {
    case wtoken::hilitecolor: {
      SInt32 n = 0;
      if (const short err = setlongafter(context, at, source, variables, &n)) return err;
      entry.hilitecolor = SInt16(std::clamp<SInt32>(n, 0, kHiliteColourLimit));
      storeentry(entry);
      return 0;
    }
    case wtoken::lockscreen: {
      SInt16 on = 0;
      if (const short err = setboolafter(context, at, source, variables, &on)) return err;
      return setlockscreen(entry, on != 0);
    }
    case wtoken::editbackground: return seteditbackground(context, at, source, variables, entry);
    case wtoken::tool: return settool(at, entry);
    default: return kErrBadObject;
  }
}

// themeBG and opacity of a window object, and its lockRecent flag, with the object resolved again.
short setstored(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token, long used) {
  SInt32 n = 0;
  SInt16 code = 0;
  short err = 0;
  if (token == wtoken::themebg) err = themeafter(context, atoms + used, source, variables, &code);
  else if (token == wtoken::opacity) err = setlongafter(context, atoms + used, source, variables, &n);
  else err = setboolafter(context, atoms + used, source, variables, &code);
  if (err != 0) return err;
  objread d{};
  if ((err = dofront(context, atoms, source, variables, &used, &d, 1)) != 0) return err;
  if (d.kind != refwindow) {
    writeobj(&d);
    return kErrBadObject;
  }
  windowobject* object = recordsof<windowobject>(d.location.windowrecord);
  wind entry{};
  const bool open = liveentry(d.location.window, &entry);
  if (token == wtoken::lockrecent) {
    err = windflags(&d, token, code != 0 ? 1 : 0);
  } else if (token == wtoken::themebg) {
    object->theme = code;
    if (open) redrawwhole(entry);
  } else {
    n = std::clamp<SInt32>(n, 0, 100);
    object->word22 = SInt16(100 - n);  // the transparency
    if (open) SetWindowAlpha(entry.window, float(n) / 100.0f);
  }
  if (err == 0) checkerr(changevir(d.location.project, d.location.windowstoreid));
  writeobj(&d);
  return err;
}

// The form without `of`: the current window, and lockRecent the engine-wide default.
short setshortform(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token) {
  atom* to = afterpropertyword(atoms);
  if (to->token != tkto) return kErrToExpected;
  if (token == wtoken::lockrecent) {
    SInt16 on = 0;
    if (const short err = setboolafter(context, to + 1, source, variables, &on)) return err;
    mainglobals.lockrecent = on != 0 ? 1 : 0;
    return 0;
  }
  wind& current = mainglobals.current;
  if (current.window == nullptr) return kErrNotOpen;
  if (token != wtoken::themebg) return setopenwindow(context, to + 1, source, variables, token, current.window);
  SInt16 code = 0;
  if (const short err = themeafter(context, to + 1, source, variables, &code)) return err;
  if (current.window == nullptr || objectof(current) == nullptr) return kErrNotOpen;
  objectof(current)->theme = code;
  checkerr(changevir(current.project, current.windowstoreid));
  redrawwhole(current);
  return 0;
}

}  // namespace

short changetool(wind& entry, SInt16 tool) {
  Str255 oldname, newname, message;
  lowtooltotext(entry.tool, oldname);
  lowtooltotext(tool, newname);
  const int length = std::snprintf(reinterpret_cast<char*>(message + 1), 254, "toolChange \"%.*s\", \"%.*s\"",
                                   int(oldname[0]), reinterpret_cast<const char*>(oldname + 1), int(newname[0]),
                                   reinterpret_cast<const char*>(newname + 1));
  message[0] = UInt8(std::min(length, 254));
  const short sent = cardsend(message, kLockOrdinary, entry.window);
  if (sent == kExitToTop) return 0;
  if (sent > 0) return sent;
  // The handler may have changed the entry: the tool goes into the entry as it is now. Choosing
  // browse leaves a restricted window restricted: a script may not lift its own restriction.
  if (!liveentry(entry.window, &entry)) return 0;  // the handler closed the window
  const SInt16 oldtool = entry.tool;
  entry.tool = tool;
  return aftertoolchange(entry, oldtool, true);
}

short themevalue(SInt16 code, fred* value) {
  if ((UInt16(code) >> 8) != 0) return longtonewfred(code >> 8, value);
  const char* word = code < SInt16(kThemeWords.size()) ? kThemeWords[size_t(code)].word : "unknown";
  return charstonewfred(word, long(std::char_traits<char>::length(word)), value);
}

bool screenlocked(WindowRef window) { return GetWindowPort(window)->pnVis < 0; }

short propwind(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  const bool the = atoms[0].token == tkthe;
  const SInt16 token = the ? atoms[1].token : atoms[0].token;
  objread d{};
  long count = 0;
  const bool named = afterpropertyword(atoms)->token == tkof &&
                     propertyobject(context, atoms, source, variables, &count, &d) == 0;
  if (!named) {
    if (!the) return kErrNoThe;
    *used = 2;
    return windowvalue(token, mainglobals.current, false, value);
  }
  *used = count;
  if (d.kind == refspot && token == wtoken::opacity) {
    writeobj(&d);
    return propspot(context, atoms, source, variables, used, value);
  }
  if (d.kind != refwindow) {
    writeobj(&d);
    return kErrBadObject;
  }
  wind entry = d.location;
  if (entry.window != nullptr) liveentry(entry.window, &entry);
  const short err = windowvalue(token, entry, true, value);
  writeobj(&d);
  return err;
}

short setwind(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token) {
  atom* of = afterpropertyword(atoms);
  if (token == wtoken::opacity) {
    if (of->token != tkof) return kErrOfExpected;
    atom* word = of[1].token == tkthe ? of + 2 : of + 1;
    if (word->token == kBackdropWord) {
      if (word[1].token != tkto) return kErrToExpected;
      return backdropopacity(context, word + 2, source, variables);
    }
  }
  objread d{};
  long used = 0;
  if (dofront(context, atoms, source, variables, &used, &d, 1) != 0) {
    return setshortform(context, atoms, source, variables, token);
  }
  const SInt16 kind = d.kind;
  const WindowRef window = d.location.window;
  writeobj(&d);
  // The opacity of a picture object belongs to its picture info.
  if (kind == refspot) return spotgrcproc(context, atoms, source, variables, token);
  if (kind != refwindow) return kErrBadObject;
  if (token == wtoken::lockrecent || token == wtoken::themebg || token == wtoken::opacity)
    return setstored(context, atoms, source, variables, token, used);
  return setopenwindow(context, atoms + used, source, variables, token, window);
}
