// The item text of menu appends: items separated by ';' or Return, each with its metacharacters.
#include "platform/gui/menutext.h"

namespace {

Style styleOf(char code) {
  switch (code) {
    case 'B': return bold;
    case 'I': return italic;
    case 'U': return underline;
    case 'O': return outline;
    case 'S': return shadow;
    default: return normal;
  }
}

MenuItemText parseItem(std::string_view segment) {
  MenuItemText item;
  for (size_t i = 0; i < segment.size(); ++i) {
    const char c = segment[i];
    const bool hasArgument = i + 1 < segment.size();
    const UInt8 argument = hasArgument ? UInt8(segment[i + 1]) : 0;
    switch (c) {
      case '(': item.enabled = false; continue;
      case '^': item.icon = UInt8(argument - '0'); break;  // '^1' is icon 1
      case '!': item.mark = argument; break;
      case '<': item.style |= styleOf(char(argument)); break;
      case '/': item.cmd = argument; break;
      default: item.text += c; continue;
    }
    if (hasArgument) ++i;
  }
  return item;
}

}  // namespace

std::vector<MenuItemText> ParseMenuItemText(std::string_view data) {
  std::vector<MenuItemText> items;
  size_t start = 0;
  for (;;) {
    const size_t end = data.find_first_of(";\r", start);
    items.push_back(parseItem(data.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return items;
    start = end + 1;
  }
}
