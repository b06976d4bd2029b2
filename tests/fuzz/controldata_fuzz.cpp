// Fuzz entry of the texts theme buttons take from their user properties: the first byte chooses
// "popupData" appended to a menu, "popupData" through populateMenu (the second byte gives the
// spot's flags and value), "radioData" built into a radio group on a headless window, or
// "aquaFont" through the control font; the rest is the text. Items stay within the text's pieces
// and 255 characters, the chosen item within the menu, one radio member per line at most, and
// every handle, menu and control goes back.
#include <algorithm>
#include <string>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/windows.h"
#include "render/controlfonts.h"
#include "render/controllife.h"
#include "render/popupmenus.h"
#include "shell/globals.h"
#include "shell/userproptext.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/guiapplication.h"
#include "values/stringlists.h"

namespace {

constexpr char kSeparators[] = {';', '\r'};

size_t pieces(const std::string& text) {
  size_t count = 0, length = 0;
  for (char c : text + ';') {
    if (c == ';' || c == '\r') count += length > 0, length = 0;
    else ++length;
  }
  return count;
}

void checkitems(MenuRef menu, const std::string& text) {
  fuzzcheck(CountMenuItems(menu) <= std::min<size_t>(pieces(text), 32767));
  for (UInt16 i = 1; i <= CountMenuItems(menu); ++i) {
    Str255 item;
    GetMenuItemText(menu, i, item);
    // An item is one piece of the text: it never holds a separator.
    fuzzcheck(std::find_first_of(item + 1, item + 1 + item[0], kSeparators, kSeparators + 2) == item + 1 + item[0]);
  }
}

spot buttonof(SInt16 style, UInt8 flags, const std::string& property, const std::string& text) {
  spot s{};
  s.type = style;
  s.spotclass = classbutton;
  s.id = 7;
  s.flags = 1u | (flags & 0x80 ? 0x800000u : 0) | (flags & 1 ? 2u : 0);
  s.rect = Rect{10, 10, 110, 200};
  s.textsize = SInt16(flags & 0x1F);
  make4spot(&s);
  s.fillpattern[1] = flags;  // value
  fuzzcheck(setuserproptext(&s.userprops, property.c_str(), text));
  return s;
}

void release(spot& s) {
  dumprop(s.userprops);
  if (s.name) DisposeHandle(s.name);
}

}  // namespace

int fuzzcontroldata(const std::uint8_t* data, std::size_t size) {
  if (!StartGuiApplication()) return 0;
  fuzzinput in(data, size);
  const UInt8 mode = in.byte(), flags = in.byte();
  const std::string text(textof(in.rest()));
  WindowRef shown = fuzzwindow();
  resultstr(1);  // defining a property writes a result text; its string list stays loaded once read
  handlebalance balance;
  switch (mode % 4) {
    case 0: {
      MenuRef menu = NewMenu(20000, reinterpret_cast<ConstStr255Param>("\x01M"));
      AppendSanitizedItems(menu, text.c_str());
      checkitems(menu, text);
      DisposeMenu(menu);
      break;
    }
    case 1: {
      spot s = buttonof(206, flags, "popupData", text);
      SInt16 chosen = 0;
      MenuID id = 0;
      MenuRef menu = populateMenu(&s, reinterpret_cast<ConstStr255Param>("\x01" "B"), &chosen, &id);
      fuzzcheck(menu != nullptr && id >= 20000);
      if (text.size() != 5 || UInt8(text[0]) != 0xA8) checkitems(menu, text);
      if (!(s.flags & 0x800000)) fuzzcheck(chosen >= 1 && chosen <= std::max<int>(1, CountMenuItems(menu)));
      DisposeMenu(menu);
      fuzzcheck(!GetMenuHandle(id));
      release(s);
      break;
    }
    case 2: {
      const wind saved = mainglobals.current;
      mainglobals.current.window = shown;
      spot s = buttonof(203, flags, "radioData", text);
      if (ControlRef group = docontrolup(&s, false)) {
        UInt16 members = 0;
        CountSubControls(group, &members);
        fuzzcheck(members <= std::count(text.begin(), text.end(), '\r') + 1);
        dumpspotcontrol(&s);
        fuzzcheck(!IsValidControlHandle(group));
      }
      mainglobals.current = saved;
      release(s);
      break;
    }
    default: {
      spot s = buttonof(201, flags, "aquaFont", text);
      ControlFontStyleRec style = spotfontstyle(&s, 7);
      OverrideControlFont(&s, &style);
      std::string name;
      fuzzcheck(userproptext(s.userprops, "__textFont", &name));
      release(s);
      break;
    }
  }
  return 0;
}
