// Settings files in the INI form Qt's settings classes read and write: entries, keys and values.
#pragma once

#include <map>
#include <string>
#include <string_view>

// A file's entries: full key ("group/key", UTF-8, slashes between groups) to the value as
// written in the file, escapes and quotes included.
using IniEntries = std::map<std::string, std::string, std::less<>>;

// Adds the entries of a file's text to *entries (a later line replaces an earlier one of the same
// key); false when the text is damaged (a section header without "]"), whose lines still count.
bool parseinifile(std::string_view text, IniEntries* entries);

// The text of a file holding the entries.
std::string writeinifile(const IniEntries& entries);

// A key in the form entries use: malformed UTF-8 replaced, runs of slashes made one, slashes at
// the ends dropped. Empty for a key that names nothing.
std::string normalinikey(std::string_view key);

enum class IniValueKind { text, bytes, list, invalid };

struct IniValue {
  IniValueKind kind = IniValueKind::text;
  std::string content;  // text: UTF-8; bytes: the bytes; empty for a list or an invalid value
};

// What a value as written stands for: text, bytes (@ByteArray), a list of two or more items
// (commas outside quotes), or invalid (@Invalid()).
IniValue readinivalue(std::string_view written);

// Text (UTF-8, malformed bytes replaced) as a value is written: escaped, quoted where needed.
std::string inivaluetext(std::string_view text);
