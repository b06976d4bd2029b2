// Popup menu contents of theme buttons and the field splitter that keeps empty fields.
#include "render/popupmenus.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "shell/userproptext.h"
#include "store/objectrecords.h"
#include "render/controlsettings.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Builds the menu of a popup button and finds the item to show as chosen. populateMenu takes a
// free menu ID, fills the menu from the spot's popupData, either with the names of resources or
// with a list of items, and then matches the item to the name or the name to the item. List items
// go through AppendMenu, so characters it would interpret are swapped for placeholder bytes first
// and put back afterwards. myStrTok stands apart and keeps its place in static variables between
// calls.
constexpr MenuID kFirstControlMenu = 20000;
constexpr MenuID kLastMenuID = 32767;
constexpr long kMostItems = 32767;
constexpr UInt8 kRegisteredSign = 0xA8;
constexpr UInt8 kSmallIconSign = 0xA0;
constexpr UInt32 kSharedHiliteOff = 0x800000;
// The placeholder bytes of the metacharacters '/', '^', '<', '!' and '(' while an item is appended.
constexpr std::array<char, 6> kEscaped{'\0', '/', '^', '<', '!', '('};

bool leadbyte(UInt8 c) {
  return (c >= 0x81 && c <= 0x84) || (c >= 0x88 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEA) || (c >= 0xED && c <= 0xEE) ||
         (c >= 0xFA && c <= 0xFB);
}

// Marks the metacharacters that must show as typed; true when any was marked.
bool escape(Str255 item) {
  const int n = item[0];
  bool used = false;
  // One byte replaces one byte, so the length and later positions hold; the numbers must match the
  // indexes of kEscaped.
  auto mark = [&](int p, UInt8 placeholder) {
    item[p] = placeholder;
    used = true;
  };
  for (int p = 1; p <= n; ++p) {
    const UInt8 c = item[p];
    const UInt8 next = p < n ? item[p + 1] : 0;
    switch (c) {
      case '/':
        mark(p, 1);
        break;
      case '^':
        // Keeps its special meaning only as the first or next-to-last byte, before a byte above 47
        // other than '<' and ';': "^5" is left alone, "x^2y" is marked.
        if ((p != 1 && p != n - 1) || p == n || next == '<' || next == ';' || next <= 47) mark(p, 2);
        break;
      case '<':
        if (p == n || std::string_view("BOISU").find(char(next)) == std::string_view::npos) mark(p, 3);
        break;
      case '!':
        // The '!' ending "Stop!" is marked; a leading one, or one before a single last character,
        // is left to the menu manager.
        if (p != 1 && p != n - 1) mark(p, 4);
        break;
      case '(':
        if (p != 1) mark(p, 5);
        break;
      default:
        break;
    }
  }
  return used;
}

// AppendMenu has already acted on the characters left unmarked, and SetMenuItemText takes its text
// literally, so the real characters can now return.
void unescape(MenuRef menu, MenuItemIndex index) {
  Str255 text;
  GetMenuItemText(menu, index, text);
  for (int p = 1; p <= text[0]; ++p)
    if (text[p] >= 1 && text[p] <= 5) text[p] = UInt8(kEscaped[text[p]]);
  SetMenuItemText(menu, index, text);
}

// A lone metacharacter leaves the menu manager nothing to show: it shows as typed (a lone '('
// still disables its item, as every leading one does).
void showlone(MenuRef menu, MenuItemIndex index, ConstStr255Param item) {
  // Of the five metacharacters only '!' and '(' arrive here alone, since escape marks the others
  // when they are the whole item.
  Str255 shown;
  GetMenuItemText(menu, index, shown);
  if (shown[0] == 0) SetMenuItemText(menu, index, item);
}

void appenditem(MenuRef menu, std::string_view piece) {
  Str255 item;
  SetPascal(item, piece);
  const bool escaped = escape(item);
  SInt16 icon = 0;
  const bool small = SmallIcon(item, &icon);
  // A piece left empty by its sign still makes an item.
  if (item[0] == 0) SetPascal(item, " ");
  AppendMenu(menu, item);
  // The piece holds no ';' or return, so one item was added and the count is its index.
  const MenuItemIndex index = CountMenuItems(menu);
  if (small) {
    SetItemCmd(menu, index, 0x1E);
    SetItemIcon(menu, index, icon);
  }
  if (escaped) unescape(menu, index);
  else if (item[0] == 1) showlone(menu, index, item);
}

// One item per named resource of the type, taken literally.
void appendresources(MenuRef menu, ResType type) {
  const short count = CountResources(type);
  for (short i = 1; i <= count && CountMenuItems(menu) < kMostItems; ++i) {
    Handle resource = GetIndResource(type, i);
    if (!resource) continue;
    short id = 0;
    ResType found = 0;
    Str255 name;
    name[0] = 0;
    GetResInfo(resource, &id, &found, name);
    if (name[0] == 0 || name[1] == '.' || name[1] == '%') continue;
    // The blank only creates the item; the name is set afterwards because AppendMenu would
    // interpret metacharacters in it.
    AppendMenu(menu, reinterpret_cast<ConstStr255Param>("\x01 "));
    SetMenuItemText(menu, CountMenuItems(menu), name);
  }
}

}  // namespace

