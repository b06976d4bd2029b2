// Control resources ('CNTL') in their packed form.
//
// Big-endian: bounds {top, left, bottom, right: i16}, value (i16), visible (u8) and a pad byte,
// maximum (i16), minimum (i16), definition id (i16), reference constant (i32), title (length
// byte + text).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/mactypes.h"

struct ControlTemplate {
  Rect bounds{};
  SInt16 value = 0;
  bool visible = false;
  SInt16 maximum = 0;
  SInt16 minimum = 0;
  SInt16 procid = 0;
  SInt32 refcon = 0;
  std::string title;  // Mac Roman
};

// A list box's description ('ldes', 18 bytes): version, rows, columns, cell height and width
// (i16 each), vertical and horizontal scroll bars (u8 and a pad byte each), list definition id
// (i16), grow box (u8 and a pad byte).
struct ListDescription {
  SInt16 rows = 0, columns = 0, cellheight = 0, cellwidth = 0;
  bool vertical = false, horizontal = false, grow = false;
  SInt16 definition = 0;
};

// noErr, or kDamagedControlResource when the bytes end before the title's last byte (a list
// description: before its 18 bytes, or with a negative count or size).
inline constexpr OSErr kDamagedControlResource = -199;
OSErr ReadControlTemplate(std::string_view bytes, ControlTemplate* out);
std::string PackControlTemplate(const ControlTemplate& control);
OSErr ReadListDescription(std::string_view bytes, ListDescription* out);
std::string PackListDescription(const ListDescription& list);
