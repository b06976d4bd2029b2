// Settings files in the INI form Qt's settings classes read and write: entries, keys and values.
//
// The file is UTF-8 text (a byte-order mark is skipped), in lines ended by LF, CR LF or CR. Each
// section name, key and value is decoded by itself: a malformed byte reads as U+FFFD, a sequence
// cut short by the end of the piece is dropped.
//   [section]      starts a group: the keys below are "section/key". A section named "General"
//                  in any case holds the keys outside any group; a group that is itself named
//                  general (in any case) is written [%General] and reads back as "General". A
//                  header without "]" takes the rest of the line and marks the file damaged.
//   key=value      white space around the key and before the value is dropped.
//   ;...           comment lines; other lines without "=" are ignored as well.
// Keys and section names escape every character other than A-Z a-z 0-9 - _ . as %XX (characters
// up to U+00FF) or %UXXXX (each UTF-16 unit of the others); below the section, "\" separates
// groups ("[a]" and "b\c=" is the key "a/b/c").
// Values: text between double quotes is taken as it is, escapes aside. Outside quotes, white space
// at the start, after a closing quote and before the end, a comma or a semicolon is dropped, ";"
// starts a comment, and a comma separates the items of a list. Escapes, in or out of quotes:
// \a \b \f \n \r \t \v \0, \" \\ \' \?, \x followed by hexadecimal digits and \ followed by octal
// digits (as many as follow, a UTF-16 unit), \ at a line end joins the next line; a backslash
// before any other character drops both. The text of one item may then be typed: "@@..." is text
// starting with "@", @ByteArray(...) bytes (each character one byte, '?' past U+00FF),
// @String(...) text, @Invalid() no value at all.
// Text is written with the escapes above (\xH for other characters below U+0020, and a
// hexadecimal digit right after a numeric escape written \xHH too), wrapped in @String(...) when
// it holds U+0000, and quoted when it holds ; , = or starts or ends with a space.
#include "platform/core/inifile.h"

#include "platform/core/asciitext.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view kLineEnds = "\r\n";

bool isspaceortab(char c) { return c == ' ' || c == '\t'; }

// One piece of the file decoded; see the top of the file.
std::string textofpiece(std::string_view bytes) {
  for (std::size_t cut = 1; cut <= 3 && cut <= bytes.size(); ++cut) {
    if (IsCutShortUTF8(bytes.substr(bytes.size() - cut))) {
      bytes.remove_suffix(cut);
      break;
    }
  }
  return ReplaceBadUTF8(bytes);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isspaceortab(text.front())) text.remove_prefix(1);
  while (!text.empty() && isspaceortab(text.back())) text.remove_suffix(1);
  return text;
}

// A key or section name as written, unescaped: %XX, %UXXXX, and "\" for "/".
std::string keyfromini(std::string_view written) {
  const std::u16string units = UTF8ToUTF16(written);
  std::u16string key;
  const auto hexrun = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      const int digit = i < units.size() ? HexDigitValue(units[i]) : -1;
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    return value;
  };
  for (std::size_t i = 0; i < units.size(); ++i) {
    int value;
    if (units[i] == u'%' && i + 1 < units.size() && units[i + 1] == u'U' && (value = hexrun(i + 2, 4)) >= 0) {
      key += char16_t(value);
      i += 5;
    } else if (units[i] == u'%' && (value = hexrun(i + 1, 2)) >= 0) {
      key += char16_t(value);
      i += 2;
    } else {
      key += units[i] == u'\\' ? u'/' : units[i];
    }
  }
  return UTF16ToUTF8(key);
}

// The escaped form of one key component; inside a group "/" is written "\".
std::string keytoini(std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string written;
  for (char16_t unit : UTF8ToUTF16(key)) {
    if ((unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z') || (unit >= '0' && unit <= '9') || unit == '-' ||
        unit == '_' || unit == '.') {
      written += char(unit);
    } else if (unit == '/') {
      written += '\\';
    } else if (unit < 0x100) {
      written += {'%', kHex[unit >> 4], kHex[unit & 15]};
    } else {
      written += {'%', 'U', kHex[unit >> 12], kHex[unit >> 8 & 15], kHex[unit >> 4 & 15], kHex[unit & 15]};
    }
  }
  return written;
}

// What the keys under a section header begin with: empty outside any group, else the group and
// a slash (a header with no name gives keys that no lookup reaches).
std::string prefixofsection(std::string_view name) {
  if (AsciiEqualIgnoringCase(name, "general")) return {};
  if (AsciiEqualIgnoringCase(name, "%general")) return std::string(name.substr(1)) + "/";
  return keyfromini(name) + "/";
}

// Where the value starting at pos ends: at the line end outside quotes (escaped line ends join
// lines) or at a comment. *open tells whether a quote is left open.
std::size_t valueend(std::string_view text, std::size_t pos, bool* open) {
  bool quoted = false;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '\\') {
      pos = std::min(pos + (text.substr(pos + 1, 2) == "\r\n" ? 3 : 2), text.size());
      continue;
    }
    if (c == '"') quoted = !quoted;
    else if (!quoted && (c == ';' || kLineEnds.find(c) != std::string_view::npos)) break;
    ++pos;
  }
  *open = quoted;
  return pos;
}

