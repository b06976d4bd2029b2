// The user-folder file of the desktop (user-dirs.dirs): the value of one of its keys.
//
// The file is lines of `KEY="value"`, values being absolute paths or paths starting with "$HOME";
// lines that do not have that form, comments among them, are passed over.
#include "platform/core/files/userdirs.h"

#include <algorithm>

std::optional<std::string> UserDirsValue(std::string_view text, std::string_view key, std::string_view home) {
  constexpr std::string_view kSpaces = " \t\v\f";
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string stripped(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    std::erase(stripped, '\r');
    std::string_view line = stripped;
    auto skipspaces = [&] { line.remove_prefix(std::min(line.find_first_not_of(kSpaces), line.size())); };
    skipspaces();
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    skipspaces();
    if (!line.starts_with('=')) continue;
    line.remove_prefix(1);
    skipspaces();
    if (!line.starts_with('"')) continue;
    const size_t close = line.find('"', 1);
    if (close == std::string_view::npos) continue;
    std::string value(line.substr(1, close - 1));
    if (value.starts_with("$HOME")) value = std::string(home) + value.substr(5);
    if (value.starts_with('/')) return value;
  }
  return std::nullopt;
}
