// Menu resources ('MENU') in their packed form.
//
// Big-endian: menu id (i16), width and height (i16 each, computed by the system), definition id
// (i16), a filler (i16), the enable flags (u32: bit 0 the menu, bit n item n), the title (length
// byte + text), then per item its text (length byte + text, not empty) and four bytes: icon
// number, command key, mark and style; a zero length byte ends the items.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"

struct MenuItemTemplate {
  std::string text;  // Mac Roman
  UInt8 icon = 0, key = 0, mark = 0, style = 0;
};

struct MenuTemplate {
  SInt16 id = 0;
  SInt16 procid = 0;
  UInt32 enableflags = 0;
  std::string title;  // Mac Roman
  std::vector<MenuItemTemplate> items;
};

// noErr, or kDamagedMenuResource when the bytes end before the title, an item or the end byte.
inline constexpr OSErr kDamagedMenuResource = -199;
OSErr ReadMenuTemplate(std::string_view bytes, MenuTemplate* out);
std::string PackMenuTemplate(const MenuTemplate& menu);