// An escape that ends a value stands for nothing (a backslash alone, or one before a line end
// that joined nothing), and written back before the next line it would join that line to the
// value: it is dropped.
void droptrailingescape(std::string* written) {
  for (;;) {
    const std::size_t size = written->size();
    const std::size_t lineEnd = written->ends_with("\r\n") ? 2 : written->ends_with('\n') || written->ends_with('\r') ? 1 : 0;
    std::size_t backslashes = 0;
    while (backslashes + lineEnd < size && (*written)[size - lineEnd - 1 - backslashes] == '\\') ++backslashes;
    if (backslashes % 2 == 0) return;
    written->resize(size - lineEnd - 1);
  }
}

// Reads one escape, the backslash at *pos, onto *out.
void readescape(std::u16string_view units, std::size_t* pos, std::u16string* out) {
  ++*pos;
  if (*pos >= units.size()) return;
  const char16_t c = units[(*pos)++];
  static constexpr std::pair<char16_t, char16_t> kNamed[] = {
      {u'a', u'\a'}, {u'b', u'\b'}, {u'f', u'\f'}, {u'n', u'\n'}, {u'r', u'\r'}, {u't', u'\t'},
      {u'v', u'\v'}, {u'"', u'"'},  {u'\\', u'\\'}, {u'\'', u'\''}, {u'?', u'?'}};
  for (const auto& [letter, meaning] : kNamed) {
    if (c == letter) {
      *out += meaning;
      return;
    }
  }
  if (c == u'x' || (c >= u'0' && c <= u'7')) {
    const int base = c == u'x' ? 16 : 8;
    if (base == 8) --*pos;
    bool any = false;
    std::uint32_t value = 0;
    for (int digit; *pos < units.size() && (digit = HexDigitValue(units[*pos])) >= 0 && digit < base; ++*pos) {
      value = (value * std::uint32_t(base) + std::uint32_t(digit)) & 0xFFFF;
      any = true;
    }
    if (any) *out += char16_t(value);
  } else if (c == u'\r' && *pos < units.size() && units[*pos] == u'\n') {
    ++*pos;
  }
  // a line end joins the next line; any other character is dropped with the backslash
}

// The items of a value as written, unescaped and unquoted.
std::vector<std::u16string> valueitems(std::string_view written) {
  const std::u16string units = UTF8ToUTF16(written);
  std::vector<std::u16string> items(1);
  std::u16string space;       // white space kept only when more of the item follows
  bool skippingSpace = true;  // at the start of an item and after a closing quote
  bool quoted = false;
  for (std::size_t pos = 0; pos < units.size();) {
    const char16_t c = units[pos];
    if (c == u'\\') {
      items.back() += space;
      space.clear();
      readescape(units, &pos, &items.back());
      skippingSpace = false;
      continue;
    }
    ++pos;
    if (quoted) {
      if (c == u'"') quoted = false, skippingSpace = true;
      else items.back() += c;
    } else if (c == u' ' || c == u'\t') {
      if (!skippingSpace) space += c;
    } else if (c == u';') {
      break;
    } else if (c == u',') {
      items.emplace_back();
      space.clear();
      skippingSpace = true;
    } else {
      items.back() += space;
      space.clear();
      skippingSpace = false;
      if (c == u'"') quoted = true;
      else items.back() += c;
    }
  }
  return items;
}

// The text escaped, without quotes.
std::string escapedtext(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  bool afterNumber = false;  // a hexadecimal digit here would extend the escape before it
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = nextUTF8(text, &pos);
    const bool number = c < 0x20 && (c == 0 || std::u32string_view(U"\a\b\f\n\r\t\v").find(c) == std::u32string_view::npos);
    if (afterNumber && HexDigitValue(c) >= 0) {
      escaped += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
      continue;
    }
    afterNumber = number;
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '"': escaped += "\\\""; break;
      case 0: escaped += "\\0"; break;
      case '\a': escaped += "\\a"; break;
      case '\b': escaped += "\\b"; break;
      case '\f': escaped += "\\f"; break;
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      case '\t': escaped += "\\t"; break;
      case '\v': escaped += "\\v"; break;
      default:
        if (c >= 0x20) {
          escaped += text.substr(start, pos - start);
        } else {
          escaped += "\\x";
          if (c >= 16) escaped += kHex[c >> 4];
          escaped += kHex[c & 15];
        }
    }
  }
  return escaped;
}

}  // namespace