MenuID freecontrolmenuid() {
  // The counter is a long so that the step past 32767 ends the loop. The ID is looked up, not
  // reserved: it counts as taken once GetMenuHandle finds a menu under it.
  for (long id = kFirstControlMenu; id <= kLastMenuID; ++id)
    if (!GetMenuHandle(MenuID(id))) return MenuID(id);
  return 0;
}

void AppendSanitizedItems(MenuRef menu, const char* text) {
  if (!IsValidMenu(menu) || !text) return;
  std::string_view rest(text);
  while (!rest.empty() && CountMenuItems(menu) < kMostItems) {
    const size_t end = rest.find_first_of(";\r");
    const std::string_view piece = rest.substr(0, end);
    // Empty pieces are dropped, so "A;;B" gives two items.
    if (!piece.empty()) appenditem(menu, piece);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

bool SmallIcon(Str255 item, SInt16* number) {
  *number = 0;
  const int n = item[0];
  for (int p = 1; p <= n; ++p) {
    // After a lead byte the same value is the second half of a two-byte character, not a sign.
    if (item[p] != kSmallIconSign || (p > 1 && leadbyte(item[p - 1]))) continue;
    if (p == n) return false;  // no digit after the sign
    *number = SInt16(item[p + 1] - '0');
    // "Save", the sign and '5' leave "Save" with number 5. With '0' the text is cut as well, but
    // the result is false.
    item[0] = UInt8(p - 1);
    return *number > 0;
  }
  return false;
}

char* myStrTok(char* text, const char* delimiters) {
  static char* position = nullptr;
  static char* end = nullptr;
  // The text is cut up in place and must outlive the calls that continue it with null; starting
  // another text drops the first. With ",", "a,,b" gives "a", "" and "b".
  if (text) position = text, end = text + std::strlen(text);
  if (!position || !delimiters || position > end) return nullptr;
  char* field = position;
  char* stop = std::strpbrk(position, delimiters);
  if (!stop) {
    // One past the end means finished. A text ending in a delimiter leaves position at the end
    // itself, which yields one more, empty field.
    position = end + 1;
    return field;
  }
  *stop = '\0';
  position = stop + 1;
  return field;
}

MenuRef populateMenu(spot* s, ConstStr255Param name, SInt16* chosen, MenuID* menuid) {
  *chosen = 1;
  *menuid = freecontrolmenuid();
  if (*menuid == 0) return nullptr;
  MenuRef menu = NewMenu(*menuid, name);
  if (!menu) {
    *menuid = 0;
    return nullptr;
  }
  std::string data;
  if (userproptext(s->userprops, "popupData", &data) && !data.empty()) {
    // Five bytes starting with the sign name a resource type in the other four; anything else is a
    // list of items.
    if (data.size() == 5 && UInt8(data[0]) == kRegisteredSign)
      appendresources(menu, getbe32(data.data() + 1));
    else
      AppendSanitizedItems(menu, data.c_str());
  }
  const UInt16 items = CountMenuItems(menu);
  if (!(s->flags & kSharedHiliteOff)) {
    // The first item equal to the name wins, ignoring case and accents; without a match the choice
    // stays 1.
    if (name && name[0] > 0)
      for (UInt16 i = 1; i <= items; ++i) {
        Str255 item;
        GetMenuItemText(menu, i, item);
        if (EqualString(item, name, false, false)) {
          *chosen = SInt16(i);
          break;
        }
      }
  } else {
    *chosen = getcontrolvalue(s);
    if (*chosen >= 1 && *chosen <= items) {
      Str255 item;
      GetMenuItemText(menu, UInt16(*chosen), item);
      // Here the control value decides and the spot's name is replaced by the item's text, ending
      // up null when that is empty or cannot be copied.
      if (s->name) DisposeHandle(s->name);
      s->name = nullptr;
      if (item[0] > 0 && PtrToHand(item + 1, &s->name, item[0]) != noErr) s->name = nullptr;
    }
  }
  if (s->type == 206) InsertMenu(menu, hierMenu);
  return menu;
}

// Blocks are never purged here, so the copy needs no flag to keep it.
OSErr DetachSuiteMembers(ResType, Handle* member, void*) {
  if (!*member) return noErr;
  // HandToHand replaces the handle it is given, so copy starts as the original. The original is
  // not disposed of, and a failed copy leaves the member null.
  Handle copy = *member;
  *member = HandToHand(&copy) == noErr ? copy : nullptr;
  return noErr;
}
