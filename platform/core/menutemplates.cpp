// Menu resources: the checked reader and the writer of the packed form.
#include "platform/core/menutemplates.h"

#include "platform/core/bigendian.h"

namespace {
// Five 16-bit fields and the 32-bit enable flags make 10 + 4 bytes, so the title's length byte is
// at offset 14.
constexpr size_t kHeader = 14;
constexpr size_t kItemTail = 4;

// The length-prefixed text at *at, moving past it; false when it runs past the end.
bool pascalat(std::string_view bytes, size_t* at, std::string* out) {
  if (*at >= bytes.size()) return false;
  // Unsigned, so that lengths of 128 to 255 don't turn negative where char is signed.
  const size_t length = UInt8(bytes[*at]);
  // A length of 3 at offset 14 needs at least 18 bytes; ending exactly there is allowed.
  if (*at + 1 + length > bytes.size()) return false;
  out->assign(bytes.substr(*at + 1, length));
  *at += 1 + length;
  return true;
}
}  // namespace

OSErr ReadMenuTemplate(std::string_view bytes, MenuTemplate* out) {
  if (bytes.size() < kHeader) return kDamagedMenuResource;
  // Filled locally, so *out keeps its old value when damage is found partway.
  MenuTemplate menu;
  menu.id = getbe16s(bytes.data());
  menu.procid = getbe16s(bytes.data() + 6);
  menu.enableflags = getbe32(bytes, 10);
  size_t at = kHeader;
  if (!pascalat(bytes, &at, &menu.title)) return kDamagedMenuResource;
  for (;;) {
    // Items that run exactly to the end of the bytes are still damage: the zero byte is required.
    if (at >= bytes.size()) return kDamagedMenuResource;
    if (bytes[at] == 0) break;
    MenuItemTemplate item;
    if (!pascalat(bytes, &at, &item.text) || at + kItemTail > bytes.size()) return kDamagedMenuResource;
    item.icon = UInt8(bytes[at]);
    item.key = UInt8(bytes[at + 1]);
    item.mark = UInt8(bytes[at + 2]);
    item.style = UInt8(bytes[at + 3]);
    at += kItemTail;
    menu.items.push_back(std::move(item));
  }
  *out = std::move(menu);
  return noErr;
}

std::string PackMenuTemplate(const MenuTemplate& menu) {
  std::string out;
  appendbe16(&out, UInt16(menu.id));
  appendbe16(&out, 0);
  appendbe16(&out, 0);
  appendbe16(&out, UInt16(menu.procid));
  appendbe16(&out, 0);
  appendbe32(&out, menu.enableflags);
  const auto pascal = [&out](const std::string& text) {
    // The length must fit one byte, so a longer text is cut to its first 255 bytes.
    const size_t length = std::min<size_t>(text.size(), 255);
    out.push_back(char(length));
    out.append(text, 0, length);
  };
  pascal(menu.title);
  for (const MenuItemTemplate& item : menu.items) {
    if (item.text.empty()) continue;  // an empty text would end the items
    pascal(item.text);
    out.push_back(char(item.icon));
    out.push_back(char(item.key));
    out.push_back(char(item.mark));
    out.push_back(char(item.style));
  }
  // Written even without items: an untitled, empty menu packs to 14 + 1 + 1 = 16 bytes.
  out.push_back(0);
  return out;
}