bool parseinifile(std::string_view text, IniEntries* entries) {
  std::string_view rest(text);
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  bool intact = true;
  std::string prefix;
  for (std::size_t pos = 0; pos < rest.size();) {
    const std::size_t lineEnd = std::min(rest.find_first_of(kLineEnds, pos), rest.size());
    const std::string_view line = trimmed(rest.substr(pos, lineEnd - pos));
    const std::size_t equals = line.find('=');
    if (line.empty() || line.front() == ';' || (line.front() != '[' && equals == std::string_view::npos)) {
      pos = lineEnd + 1;
      continue;
    }
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string_view::npos) intact = false;
      prefix = prefixofsection(textofpiece(trimmed(line.substr(1, close == std::string_view::npos ? close : close - 1))));
      pos = lineEnd + 1;
      continue;
    }
    const std::string key = keyfromini(textofpiece(trimmed(line.substr(0, equals))));
    std::size_t valueStart = std::size_t(line.data() - rest.data()) + equals + 1;
    while (valueStart < rest.size() && isspaceortab(rest[valueStart])) ++valueStart;
    bool open;
    const std::size_t end = valueend(rest, valueStart, &open);
    std::string written = textofpiece(rest.substr(valueStart, end - valueStart));
    droptrailingescape(&written);
    if (open) written += '"';  // so that entries written after this one stay out of its quotes
    const std::string fullKey = prefix + key;
    // A key that is not in normal form ("a//b", "/a") can never be looked up.
    if (!key.empty() && normalinikey(fullKey) == fullKey) (*entries)[fullKey] = std::move(written);
    pos = std::min(rest.find_first_of(kLineEnds, end), rest.size()) + 1;
  }
  return intact;
}

std::string writeinifile(const IniEntries& entries) {
  std::map<std::string, std::string> sections;  // group to the lines of its section
  for (const auto& [key, written] : entries) {
    const std::size_t slash = key.find('/');
    const std::string group = slash == std::string::npos ? std::string() : key.substr(0, slash);
    sections[group] += keytoini(slash == std::string::npos ? key : key.substr(slash + 1)) + "=" + written + "\n";
  }
  std::string text;
  for (const auto& [group, lines] : sections) {
    if (!text.empty()) text += '\n';
    text += "[" + (group.empty() ? std::string("General") : AsciiEqualIgnoringCase(group, "general") ? std::string("%General") : keytoini(group)) + "]\n";
    text += lines;
  }
  return text;
}

std::string normalinikey(std::string_view key) {
  std::string normal;
  for (char c : ReplaceBadUTF8(key)) {
    if (c == '/' && (normal.empty() || normal.back() == '/')) continue;
    normal += c;
  }
  if (!normal.empty() && normal.back() == '/') normal.pop_back();
  return normal;
}

IniValue readinivalue(std::string_view written) {
  std::vector<std::u16string> items = valueitems(written);
  if (items.size() > 1) return {IniValueKind::list, {}};
  const std::u16string_view item = items.front();
  const auto wrapped = [&](std::u16string_view opening) {
    return item.starts_with(opening) && item.size() > opening.size() && item.back() == u')';
  };
  if (item.starts_with(u"@@")) return {IniValueKind::text, UTF16ToUTF8(item.substr(1))};
  if (item == u"@Invalid()") return {IniValueKind::invalid, {}};
  if (wrapped(u"@String(")) return {IniValueKind::text, UTF16ToUTF8(item.substr(8, item.size() - 9))};
  if (wrapped(u"@ByteArray(")) {
    std::string bytes;
    for (char16_t unit : item.substr(11, item.size() - 12)) bytes += unit <= 0xFF ? char(unit) : '?';
    return {IniValueKind::bytes, std::move(bytes)};
  }
  return {IniValueKind::text, UTF16ToUTF8(item)};
}

std::string inivaluetext(std::string_view text) {
  const std::string valid = ReplaceBadUTF8(text);
  std::string written = escapedtext(valid);
  if (valid.find('\0') != std::string::npos) written = "@String(" + written + ")";
  else if (!valid.empty() && valid.front() == '@') written = "@" + written;
  if (written.find_first_of(";,=") != std::string::npos || (!written.empty() && (written.front() == ' ' || written.back() == ' ')))
    written = "\"" + written + "\"";
  return written;
}
